/*
 * Checks the Gaussian kernel helpers: the weights themselves, the lookup of a number in a
 * preprocessor define list, and the hand-over of the weights to a compute job. A kernel of radius
 * r is kept as r + 1 weights, from the outer edge to the centre, because the other half mirrors
 * them. The job test shows that setting the weights again replaces them.
 */
#include "OgreCommon/MiscUtils.h"
#include "render/ComputeJob.h"
#include <OgreException.h>
#include <gtest/gtest.h>
#include <numeric>

TEST(GaussianWeights, RadiusEightMatchesTheShadowBlur)
{
    std::vector<float> w = MiscUtils::GaussianWeights(8, 0.5f);
    ASSERT_EQ(w.size(), 9u);
    EXPECT_NEAR(w[0], 0.01396f, 5e-5f);
    EXPECT_NEAR(w[8], 0.10315f, 5e-5f);
    for (size_t i = 1; i < w.size(); ++i) EXPECT_GT(w[i], w[i - 1]);  // rising to the centre
}

TEST(GaussianWeights, FullKernelSumsToOne)
{
    for (int r : {1, 4, 8, 20, 31})
    {
        std::vector<float> w = MiscUtils::GaussianWeights(uint8_t(r), 0.5f);
        const float sum = std::accumulate(w.begin(), w.end(), 0.f);
        // Only one half and the centre are stored, so doubling the sum counts the centre twice and
        // one copy is taken off. Radius 1 gives weights a and b, and the full kernel is a + b + a
        // = 2(a + b) - b.
        EXPECT_NEAR(2.f * sum - w.back(), 1.f, 1e-5f) << r;
    }
}

TEST(RetrievePreprocessorParameter, ReadsValuesBySubstring)
{
    const std::string defs = "NUM_WEIGHTS=9,K=80,HORIZONTAL_STEP=1,VERTICAL_STEP=0";
    EXPECT_EQ(MiscUtils::retrievePreprocessorParameter(defs, "NUM_WEIGHTS"), 9);
    EXPECT_EQ(MiscUtils::retrievePreprocessorParameter(defs, "K"), 80);
    EXPECT_EQ(MiscUtils::retrievePreprocessorParameter(defs, "VERTICAL_STEP"), 0);
    // The search for K hits the last letter of MASK, so K=80 is not reached. A define whose name
    // ends in another's name must come after it.
    EXPECT_EQ(MiscUtils::retrievePreprocessorParameter("MASK=3,K=80", "K"), 3);  // first match, inside MASK
    EXPECT_EQ(MiscUtils::retrievePreprocessorParameter("A=12;B=4", "A"), 12);
    EXPECT_EQ(MiscUtils::retrievePreprocessorParameter("A=x,B=4", "A"), 0);
}

TEST(RetrievePreprocessorParameter, MissingNameNamesItAndTheList)
{
    const std::string defs = "NUM_WEIGHTS=9,K=80";
    try
    {
        MiscUtils::retrievePreprocessorParameter(defs, "HORIZONTAL_STEP");
        FAIL() << "no exception";
    }
    catch (const Ogre::InvalidStateException& e)
    {
        EXPECT_EQ(e.getDescription(),
                  "Corrupted material? Expected: HORIZONTAL_STEP but preprocessor defines are: " + defs);
        EXPECT_EQ(e.getSource(), "MiscUtils::retrievePreprocessorParameter");
    }
}

TEST(SetGaussianComputeParams, WeightsInRunsOfSixteen)
{
    // Radius 20 gives 21 weights, split into 16 and 5. The name of the second run depends on the
    // profile: glsl counts in fours, 16 / 4 = 4, while metal counts single floats, 16.
    struct Case
    {
        const char* profile;
        uint8_t radius;
        std::vector<std::string> names;
        std::vector<size_t> counts;
    } cases[] = {
        {"glsl", 8, {"c_weights[0]"}, {9}},
        {"glsl", 20, {"c_weights[0]", "c_weights[4]"}, {16, 5}},
        {"metal", 20, {"c_weights[0]", "c_weights[16]"}, {16, 5}},
    };
    for (const auto& c : cases)
    {
        vl::render::ComputeJob job("ESM/GaussianLogFilterH", c.profile);
        vl::render::ShaderParams& block = job.getShaderParams("default");
        // Not a weight, so it must outlive both calls and keep its place at index 0.
        block.params.push_back({"other", false, false, {1.f}});
        MiscUtils::SetGaussianComputeParams(job, c.radius, 0.5f, 80);
        MiscUtils::SetGaussianComputeParams(job, c.radius, 0.5f, 80);  // twice: one set of weights

        ASSERT_EQ(block.params.size(), c.names.size() + 1) << c.profile;
        EXPECT_EQ(block.params[0].name, "other");
        for (size_t i = 0; i < c.names.size(); ++i)
        {
            EXPECT_EQ(block.params[i + 1].name, c.names[i]);
            EXPECT_EQ(block.params[i + 1].values.size(), c.counts[i]);
            EXPECT_TRUE(block.params[i + 1].dirty);
        }
        EXPECT_EQ(block.changeCounter, 2u);
        EXPECT_EQ(job.getProperty("kernel_radius"), c.radius);
        EXPECT_EQ(job.getProperty("K"), 80);
        EXPECT_EQ(job.propertySetCount(), 2);  // the second call changes no property
    }
}

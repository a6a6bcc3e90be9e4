// The preview's model information as a track author reads it: an object chosen in the
// objects tab, vegetation models picked for layers and a layer chosen by its tab.
#include "EditorPress.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace
{
// The size along one axis ("x", "y", "z") an info text shows; -1 when it shows none.
float SizeOf(const std::string& info, const char* axis)
{
    const size_t at = info.find(std::string(axis == std::string("x") ? " " : "| ") + axis + " ");
    return at == std::string::npos ? -1.f : std::stof(info.substr(at + (axis == std::string("x") ? 3 : 4)));
}
float Number(const std::string& text)
{
    return text.empty() ? -1.f : std::stof(text);
}
} // namespace

using ModelInfoProgramTest = EditorPressTest;

TEST_F(ModelInfoProgramTest, ObjectAndVegetationModelsShowTheirSizesAndTriangles)
{
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display";
    OpenCopy("EdModelInfo", SmallWindow);
    LookAtTheSky();
    Press("model_info.press", {"CI=1"}, false);

    const std::vector<std::string> info = Texts("ObjInfo");
    ASSERT_EQ(info.size(), 3u) << "every ObjInfo text logged" << Tail();
    for (const std::string& t : info)
    {
        SCOPED_TRACE(t);
        EXPECT_NE(t.find("Size [m]:"), std::string::npos) << "the tags are translated";
        EXPECT_NE(t.find("All: "), std::string::npos) << "the submeshes";
        EXPECT_NE(t.find("  Tris: "), std::string::npos) << "and their triangles";
        EXPECT_NE(t.find("| 1    "), std::string::npos) << "the first LOD's triangles";
        EXPECT_NE(t.find("LOD  Tris"), std::string::npos);
        for (const char* axis : {"x", "y", "z"}) EXPECT_GT(SizeOf(t, axis), 0.f) << axis;
    }
    // The barrel, then the palm: the preview follows each choice.
    const size_t barrel = log.find("PreviewScene Load: barrel.mesh"), palm = log.find("PreviewScene Load: palm.mesh"),
                 pine = log.find("PreviewScene Load: pine_tall.mesh"), palmAgain = log.rfind("PreviewScene Load: palm.mesh");
    ASSERT_NE(barrel, std::string::npos) << Tail();
    ASSERT_NE(palm, std::string::npos) << "the picked model is previewed" << Tail();
    ASSERT_NE(pine, std::string::npos) << Tail();
    EXPECT_LT(barrel, palm);
    EXPECT_LT(palm, pine);
    EXPECT_LT(pine, palmAgain) << "the layer's tab previews its model again";
    EXPECT_NE(info[0], info[1]) << "the barrel and the palm differ";
    EXPECT_EQ(info[2], info[1]) << "back on the palm's layer, the palm's information";
    EXPECT_EQ(Texts("PickVeget"), std::vector<std::string>{"palm"});

    // The palm's height and width at the layer's smallest and largest scale.
    const float lo = Number(Texts("LTrMinScVal").at(0)), hi = Number(Texts("LTrMaxScVal").at(0));
    EXPECT_NEAR(lo, 0.8f, 1e-3f) << "the palm's scales from the presets";
    EXPECT_NEAR(hi, 1.2f, 1e-3f);
    const float x = SizeOf(info[1], "x"), y = SizeOf(info[1], "y"), z = SizeOf(info[1], "z");
    const float tol = 0.1f; // one decimal in the texts
    EXPECT_NEAR(Number(Texts("LTrInfHmin").at(0)), y * lo, tol * 2);
    EXPECT_NEAR(Number(Texts("LTrInfHmax").at(0)), y * hi, tol * 2);
    EXPECT_NEAR(Number(Texts("LTrInfWmin").at(0)), std::max(x, z) * lo, tol * 2);
    EXPECT_NEAR(Number(Texts("LTrInfWmax").at(0)), std::max(x, z) * hi, tol * 2);
    // A new largest scale: the largest height follows.
    const std::vector<std::string> hmax = Texts("LTrInfHmax"), maxSc = Texts("LTrMaxScVal");
    ASSERT_EQ(hmax.size(), 2u) << Tail();
    ASSERT_EQ(maxSc.size(), 2u) << Tail();
    EXPECT_GT(Number(maxSc[1]), 3.5f);
    EXPECT_NEAR(Number(hmax[1]), y * Number(maxSc[1]), tol * 5);
}

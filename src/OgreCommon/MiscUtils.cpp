/*
 * Computes the weights of a Gaussian blur and hands them to the shader that applies it, either a
 * material's fragment program or a compute job. Both setters first bring the shader's radius and K
 * in line and then upload fresh weights. The material path reads the current values back from the
 * program's define text, so an unchanged radius and K cost no recompile.
 */
#include "MiscUtils.h"
#include "common/log/Log.h"
#include "render/ComputeJob.h"
#include "render/ProgramFallback.h"
#include <OgreException.h>
#include <OgreGpuProgramParams.h>
#include <OgreHighLevelGpuProgram.h>
#include <OgreMaterialManager.h>
#include <OgreMath.h>
#include <OgrePass.h>
#include <OgreStringConverter.h>
#include <OgreTechnique.h>
#include <algorithm>
#include <cmath>
#include <cstdio>

namespace MiscUtils
{
// Computes one half and the centre, as the other half mirrors it. With R = 2 and f = 0.5 sigma is
// 1, the raw weights are about 0.054, 0.242 and 0.399, the total is 0.991 and the results are
// about 0.054, 0.244 and 0.403. Both R and f must be nonzero, since sigma is a divisor.
std::vector<float> GaussianWeights(uint8_t R, float f)
{
    const size_t n = size_t(R) + 1;
    const float sigma = float(R) * f;
    std::vector<float> w(n);
    float sum = 0.f;
    for (size_t i = 0; i < n; ++i)
    {
        const float x = float(i) - float(R);
        w[i] = std::exp(-x * x / (2.f * sigma * sigma)) / std::sqrt(2.f * Ogre::Math::PI * sigma * sigma);
        sum += w[i];
    }
    const float total = 2.f * sum - w[R];  // full kernel, centre once
    for (float& v : w) v /= total;
    return w;
}

int32_t retrievePreprocessorParameter(const std::string& defines, const std::string& name)
{
    const size_t at = defines.find(name + "=");
    if (at == std::string::npos)
        OGRE_EXCEPT(Ogre::Exception::ERR_INVALID_STATE,
                    "Corrupted material? Expected: " + name + " but preprocessor defines are: " + defines,
                    "MiscUtils::retrievePreprocessorParameter");
    const size_t start = at + name.size() + 1;
    // The value runs to the next separator or to the end of the text; one that is no number reads
    // as 0.
    const size_t end = defines.find_first_of(";,", start);
    return Ogre::StringConverter::parseInt(defines.substr(start, end == std::string::npos ? end : end - start), 0);
}

void SetGaussianMaterialParams(const std::string& materialName, uint8_t R, float f, uint16_t K)
{
    Ogre::MaterialPtr mat = Ogre::MaterialManager::getSingleton().load(materialName, Ogre::RGN_AUTODETECT)
                                .staticCast<Ogre::Material>();
    Ogre::Pass* pass = mat->getTechnique(0)->getPass(0);
    Ogre::GpuProgramParametersSharedPtr oldParams = pass->getFragmentProgramParameters();
    Ogre::GpuProgramPtr prog = pass->getFragmentProgram();

    const std::string defines = prog->getParameter("preprocessor_defines");
    const int32_t weights = retrievePreprocessorParameter(defines, "NUM_WEIGHTS");
    const int32_t k = retrievePreprocessorParameter(defines, "K");
    if (weights != int32_t(R) + 1 || k != int32_t(K))
    {
        // The new text replaces the whole define list, so the two step values are read back to be
        // carried over.
        const int32_t h = retrievePreprocessorParameter(defines, "HORIZONTAL_STEP");
        const int32_t v = retrievePreprocessorParameter(defines, "VERTICAL_STEP");
        char text[64];
        std::snprintf(text, sizeof text, "NUM_WEIGHTS=%u,K=%i,HORIZONTAL_STEP=%i,VERTICAL_STEP=%i", unsigned(R) + 1,
                      int(K), int(h), int(v));
        prog->setParameter("preprocessor_defines", text);
        prog->reload();
        // by name: the new kernel moves what follows the weights, a raw copy would not fit
        pass->getFragmentProgramParameters()->copyMatchingNamedConstantsFrom(*oldParams);
    }
    // A blur whose program did not compile is passed by where it is drawn.
    const std::string failed = vl::render::FailedPrograms(*pass);
    if (!failed.empty())
    {
        LogO("!Material " + materialName + ": program " + failed + " did not compile, drawn without it");
        return;
    }
    const std::vector<float> w = GaussianWeights(R, f);
    // A multiple of 1 writes w.size() single floats instead of groups of four.
    pass->getFragmentProgramParameters()->setNamedConstant("weights", w.data(), w.size(), 1);
}

void SetGaussianComputeParams(vl::render::ComputeJob& job, uint8_t R, float f, uint16_t K)
{
    if (job.getProperty("kernel_radius", 0) != R) job.setProperty("kernel_radius", R);
    if (job.getProperty("K", 0) != K) job.setProperty("K", K);

    vl::render::ShaderParams& block = job.getShaderParams("default");
    const std::vector<float> w = GaussianWeights(R, f);
    auto& ps = block.params;
    // Entries from an earlier, larger radius would otherwise stay beside the new ones.
    ps.erase(std::remove_if(ps.begin(), ps.end(),
                            [](const vl::render::ShaderParam& p) { return p.name.find("c_weights[") != std::string::npos; }),
             ps.end());
    const bool metal = job.getShaderProfile() == "metal";
    // Each entry holds at most 16 weights. With R = 24 there are 25: the first 16 go to
    // c_weights[0], the other 9 to c_weights[4], or to c_weights[16] on metal, where the index
    // counts floats instead of groups of four.
    for (size_t first = 0; first < w.size(); first += 16)
    {
        vl::render::ShaderParam p;
        p.name = "c_weights[" + std::to_string(metal ? first : first / 4) + "]";
        p.dirty = true;
        p.values.assign(w.begin() + first, w.begin() + std::min(first + 16, w.size()));
        ps.push_back(std::move(p));
    }
    block.setDirty();
}
}  // namespace MiscUtils

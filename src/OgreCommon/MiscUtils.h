#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace vl::render
{
class ComputeJob;
}

namespace MiscUtils
{
// The R + 1 weights of a separable Gaussian kernel of radius R, from the
// outermost tap to the centre, normalised over all 2R + 1 taps.
std::vector<float> GaussianWeights(uint8_t kernelRadius, float deviationFactor);

// The value of "name=" in a define list ("A=1,B=2"); the invalid-state
// exception when the list lacks it.
int32_t retrievePreprocessorParameter(const std::string& defines, const std::string& name);

// The blur's weights, radius and K on pass 0 of a material's fragment program.
void SetGaussianMaterialParams(const std::string& materialName, uint8_t kernelRadius, float deviationFactor,
                               uint16_t K);
// The same on a job's properties and its "default" parameter block.
void SetGaussianComputeParams(vl::render::ComputeJob& job, uint8_t kernelRadius, float deviationFactor,
                              uint16_t K);
}  // namespace MiscUtils

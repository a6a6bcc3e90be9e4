#include "game/view/EsmFilters.h"
#include "OgreCommon/MiscUtils.h"
#include "render/EsmBlur.h"

void SetupEsmFilters()
{
    using namespace vl::render;
    // This renderer has no compute jobs: its blurs are the two pixel-shader materials alone.
    MiscUtils::SetGaussianMaterialParams(EsmFilterH, EsmKernelRadius, EsmDeviation, EsmK);
    MiscUtils::SetGaussianMaterialParams(EsmFilterV, EsmKernelRadius, EsmDeviation, EsmK);
}

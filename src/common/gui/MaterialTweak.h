#pragma once
#include <array>
#include <string>

namespace vl
{
// What the material editor shows and changes of one lit material, in the
// renderer's own units. The program's renderer reads and writes it.
struct MaterialTweak
{
    std::array<float, 3> diffuse{1, 1, 1}, specular{1, 1, 1}, fresnel{0.04f, 0.04f, 0.04f};
    float rough = 0.5f, clearCoat = 0.f, clearRough = 0.001f, bumpScale = 1.f, transp = 1.f;
    std::array<std::array<float, 4>, 3> user{};   // user vectors 0..2
    std::array<std::array<float, 4>, 4> detail{}; // detail offset-scales 0..3 (the fluids' waves)
};
} // namespace vl

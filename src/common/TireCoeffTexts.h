#pragma once
#include <array>
#include <string>

// Names and descriptions of the Pacejka coefficients: entry 2i is the name of coefficient i,
// entry 2i+1 its description (may begin with a colour tag).
extern const std::array<std::string, 2 * 15> TireLateralCoeffTexts;
extern const std::array<std::string, 2 * 11> TireLongitCoeffTexts;
extern const std::array<std::string, 2 * 18> TireAligningCoeffTexts;
extern const std::string TireCoeffHeading;

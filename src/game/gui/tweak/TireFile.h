#pragma once
#include <string>

class CarTire;

// The ".tire" file the tweak window saves: the three coefficient lists of the
// "params" section, each value with its description after a tab.
std::string TireFileText(const CarTire& tire);
// A coefficient as a standard stream writes it: 6 significant digits, the shorter notation.
std::string TireValueText(double v);

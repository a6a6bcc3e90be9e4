/*
 * Holds the display texts of the tyre coefficients as flat arrays of name and description pairs,
 * one array per force or moment. The arrays are built during dynamic initialisation, so static
 * initialisers in other source files must not read them.
 */
#include "TireCoeffTexts.h"

// The number in a name is not the index: a111 and a112 take places 11 and 12, so a12 is
// coefficient 13, with its name at entry 26 and its description at entry 27.
const std::array<std::string, 2 * 15> TireLateralCoeffTexts{
    "  a0", "#F0FFFFShape factor",
    "  a1", "#C0E0FFLoad infl. on friction coeff",
    "  a2", "#F0FFFFLateral friction coeff at load = 0",
    "  a3", "#F0FFFFMaximum stiffness",
    "  a4", "#F0FFFFLoad at maximum stiffness",
    "  a5", "#C0E0FF-Camber infl. on stiffness",
    "  a6", "Curvature change with load",
    "  a7", "Curvature at load = 0",
    "  a8", "#A0C0D0  -Horiz. shift because of camber",
    "  a9", "  Load infl. on horizontal shift",
    " a10", "  Horizontal shift at load = 0",
    "a111", "  -Camber infl. on vertical shift",
    "a112", "  -Camber infl. on vertical shift",
    " a12", "  Load infl. on vertical shift",
    " a13", "  Vertical shift at load = 0"};

// Here number and index agree: b10 has its name at entry 20 and its description at entry 21.
const std::array<std::string, 2 * 11> TireLongitCoeffTexts{
    "  b0", "#FFFFF0Shape factor",
    "  b1", "#F0F0A0Load infl. on long. friction coeff",
    "  b2", "#FFFFF0Longit. friction coeff at load = 0",
    "  b3", "#F0F0A0Curvature factor of stiffness",
    "  b4", "#F0F0A0Change of stiffness with load at load = 0",
    "  b5", "#E0C080Change of progressivity/load",
    "  b6", "Curvature change with load^2",
    "  b7", "Curvature change with load",
    "  b8", "Curvature at load = 0",
    "  b9", "#D0D0A0  Load infl. on horizontal shift",
    " b10", "  Horizontal shift at load = 0"};

// Names are padded to three characters here, against four in the other two arrays.
const std::array<std::string, 2 * 18> TireAligningCoeffTexts{
    " c0", "#E0FFE0Shape factor",
    " c1", "Load infl. of peak value",
    " c2", "Load infl. of peak value",
    " c3", "Curvature factor of stiffness",
    " c4", "Change of stiffness with load at load = 0",
    " c5", "Change of progressivity/load",
    " c6", "-Camber infl. on stiffness",
    " c7", "Curvature change with load",
    " c8", "Curvature change with load",
    " c9", "Curvature at load = 0",
    "c10", "-Camber infl. of stiffness",
    "c11", "  -Camber infl. on horizontal shift",
    "c12", "  Load infl. on horizontal shift",
    "c13", "  Horizontal shift at load = 0",
    "c14", "  -Camber infl. on vertical shift",
    "c15", "  -Camber infl. on vertical shift",
    "c16", "  Load infl. on vertical shift",
    "c17", "  Vertical shift at load = 0"};

// Ends in a line break, so text appended to it starts on its own line.
const std::string TireCoeffHeading = "#C8C8F0Pacejka's Magic Formula coeffs\n";

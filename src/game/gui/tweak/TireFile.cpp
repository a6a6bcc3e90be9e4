/*
 * Writes a tire's coefficients as the text of a tire file. Three tables give the keys and remarks
 * of the lateral, longitudinal and aligning parts; TireFileText puts a heading before each and
 * lets Put join table and values by position, with TireValueText forming the numbers. Nothing is
 * written to disk here: the caller gets a string.
 */
#include "game/gui/tweak/TireFile.h"
#include "vehicle/CarTire.h"
#include <sstream>
#include <vector>

namespace
{
// The key carries its '=' and the note its '#', so Put adds only the value and a tab between them.
struct Line
{
    const char* key;
    const char* note;
};
// The row's position, not the number in its key, picks the value: a111 and a112 take places 11 and
// 12, so a12 is value 13 and a13 value 14. Moving a row would write values under wrong keys.
const Line Lateral[] = {
    {"a0=", "# Shape factor  A0"},
    {"a1=", "# Load infl. on lat. friction coeff (*1000)  (1/kN)  A1"},
    {"a2=", "# Lateral friction coefficient at load = 0 (*1000)  2"},
    {"a3=", "# Maximum stiffness   (N/deg)  A3"},
    {"a4=", "# Load at maximum stiffness   (kN)  A4"},
    {"a5=", "# Camber influence on stiffness   (%/deg/100)  A5"},
    {"a6=", "# Curvature change with load  A6"},
    {"a7=", "# Curvature at load = 0\t A7"},
    {"a8=", "# Horizontal shift because of camber  (deg/deg)  A8"},
    {"a9=", "# Load influence on horizontal shift  (deg/kN)  A9"},
    {"a10=", "# Horizontal shift at load = 0  (deg)  A10"},
    {"a111=", "# Camber influence on vertical shift  (N/deg/kN)  A11.1"},
    {"a112=", "# Camber influence on vertical shift  (N/deg/kN**2)  A11.2"},
    {"a12=", "# Load influence on vertical shift  (N/kN)  A12"},
    {"a13=", "# Vertical shift at load = 0  (N)  A13"}};
const Line Longitudinal[] = {
    {"b0=", "# Shape factor   B0"},
    {"b1=", "# Load infl. on long. friction coeff (*1000)  (1/kN)   B1"},
    {"b2=", "# Longitudinal friction coefficient at load = 0 (*1000)  B2"},
    {"b3=", "# Curvature factor of stiffness   (N/%/kN**2)   B3"},
    {"b4=", "# Change of stiffness with load at load = 0 (N/%/kN)   B4"},
    {"b5=", "# Change of progressivity of stiffness/load (1/kN)   B5"},
    {"b6=", "# Curvature change with load   B6"},
    {"b7=", "# Curvature change with load   B7"},
    {"b8=", "# Curvature at load = 0   B8"},
    {"b9=", "# Load influence on horizontal shift   (%/kN)   B9"},
    {"b10=", "# Horizontal shift at load = 0   (%)   B10"}};
const Line Aligning[] = {
    {"c0=", "# Shape factor   C0"},
    {"c1=", "# Load influence of peak value   (Nm/kN**2)   C1"},
    {"c2=", "# Load influence of peak value   (Nm/kN)   C2"},
    {"c3=", "# Curvature factor of stiffness   (Nm/deg/kN**2)   C3"},
    {"c4=", "# Change of stiffness with load at load = 0 (Nm/deg/kN)   C4"},
    {"c5=", "# Change of progressivity of stiffness/load (1/kN)   C5"},
    {"c6=", "# Camber influence on stiffness   (%/deg/100)   C6"},
    {"c7=", "# Curvature change with load   C7"},
    {"c8=", "# Curvature change with load   C8"},
    {"c9=", "# Curvature at load = 0   C9"},
    {"c10=", "# Camber influence of stiffness   C10"},
    {"c11=", "# Camber influence on horizontal shift (deg/deg)   C11"},
    {"c12=", "# Load influence on horizontal shift (deg/kN)   C12"},
    {"c13=", "# Horizontal shift at load = 0 (deg)   C13"},
    {"c14=", "# Camber influence on vertical shift (Nm/deg/kN**2)   C14"},
    {"c15=", "# Camber influence on vertical shift (Nm/deg/kN)   C15"},
    {"c16=", "# Load influence on vertical shift (Nm/kN)   C16"},
    {"c17=", "# Vertical shift at load = 0 (Nm)   C17"}};

// N comes from the table itself, so every key is written once whatever the vector holds: missing
// values become 0 and surplus ones are left out. A first value of 1.5 gives "a0=1.5", a tab and
// the remark.
template <size_t N> void Put(std::string& out, const Line (&lines)[N], const std::vector<double>& v)
{
    for (size_t i = 0; i < N; ++i)
        out += std::string(lines[i].key) + TireValueText(i < v.size() ? v[i] : 0.0) + "\t" + lines[i].note + "\n";
}
} // namespace

// A stream's default format keeps six significant digits: 1.23456789 is written as 1.23457 and
// 1000000 as 1e+06. A saved tire can therefore differ slightly from the one in memory.
std::string TireValueText(double v)
{
    std::ostringstream s;
    s << v;
    return s.str();
}

// The order of the three parts is fixed here, and each table must be paired with its own vector: a
// with Lateral, b with Longitudinal, c with Aligning.
std::string TireFileText(const CarTire& t)
{
    std::string out = "[ params ]\n#--------\tLateral force\n";
    Put(out, Lateral, t.a);
    out += "#--------\tLongitudinal force\n";
    Put(out, Longitudinal, t.b);
    out += "#---------\tAligning moment\n";
    Put(out, Aligning, t.c);
    out += "#---------\n";
    return out;
}

#pragma once
// The car tab's texts and order, free of widgets: list rows, sorting, details,
// drivability and the performance stats.
#include "common/data/CarsXml.h"
#include <array>
#include <list>
#include <string>
#include <vector>

using vl::CarInfo;

constexpr int CarListColumns = 9;
constexpr int CarStatRows = 10;

struct CarListItem
{
    std::string name;
    const CarInfo* car = nullptr; // never null; the cars table outlives the list
};

struct CarColumn
{
    std::string header; // tags not yet translated
    int width;
};
const std::array<CarColumn, CarListColumns>& CarColumns();

// Colour of a car's type as the list shows it: "#C0D0E0" without a proper one.
std::string CarTypeColour(const vl::CarsXml& cars, const std::string& type);
// Cells 0..7 of one row; name is the translated car name, x the drivability (clamped at 0).
std::array<std::string, CarListColumns - 1> CarRowCells(const std::string& typeColour, const std::string& id,
                                                        const std::string& name, const CarInfo& c, float x);
// The source list in shown order: stable sort by column (limited to 0..6), greater key
// first, reversed as a whole when sortUp is set. names: the translated names, for column 1.
std::vector<const CarListItem*> SortedCars(const std::list<CarListItem>& source, int column, bool sortUp,
                                           const std::vector<std::string>& names);
int FirstShownCarRow(int selected); // the list's first visible row for a selected one

int CarYearGrade(int year);    // 0..4, by decade from 1990
int DrivabilityLevel(float x); // 1..7
// Drivability text of one page; empty for a negative estimate. Tags untranslated.
std::string DrivabilityText(float raw);

// What the stats panel reads from a car's performance file.
struct CarStats
{
    float mass = 0, frontPercent = 0, torqueMax = 0, torqueMul = 1, powerMax = 0, bhpPerTon = 0, topSpeed = 0;
    float t60 = 0, t100 = 0, t160 = 0, t200 = 0, s100 = 0;
    std::vector<std::pair<float, float>> velGraph; // time, speed
    bool Load(const std::string& path);            // false: missing or not XML; true but empty: no root
    bool hasRoot = false;
};
struct CarStatRow
{
    std::string title, value; // tags untranslated
    float barValue = 0, barMax = 1;
    bool visible = true;
};
std::array<CarStatRow, CarStatRows> CarStatRowsOf(const CarStats& s, bool showEngine, bool mph, bool easy);
int StatBarLeft(float v, float max); // left of the 128 wide image window

// Graph lines in the graph widget's pixels (y down), scaled by the options window
// size over its design size 1248 x 935.
using GraphPoints = std::vector<std::pair<float, float>>;
struct GraphLines
{
    GraphPoints grid, curve;
};
GraphLines VelGraphLines(const CarStats& s, float wndW, float wndH);
// The steering range factor over 0..300 km/h of one steering set.
GraphLines SteerGraphLines(float range, float velFactor, float effect, float wndW, float wndH);

#pragma once
#include <string>

class CAR;
class CarTire;
class GraphFeed;
struct TireEditState;

// The tire-edit debug graphs of the first car (types 8 and 9), simulation
// thread, under the graph set's lock: Magic Formula curves of the car's tire
// (and of the reference tire), each wheel's live curves, and the coefficient panels.
void TireEditGraphs(const CAR& car, GraphFeed& f, int type, TireEditState* edit);

// The two coefficient panels: values with the selected one marked, and descriptions.
struct TireCoeffPanels
{
    std::string values, descriptions;
};
TireCoeffPanels TireEditPanels(const CarTire& tire, int editSet, int latIndex, int longIndex);

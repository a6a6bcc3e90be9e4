// The road page's sliders and edits: the current road's texture scales, segment sizes,
// merging and visibility; a change rebuilds the road the next frame.
#include "app/App.h"
#include "common/log/Log.h"
#include "common/road/SplineRoad.h"
#include "common/scene/SceneContainer.h"
#include "gui/CGui.h"
#include "gui/CGuiFind.h"
#include <MyGUI.h>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <iterator>

namespace
{
// Ties a table of named sliders and three number edits to the fields of the current road through
// pointers to members. BindRoadSliders sets the widgets up on placeholder values, PointRoadSliders
// later hands them the addresses of a real road's fields, and the two change handlers ask that
// road for a rebuild. Tables and widget arrays are matched by index, so the order of the rows
// decides which field a widget edits. The sliders are given addresses inside one road, so they
// have to be pointed again when another road becomes the current one.
struct RoadRow
{
    const char* name;
    // Exactly one of f and i is set in each row, and that picks the float or the int form of the
    // slider. Range and default are floats in both cases and are cast for an int row, so 3.f to
    // 16.f becomes 3 to 16.
    float SplineRoad::*f;
    int SplineRoad::*i;
    float min, max, power;
    int digits, width;
    float def;
};
const RoadRow RoadRows[] = {
    {"RdTcMul", &SplineRoad::tcMul, nullptr, 0.001f, 0.3f, 1.5f, 3, 5, 0.1f},
    {"RdTcMulW", &SplineRoad::tcW, nullptr, 0.005f, 0.4f, 1.5f, 3, 5, 0.1f},
    {"RdTcMulP", &SplineRoad::tcP, nullptr, 0.005f, 0.3f, 1.5f, 3, 5, 0.2f},
    {"RdTcMulPW", &SplineRoad::tcPW, nullptr, 0.005f, 0.4f, 1.5f, 3, 5, 0.2f},
    {"RdTcMulC", &SplineRoad::tcC, nullptr, 0.005f, 0.4f, 1.5f, 3, 5, 0.2f},
    {"RdLenDim", &SplineRoad::lenDim, nullptr, 0.5f, 4.f, 1.5f, 2, 4, 1.f},
    {"RdWidthSteps", nullptr, &SplineRoad::widthSteps, 3.f, 16.f, 1.5f, 0, 0, 6.f},
    {"RdPlsM", &SplineRoad::lsPm, nullptr, 1.f, 8.f, 1.5f, 1, 3, 1.f},
    {"RdPwsM", &SplineRoad::wsPm, nullptr, 1.f, 8.f, 1.5f, 1, 3, 4.f},
    {"RdColN", nullptr, &SplineRoad::colN, 3.f, 16.f, 1.5f, 0, 0, 4.f},
    {"RdColR", &SplineRoad::colR, nullptr, 1.f, 8.f, 1.5f, 2, 4, 2.f},
    {"RdMergeLen", &SplineRoad::mergeLen, nullptr, 60.f, 2400.f, 2.f, 0, 3, 800.f},
    {"RdLodPLen", &SplineRoad::lodPntLen, nullptr, 10.f, 200.f, 2.f, 0, 2, 30.f},
    {"RdVisDist", &SplineRoad::visDist, nullptr, 100.f, 2400.f, 2.f, 0, 3, 600.f},
    {"RdVisBehind", &SplineRoad::visBehind, nullptr, 100.f, 2400.f, 2.f, 0, 3, 600.f},
};
// The typed values: height offset, skirt length and height.
const char* const RoadEdits[] = {"RdHeightOfs", "RdSkirtLen", "RdSkirtH"};
// Paired by index with RoadEdits: entry 1, RdSkirtLen, reads and writes skirtLen. Reordering one
// array alone would make an edit change another field.
float SplineRoad::*const RoadEditValues[] = {&SplineRoad::heightOfs, &SplineRoad::skirtLen, &SplineRoad::skirtH};
} // namespace

void CGui::BindRoadSliders()
{
    // A table and its widget array must grow together; otherwise the loops below would run past
    // the end of the shorter one.
    static_assert(std::size(RoadRows) == std::tuple_size<decltype(roadSliders)>::value);
    static_assert(std::size(RoadEdits) == std::tuple_size<decltype(roadEdits)>::value);
    // On placeholders until a road is loaded: a slider moved then changes no road.
    for (size_t k = 0; k < roadSliders.size(); ++k)
    {
        const RoadRow& r = RoadRows[k];
        SliderValue& s = roadSliders[k];
        if (r.f)
        {
            roadNoneF[k] = r.def;
            s.InitFD(r.name, &roadNoneF[k], r.min, r.max, r.power, r.digits, r.width);
            s.SetDefaultF(r.def);
        }
        else
        {
            roadNoneI[k] = int(r.def);
            s.Init(r.name, &roadNoneI[k], int(r.min), int(r.max), r.power);
            s.SetDefaultI(int(r.def));
        }
        // The handler is added only while the event has none, so calling this method again doesn't
        // ask for two rebuilds per change.
        if (s.eventChanged.empty()) s.eventChanged += MyGUI::newDelegate(this, &CGui::OnRoadSlider);
    }
    for (size_t k = 0; k < roadEdits.size(); ++k)
    {
        roadEdits[k] = Find<MyGUI::EditBox>(RoadEdits[k]);
        if (roadEdits[k] && roadEdits[k]->eventEditTextChange.empty())
            roadEdits[k]->eventEditTextChange += MyGUI::newDelegate(this, &CGui::OnRdEdit);
    }
    roadsCur = Find<MyGUI::TextBox>("RoadsCur");
}

void CGui::PointRoadSliders()
{
    SplineRoad* road = app && app->sc ? app->sc->road : nullptr;
    // Done before the early return, so the counter is also refreshed when there is no current
    // road.
    UpdateRoadsCounter();
    if (!road) return;
    for (size_t k = 0; k < roadSliders.size(); ++k)
    {
        const RoadRow& r = RoadRows[k];
        if (r.f) roadSliders[k].SetPtrF(&(road->*r.f));
        else roadSliders[k].SetPtrI(&(road->*r.i));
        roadSliders[k].Update();
    }
    for (size_t k = 0; k < roadEdits.size(); ++k)
        if (roadEdits[k]) roadEdits[k]->setOnlyText(MyGUI::utility::toString(road->*RoadEditValues[k]));
}

void CGui::UpdateRoadsCounter()
{
    const SceneContainer* sc = app ? app->sc.get() : nullptr;
    if (!roadsCur) return;
    // roadIdx counts from 0 and the text from 1: index 0 of three roads reads "1 / 3". A null sc
    // gives n = 0, which takes the "-" branch and never touches sc.
    const int n = sc ? int(sc->roads.size()) : 0;
    roadsCur->setCaption(n ? std::to_string(sc->roadIdx + 1) + " / " + std::to_string(n) : "-");
}

// Shared by all the road sliders. Which one moved doesn't matter, as the same rebuild is asked for
// whatever the field.
void CGui::OnRoadSlider(SliderValue*)
{
    if (SplineRoad* road = app && app->sc ? app->sc->road : nullptr) road->RequestRebuild(true);
}

void CGui::OnRdEdit(MyGUI::EditBox* e)
{
    SplineRoad* road = app && app->sc ? app->sc->road : nullptr;
    if (!road || !e) return;
    for (size_t k = 0; k < roadEdits.size(); ++k)
        if (e == roadEdits[k])
        {
            // A number typed whole; anything else waits for more typing and changes nothing.
            const std::string t = e->getOnlyText().asUTF8();
            char* end = nullptr;
            // strtof sets errno on a range error but doesn't clear it, so a leftover value would
            // turn down good input. Cleared first, it catches a number such as "1e99".
            errno = 0;
            const float v = std::strtof(t.c_str(), &end);
            // For "1.5x" end stops at the x, so the text is refused. Empty text needs its own test
            // because end then equals the end of the string, and "inf" and "nan" need isfinite
            // because they convert whole without an error.
            if (t.empty() || end != t.c_str() + t.size() || errno || !std::isfinite(v)) return;
            road->*RoadEditValues[k] = v;
            road->RequestRebuild(true);
            LogO(std::string("Road ") + RoadEdits[k] + ": " + t);
        }
}

// The road mode's windows: the active point (or the template), the road's statistics, the
// start box.
#include "road/RoadWindows.h"
#include "common/NameTables.h"
#include "common/gui/TextFormat.h"
#include "common/road/SplineRoad.h"
#include <MyGUI_Button.h>
#include <MyGUI_Gui.h>
#include <MyGUI_ImageBox.h>
#include <MyGUI_LanguageManager.h>
#include <MyGUI_TextBox.h>
#include <MyGUI_Window.h>

namespace
{
std::string Tag(const std::string& s) { return MyGUI::LanguageManager::getInstance().replaceTags(s).asUTF8(); }
std::string F(float v, int p, int w) { return vl::FloatToStr(v, int8_t(p), int8_t(w)); }
std::string I(int n) { return std::to_string(n); }

// Gives null both for a missing name and for a widget of another type, because false turns off
// MyGUI's exceptions in the search and in the cast. Set, Show and Colour ignore null, so a layout
// may leave out rows.
template <class T> T* FindIn(MyGUI::Gui* gui, const std::string& name)
{
    MyGUI::Widget* w = gui->findWidgetT(name, false);
    return w ? w->castType<T>(false) : nullptr;
}
void Set(MyGUI::TextBox* t, const std::string& s)
{
    if (t) t->setCaption(s);
}
void Show(MyGUI::Widget* w, bool v)
{
    if (w) w->setVisible(v);
}
void Colour(MyGUI::TextBox* t, float r, float g, float b)
{
    if (t) t->setTextColour(MyGUI::Colour(r, g, b, 1.f));
}

struct TypeName
{
    const char* name;
    float r, g, b;
};
// Indexed by int(r.type), so the order must match RoadType; ShowRoad checks the range 0..3 before
// it reads an entry.
const TypeName RoadTypes[4] = {{"#{Road}", 1.f, 0.8f, 0.5f},
                               {"#{River}", 0.5f, 0.8f, 1.f},
                               {"#{Wall}", 0.9f, 0.95f, 1.f},
                               {"#{RacingLine}", 0.5f, 1.f, 0.f}};
const char* const LoopKinds[9] = {"", "Loop Straight", "Side Loop", "Barrel Loop", "Loop 2 in 1",
                                  "Double Loops", "Frenzy Loop", "Ramp", "View Only"};
} // namespace

// Compares the RoadCur pointer as well as the Gui, since a layout can be reloaded inside the same
// Gui. When either differs, the stored widgets are looked up again by name and row number.
void RoadWindows::Bind(MyGUI::Gui* g, const Buttons& b)
{
    MyGUI::Window* cur = g ? FindIn<MyGUI::Window>(g, "RoadCur") : nullptr;
    if (g == gui && cur == roadCur) return;
    gui = g, roadCur = cur, buttons = b;
    // The pointers are dropped before the null check below, so that a call without a Gui leaves
    // none pointing at destroyed widgets.
    txt.fill(nullptr), val.fill(nullptr), key.fill(nullptr), img.fill(nullptr);
    stTxt.fill(nullptr), stVal.fill(nullptr), start.fill(nullptr);
    roadStats = startWnd = nullptr;
    if (!gui) return;
    for (int r = 0; r < Rows; ++r)
    {
        txt[size_t(r)] = FindIn<MyGUI::TextBox>(gui, "rdTxt" + I(r));
        val[size_t(r)] = FindIn<MyGUI::TextBox>(gui, "rdVal" + I(r));
        key[size_t(r)] = FindIn<MyGUI::TextBox>(gui, "rdKey" + I(r));
        img[size_t(r)] = FindIn<MyGUI::ImageBox>(gui, "rdImg" + I(r));
    }
    roadStats = FindIn<MyGUI::Window>(gui, "RoadStats");
    for (int r = 0; r < StatRows; ++r)
    {
        stTxt[size_t(r)] = FindIn<MyGUI::TextBox>(gui, "rdTxtSt" + I(r));
        stVal[size_t(r)] = FindIn<MyGUI::TextBox>(gui, "rdValSt" + I(r));
    }
    startWnd = FindIn<MyGUI::Window>(gui, "StartWnd");
    for (int r = 0; r < StartRows; ++r) start[size_t(r)] = FindIn<MyGUI::TextBox>(gui, "stTxt" + I(r));

    for (const char* name : {"RoadsAdd", "RoadsDel", "RoadsPrev", "RoadsNext"})
        if (auto* w = FindIn<MyGUI::Widget>(gui, name))
        {
            // A button may survive while RoadCur is replaced, so the handler of an earlier Bind is
            // removed before the same delegate is added again. This also removes click handlers
            // set elsewhere.
            w->eventMouseButtonClick.clear();
            w->eventMouseButtonClick += MyGUI::newDelegate(this, &RoadWindows::OnButton);
        }
}

// One handler serves the four buttons and picks the callback by widget name. Next is the fallback
// for any other name, so a fifth button needs its own branch. An unset callback is skipped.
void RoadWindows::OnButton(MyGUI::Widget* w)
{
    const std::string& n = w->getName();
    const std::function<void()>& f = n == "RoadsAdd" ? buttons.add
                                     : n == "RoadsDel" ? buttons.del
                                     : n == "RoadsPrev" ? buttons.prev
                                                        : buttons.next;
    if (f) f();
}

// Picks one record P, the active point or the template, and fills the point rows from it; the
// statistics follow only if their window is visible. Needs Bind first, which supplies the widgets.
void RoadWindows::ShowRoad(const SplineRoad& r, const RoadWindowState& s)
{
    if (!roadCur) return;
    const int n = r.getNumPoints();
    const int a = r.activePoint;
    // A lone point does not count: a = 0 with n = 1 still shows the template.
    const bool usePoint = a >= 0 && a < n && n >= 2;
    const SplinePoint& P = usePoint ? r.mP[size_t(a)] : r.templatePoint;
    bool T = r.type == RoadType::River;
    if (!T && usePoint)
    {
        // T asks about the point and its successor. With n = 5 and a = 4 that is point 0 on a
        // looped road, while an open road stays at 4 and compares the last point with itself.
        const int nx = r.isLooped ? (a + 1) % n : std::min(a + 1, n - 1);
        T = P.onTer && r.mP[size_t(nx)].onTer;
    }
    // V decides whether the column and wall rows appear: only off the terrain, and only with a
    // material set or a point marked notReal.
    const bool V = !T && (P.idMtr != -1 || P.notReal);

    if (!fixedSet)
    {
        fixedSet = true;
        Set(key[0], "+ - Home");
        Set(txt[1], Tag("#{Road_Width}")), Set(key[1], "/ *");
        Set(txt[2], Tag("#{Road_Roll}")), Set(key[2], "1 2");
        Set(txt[3], Tag("#{Road_Yaw}")), Set(key[3], "3 4");
        Set(key[4], Tag("#{InputRoadAngType}"));
        Set(txt[5], Tag("#{Road_Snap}")), Set(key[5], "5");
        Set(txt[6], Tag("#{Road_Pipe}")), Set(key[6], "O P#E07030 8");
        Set(txt[7], Tag("#{Road_Column}")), Set(key[7], "End");
        Set(key[8], "9 0");
        Set(txt[9], Tag("#{Road_ChkR}")), Set(key[9], "K L");
        Set(key[10], "#80E0E0       7");
        Set(txt[12], Tag("#{Wall}")), Set(key[12], "ctrl 9 0");
    }
    const int t = int(r.type);
    // A type outside the table blanks the caption but leaves the colour and alpha set before.
    if (t >= 0 && t < 4)
    {
        const TypeName& tn = RoadTypes[t];
        roadCur->setCaption(Tag(std::string("R - ") + tn.name));
        roadCur->setColour(MyGUI::Colour(tn.r, tn.g, tn.b, 1.f));
        roadCur->setAlpha(t == 0 ? 0.5f : 0.8f);
    }
    else
        roadCur->setCaption("");

    Set(txt[0], Tag(P.onTer ? "#{Road_OnTerrain}" : "#{Road_Height}"));
    Set(val[0], P.onTer ? "" : F(P.pos.y, 1, 3));
    Set(val[1], F(P.width, 2, 4));
    Set(val[2], F(P.mRoll, 1, 3));
    Set(val[3], F(P.mYaw, 1, 3));
    const int at = int(P.aType);
    Set(txt[4], at >= 0 && at < RoadAngleTypeCount ? I(at) + " " + Tag("#{Road_Angle" + RoadAngleTypeNames[size_t(at)] + "}") : "");
    Set(val[5], F(s.angleStep, 0, 1));
    Set(txt[6], Tag(P.onPipe != 0 ? "#{Road_OnPipe}" : "#{Road_Pipe}"));
    if (P.onPipe != 0) Colour(txt[6], 1.f, 0.45f, 0.2f);
    else Colour(txt[6], 0.86f, 0.86f, 0.f);
    Set(val[6], P.pipe != 0.f ? F(P.pipe, 2, 4) : "");
    Show(img[6], P.onPipe == 0), Show(img[7], P.onPipe != 0);
    Set(val[7], T ? "" : I(P.cols));
    Show(txt[7], V), Show(val[7], V), Show(key[7], V);
    Set(txt[8], I(P.idMtr) + " " + Tag(r.GetMaterialName(a)));
    Set(val[9], P.chkR != 0.f ? F(P.chkR, 1, 3) + "  " + (P.chk1st ? "#D0D0FF(1)" : "") : "");
    Set(txt[10], P.loop >= 0 && P.loop < 9 ? Tag(LoopKinds[P.loop]) : "");
    Set(val[10], P.notReal ? Tag("#{Road_NotReal}") : "");
    Show(img[10], !P.notReal), Show(img[11], P.notReal);
    Set(txt[11], Tag(a >= 0 ? "#{Road_Cur}" : "#{Road_New}"));
    if (a >= 0) Colour(txt[11], 0.85f, 0.75f, 1.f);
    else Colour(txt[11], 0.3f, 1.f, 0.1f);
    // A selection shows its size. Otherwise the point is counted from 1, so a = 2 with n = 8 shows
    // 3 of 8, and a = -1 shows 0.
    Set(val[11], !r.selection.empty() ? Tag("#{Road_sel}") + ": " + I(int(r.selection.size()))
                                      : F(float(a + 1), 0, 2) + "/" + I(n));
    Set(key[11], I(s.roadIndex + 1) + "/" + I(s.roads));
    Set(txt[12], I(P.idWall) + " " + Tag(r.GetWallName(a)));
    Show(txt[12], V), Show(key[12], V);
    Set(txt[13], r.isLooped ? "" : Tag("#{Road_NotLooped}"));
    Set(key[13], r.merge ? Tag("#{Road_Merged}") : "");

    // Skips the text work while the statistics are hidden, so anything added below this line
    // updates only while that window is open.
    if (!roadStats || !roadStats->getVisible()) return;
    if (!statLabelsSet)
    {
        statLabelsSet = true;
        // The order must match the stVal lines below, since label and value meet only by index.
        const char* labels[StatRows] = {"#{Road_Length}", "#{Road_Width}", "#{Road_Height}", "#{TrackInAir}",
                                        "#{TrackPipes}",  "#{Road_OnPipe}", "BnkAng", "lod points",
                                        "segs Merge",     "vis",            "tris"};
        for (int i = 0; i < StatRows; ++i) Set(stTxt[size_t(i)], Tag(labels[i]));
    }
    const RoadStats& st = r.st;
    Set(stVal[0], F(st.length, 0, 4));
    Set(stVal[1], F(st.width, 2, 5));
    Set(stVal[2], F(st.height, 2, 5));
    Set(stVal[3], F(st.onTer, 1, 4) + "%");
    Set(stVal[4], F(st.pipes, 1, 4) + "%");
    Set(stVal[5], F(st.onPipe, 1, 4) + "%");
    Set(stVal[6], F(st.bnkAvg, 0, 2) + " /" + F(st.bnkMax, 0, 2));
    // The active point's index also picks the segment; -1 stands for no such segment, as when no
    // point is active.
    Set(stVal[7], a >= 0 && a < int(r.vSegs.size()) ? I(int(r.vSegs[size_t(a)].lpos.size())) : "-1");
    Set(stVal[8], F(float(st.segsMrg + 1), 0, 2));
    Set(stVal[9], F(float(st.iVis), 0, 2));
    Set(stVal[10], F(float(st.iTris) / 1000.f, 1, 4) + "k");
}

// Needs Bind first, and does nothing without the window. The box's z is shown as width and its y
// as height, and an iDir other than 1 reads as -1.
void RoadWindows::ShowStart(const SplineRoad& r, const RoadWindowState& s)
{
    if (!startWnd) return;
    Set(start[0], "");
    Set(start[1], Tag("#{Road_Width} ") + F(r.stBox.z, 1, 4));
    Set(start[2], Tag("#{Road_Height} ") + F(r.stBox.y, 1, 4));
    Set(start[3], Tag("#{Road_Dir}  ") + (r.iDir == 1 ? "+1" : "-1"));
    // A looped road gets no text here; on an open one secondPos tells which of the two places is
    // meant.
    Set(start[4], Tag(r.isLooped ? "" : s.secondPos ? "#{FogEnd}" : "#{FogStart}"));
}

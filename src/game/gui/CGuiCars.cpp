/*
 * Binds the car tab's widgets to the settings, builds the list of installed cars and shows the
 * picked car's details, stats and graphs. InitCarTab finds the widgets and makes the graph lines
 * before it fills the list and the details, since those later steps write into them. A pick in the
 * list goes to UpdateCarDetails, which sets selectedCar and then passes on to UpdateDrivability,
 * SetCarSetting and UpdateCarStats, all of which read that name. Rows come from CollectCars, are
 * ordered by SortedCars and filtered in UpdateCarList, and are written by AddCarRow. Widget
 * pointers may be null when a layout lacks them, so each use is guarded.
 */
#include "game/app/App.h"
#include "game/gui/CGui.h"
#include "game/gui/GuiModes.h"
#include "common/PathManager.h"
#include "common/settings/Settings.h"
#include "common/data/CarsXml.h"
#include "common/data/DataSets.h"
#include "common/data/PlainName.h"
#include "network/P2PGameClient.h"
#include "common/gui/CGuiCom.h"
#include "common/gui/ColourScales.h"
#include "common/gui/MultiList2.h"
#include "common/gui/TextFormat.h"
#include "common/scene/SceneContainer.h"
#include "game/hud/HudColours.h"
#include "vehicle/CarStatsFile.h"
#include "vehicle/GameSim.h"
#include <MyGUI.h>
#include <MyGUI_PolygonalSkin.h>
#include <OgreResourceGroupManager.h>

namespace
{
// Replaces #{...} tags with the texts of the current language. Colour codes such as #BFD3E5 have
// no braces and stay in the string for the widget to read.
std::string Tr(const std::string& s)
{
    return MyGUI::LanguageManager::getInstance().replaceTags(s);
}
} // namespace

// The scene's table wins over the tab's own copy, and the result is null while neither exists. The
// pointer is borrowed, and carSource keeps pointers into the same table, so that table must
// outlive the collected list.
const vl::CarsXml* CGui::Cars() const
{
    if (pApp->sc && pApp->sc->data && pApp->sc->data->cars) return pApp->sc->data->cars.get();
    return ownCars.get();
}

void CGui::InitCarTab()
{
    // The own copy is read once and kept, so a later call does not load the file again.
    if (!pApp->sc || !pApp->sc->data || !pApp->sc->data->cars)
        if (!ownCars)
        {
            // the App loads the tables at start; without them the car tab reads its own copy
            ownCars = std::make_unique<vl::CarsXml>();
            ownCars->LoadXml(PathManager::GameConfigDir + "/cars.xml");
        }
    // car previews, drawn at build time
    auto& rgm = Ogre::ResourceGroupManager::getSingleton();
    const std::string prv = PathManager::DataDir + "/gui/carprv";
    // The folder is registered only once, as this method can run again on a rebuild.
    // UpdateCarDetails then asks for a preview by plain file name, the car's name plus .jpg, and
    // SetTexture finds it through the resource groups.
    if (PathManager::FileExists(prv) && !rgm.resourceLocationExists(prv, "Essential"))
        rgm.addResourceLocation(prv, "FileSystem", "Essential");

    //  driving aids
    btCarABS = Find<MyGUI::Button>("CarABS");
    btCarTCS = Find<MyGUI::Button>("CarTCS");
    // These two are plain buttons and not check binders, so nothing keeps their pressed look in
    // step with the settings: it is set here and again by OnDrivingAid after a click.
    for (auto [b, on] : {std::pair{btCarABS, pSet->abs}, std::pair{btCarTCS, pSet->tcs}})
        if (b)
        {
            b->setStateSelected(on);
            if (b->eventMouseButtonClick.empty())
                b->eventMouseButtonClick += MyGUI::newDelegate(this, &CGui::OnDrivingAid);
        }
    Ck("CarGear").Init("CarGear", &pSet->autotrans);
    Ck("CarRear").Init("CarRear", &pSet->autorear);
    Ck("CarRearThrInv").Init("CarRearThrInv", &pSet->autorear_inv);
    InitPaintsPage();

    //  steering: the first set until the steering page picks one
    const std::tuple<const char*, float*, float, float> steer[] = {
        {"SSSEffect", &pSet->sss_effect[0], 0.f, 1.f},
        {"SSSVelFactor", &pSet->sss_velfactor[0], 0.f, 2.f},
        {"SteerRangeSurf", &pSet->steer_range[0], 0.3f, 1.3f},
        {"SteerRangeSim", pSet->gui.sim_mode == "easy" ? &pSet->steer_sim_easy : &pSet->steer_sim_normal,
         0.3f, 1.3f}};
    // These pointers are only a start: InitSteerPage, called at the end, runs BindSteerSliders,
    // which points the sliders at the set held in steerSet.
    for (auto [name, p, lo, hi] : steer)
    {
        Sv(name).InitF(name, p, lo, hi);
        // Subscribed only while the event is empty, or a second call would redraw the graph twice
        // for each change.
        if (Sv(name).eventChanged.empty())
            Sv(name).eventChanged += MyGUI::newDelegate(this, &CGui::UpdateSteerRangeGraph);
    }

    //  tire graphs
    Ck("TE_Common").Init("TE_Common", &pSet->te_common);
    Ck("TE_Reference").Init("TE_Reference", &pSet->te_reference);
    const std::tuple<const char*, float*, float, float, float, int, int, float> tires[] = {
        {"TC_r", &pSet->tc_r, 0.5f, 2.f, 1.5f, 1, 4, 1.f},
        {"TC_xr", &pSet->tc_xr, 0.f, 5.f, 1.5f, 1, 4, 1.f},
        {"TE_yf", &pSet->te_yf, 5000.f, 10000.f, 1.f, 0, 4, 7000.f},
        {"TE_xfx", &pSet->te_xfx, 4.f, 42.f, 2.f, 1, 4, 12.f},
        {"TE_xfy", &pSet->te_xfy, 90.f, 560.f, 2.f, 0, 3, 160.f},
        {"TE_xpow", &pSet->te_xf_pow, 0.5f, 2.f, 1.f, 1, 3, 1.f}};
    // The last column is the default handed to SetDefaultF. TC_r, for example, runs from 0.5 to 2
    // and has the default 1.
    for (auto [name, p, lo, hi, pw, d, w, r] : tires)
    {
        Sv(name).InitFD(name, p, lo, hi, pw, d, w);
        Sv(name).SetDefaultF(r);
    }

    //  laps
    Sv("NumLaps").Init("NumLaps", &pSet->gui.num_laps, 1, 10, 1.3f);
    Sv("NumLaps").SetDefaultI(2);

    //  stats rows and details
    for (int i = 0; i < CarStatRows; ++i)
    {
        // Row widgets are found by number, so row 3 uses cst3, csv3 and cb3. A new row needs all
        // three names in the layout and a tint in UpdateCarStats.
        txStatTitle[i] = Find<MyGUI::TextBox>("cst" + std::to_string(i));
        txStatValue[i] = Find<MyGUI::TextBox>("csv" + std::to_string(i));
        imgStatBar[i] = Find<MyGUI::ImageBox>("cb" + std::to_string(i));
    }
    txCarSpeed = Find<MyGUI::TextBox>("CarSpeed");
    imgCarSpeedBar = Find<MyGUI::ImageBox>("CarSpeedBar");
    txCarType = Find<MyGUI::TextBox>("CarType");
    txCarYear = Find<MyGUI::TextBox>("CarYear");
    txCarRating = Find<MyGUI::TextBox>("CarRating");
    txCarDiff = Find<MyGUI::TextBox>("CarDiff");
    txCarWidth = Find<MyGUI::TextBox>("CarWidth");
    for (int i = 0; i < 3; ++i)
    {
        txTrkDrivab[i] = Find<MyGUI::TextBox>("txTrkDrivab" + std::to_string(i));
        imgTrkDrivab[i] = Find<MyGUI::ImageBox>("imgTrkDrivab" + std::to_string(i));
    }
    txCarAuthor = Find<MyGUI::TextBox>("CarAuthor");
    txTrackAuthor = Find<MyGUI::TextBox>("TrackAuthor");
    for (MyGUI::ImageBox* img : imgStatBar) SetTexture(img, "gui_bar.png");
    SetTexture(imgCarSpeedBar, "gui_bar.png");
    for (MyGUI::ImageBox* img : imgTrkDrivab) SetTexture(img, "gui_warn.png");

    // Has to come before UpdateCarDetails below, because the stats draw the speed graph through
    // the lines made here.
    CreateGraphLines();

    //  the car list
    if (auto* tab = Find<MyGUI::TabItem>("TabCar"))
    {
        // The list is made in code as a child of the tab, so MyGUI destroys it together with the
        // tab and nothing here may delete it.
        carList = tab->createWidget<MyGUI::MultiList2>("MultiListBox", 16, 48, 600, 110,
                                                       MyGUI::Align::Left | MyGUI::Align::VStretch);
        carList->setColour(MyGUI::Colour(0.7f, 0.85f, 1.f, 1.f));
        carList->removeAllColumns();
        // the column widths are weights: the list's font is wider than the one they were made for
        int sum = 0;
        for (const CarColumn& c : CarColumns()) sum += c.width;
        // 24 pixels of the list's width are left out of the share. At the created width of 600 and
        // a weight sum of 288, k is 576 / 288 = 2, so a weight of 40 becomes 80 pixels. With a
        // larger sum k stops at 1 and the raw weights are used as widths.
        const float k = std::max(1.f, float(carList->getWidth() - 24) / float(sum));
        for (const CarColumn& c : CarColumns()) carList->addColumn(Tr(c.header), int(c.width * k));
        CollectCars();
        // A negative saved column would turn into a huge size_t, so it becomes column 0.
        carList->sortColumn = size_t(std::max(pSet->cars_sort, 0));
        carList->sortUp = pSet->cars_sortup;
        // The old pair starts equal to the current one, so comparing the two finds no change of
        // sorting right after the build.
        carList->sortColumnOld = carList->sortColumn;
        carList->sortUpOld = carList->sortUp;
        carList->eventListChangePosition += MyGUI::newDelegate(this, &CGui::UpdateCarDetails);
        UpdateCarList();
    }
    // Gives selectedCar a name even when no row is selected and UpdateCarDetails returns at its
    // first check.
    selectedCar = pSet->gui.car[0];
    imgCar = Find<MyGUI::ImageBox>("CarImg");
    for (auto [name, h] : {std::pair{"CarView1", &CGui::OnCarView1}, std::pair{"CarView2", &CGui::OnCarView2}})
        if (auto* b = Find<MyGUI::Button>(name); b && b->eventMouseButtonClick.empty())
            b->eventMouseButtonClick += MyGUI::newDelegate(this, h);
    edCarDesc = Find<MyGUI::EditBox>("CarDesc");
    // Called directly so that the details are filled before the player's first click. Without a
    // list or a selected row the call does nothing.
    UpdateCarDetails(carList, carList ? carList->getIndexSelected() : MyGUI::ITEM_NONE);
    InitSteerPage();
    InitTweakPages();
}

// Lays two polygon widgets over each graph: entries 0 and 1 of graphLines are the grid and curve
// of VelGraph, 2 and 3 those of SSSGraph. DrawGraph relies on this pairing.
void CGui::CreateGraphLines()
{
    // grid thin, curve thick; the same look in both graphs but the curve's tint
    const std::tuple<const char*, MyGUI::Colour, float> lines[4] = {
        {"VelGraph", MyGUI::Colour(0.5f, 0.6f, 0.6f, 1.f), 1.5f},
        {"VelGraph", MyGUI::Colour(0.5f, 0.7f, 0.8f, 1.f), 3.5f},
        {"SSSGraph", MyGUI::Colour(0.5f, 0.6f, 0.6f, 1.f), 1.5f},
        {"SSSGraph", MyGUI::Colour(0.5f, 0.8f, 0.8f, 1.f), 3.5f}};
    for (int i = 0; i < 4; ++i)
    {
        // Cleared before the lookups, so a graph or skin that is not found leaves null, which
        // DrawGraph skips, and not a pointer from an earlier build.
        graphLines[i] = nullptr;
        auto [name, colour, width] = lines[i];
        MyGUI::Widget* graph = Find<MyGUI::Widget>(name, false);
        if (!graph) continue;
        MyGUI::Widget* w = graph->createWidget<MyGUI::Widget>("PolygonalSkin", MyGUI::IntCoord(MyGUI::IntPoint(), graph->getSize()),
                                                           MyGUI::Align::Stretch);
        w->setColour(colour);
        if (auto* line = w->getSubWidgetMain() ? w->getSubWidgetMain()->castType<MyGUI::PolygonalSkin>(false) : nullptr)
        {
            line->setWidth(width);
            graphLines[i] = line;
        }
    }
    // The steering graph can be drawn at once from the settings, while the speed graph waits for
    // UpdateCarStats to load a car.
    UpdateSteerRangeGraph(nullptr);
}

// The grid goes to the entry at first and the curve to the one after it, so first has to be 0 or
// 2. A null line is skipped.
void CGui::DrawGraph(int first, const GraphLines& g)
{
    auto points = [](const GraphPoints& p)
    {
        std::vector<MyGUI::FloatPoint> out;
        for (const auto& [x, y] : p) out.emplace_back(x, y);
        return out;
    };
    if (graphLines[first]) graphLines[first]->setPoints(points(g.grid));
    if (graphLines[first + 1]) graphLines[first + 1]->setPoints(points(g.curve));
}

// Changes the image only when some resource group holds the file; otherwise the widget stays as it
// is. A null img is allowed.
void CGui::SetTexture(MyGUI::ImageBox* img, const std::string& texture)
{
    if (img && Ogre::ResourceGroupManager::getSingleton().resourceExistsInAnyGroup(texture))
        img->setImageTexture(texture);
}

// A car is listed when it has a folder under cars, an entry in the car table and an about.txt in
// its folder. The items hold bare pointers into the table, so they have to be collected again if
// the table is replaced.
void CGui::CollectCars()
{
    carSource.clear();
    const vl::CarsXml* cars = Cars();
    std::vector<std::string> dirs;
    if (!cars || !PathManager::DirList(PathManager::DataDir + "/cars", dirs)) return;
    for (const std::string& n : dirs)
        if (const vl::CarInfo* c = cars->Find(n))
            if (PathManager::FileExists(PathManager::DataDir + "/cars/" + n + "/about.txt"))
                carSource.push_back({n, c});
}

// The caller must have checked carList and Cars(), as UpdateCarList does. The difficulty stays at
// -1, meaning no figure, while the data set is not loaded.
void CGui::AddCarRow(const std::string& name, const vl::CarInfo& c)
{
    float x = -1.f;
    if (pApp->sc && pApp->sc->data)
        x = pApp->sc->data->CarTrackDifficulty(name, chosenTrack, chosenTrackUser);
    const auto cells = CarRowCells(CarTypeColour(*Cars(), c.t), name, Tr("#{" + c.m + "}"), c, x);
    // The first cell creates the row, and the others are then set on the last row, which is the
    // one just added.
    carList->addItem(cells[0]);
    const size_t row = carList->getItemCount() - 1;
    for (size_t col = 1; col < cells.size(); ++col) carList->setSubItemAt(col, row, cells[col]);
}

// Stores only the number of the view and leaves the new layout to TrackListResize.
void CGui::OnCarView1(MyGUI::Widget*)
{
    pSet->cars_view = 0;
    if (pGuiCom) pGuiCom->TrackListResize();
}

void CGui::OnCarView2(MyGUI::Widget*)
{
    pSet->cars_view = 1;
    if (pGuiCom) pGuiCom->TrackListResize();
}

// Rebuilds all rows from carSource, so it serves for a new sort order as well as for a new event
// filter. The names are translated first, in carSource order, so that sorting can go by the text
// the player reads.
void CGui::UpdateCarList()
{
    if (!carList || !Cars()) return;
    std::vector<std::string> names;
    for (const auto& it : carSource) names.push_back(Tr("#{" + it.car->m + "}"));
    carList->removeAllItems();
    int row = 0, selected = -1;
    for (const CarListItem* it : SortedCars(carSource, int(carList->sortColumn), carList->sortUp, names))
    {
        // A skipped car must not raise row, which has to match the line in the list and not the
        // place in the sorted result. If the second of three cars is skipped, the third one gets
        // row 1.
        if ((IsChallengeMode() && !ChallengeAllowsCar(it->name)) || (IsCollectionMode() && !CollectionAllowsCar(it->name)))
            continue; // the selected event's cars only
        AddCarRow(it->name, *it->car);
        // Player tabs from 6 up have no car slot, so the first player's car is marked there.
        if (it->name == pSet->gui.car[size_t(carPlayerTab < 6 ? carPlayerTab : 0)]) carList->setIndexSelected(row), selected = row;
        ++row;
    }
    // When the chosen car was filtered out, selected is still -1 and the list is not scrolled.
    if (selected >= 0) carList->beginToItemAt(FirstShownCarRow(selected));
}

// Only tabs 0 to 5 have a slot in gui.car; a pick made on another tab is not stored.
void CGui::SetCarSetting()
{
    if (carPlayerTab >= 0 && carPlayerTab <= 5) pSet->gui.car[carPlayerTab] = selectedCar;
}

// Serves as the list's handler and is also called directly with getIndexSelected(), which can be
// ITEM_NONE, hence the row checks. selectedCar has to be set first, as the steps after it read it.
void CGui::UpdateCarDetails(MyGUI::MultiList2* list, size_t row)
{
    if (!list || row == MyGUI::ITEM_NONE || row >= list->getItemCount()) return;
    const std::string cell = list->getItemNameAt(row);
    // A list cell starts with a colour code of 7 characters, so the car's name begins at index 7.
    // A cell of 7 characters or fewer is taken whole.
    selectedCar = cell.size() > 7 ? cell.substr(7) : cell;
    if (imgCar && !pSet->dev_no_prvs)
    {
        SetTexture(imgCar, selectedCar + ".jpg");
    }
    // the other players see the car we chose in their lobby and race with it
    if (pApp->gameClient) pApp->gameClient->updatePlayerInfo(pSet->nickname, selectedCar);
    std::string desc = "#BFD3E5" + Tr("#{CarDesc_" + selectedCar + "}");
    // Some types clear this flag below; it travels through UpdateCarStats into CarStatRowsOf,
    // which decides the rows to show. A car that is not in the table keeps it true.
    bool showEngine = true;
    const vl::CarInfo* c = Cars() ? Cars()->Find(selectedCar) : nullptr;
    if (c && txCarSpeed && imgCarSpeedBar)
    {
        if (txCarAuthor) txCarAuthor->setCaption(c->a);
        // The colour grade is scaled and cut to an int, so 10 gives grade 7, while the text shows
        // the unscaled number.
        txCarSpeed->setCaption(vl::ColorDiff(int(c->s * 0.76f)) + vl::FloatToStr(c->s, 1, 3));
        // Looked up with find because a type may have no colour; its caption then starts without a
        // code.
        auto tc = Cars()->typeColours.find(c->t);
        if (txCarType)
            txCarType->setCaption((tc != Cars()->typeColours.end() ? tc->second : "") +
                                  Tr("#{CarType_" + c->t + "}"));
        if (txCarYear) txCarYear->setCaption(vl::ColorGrayScale(CarYearGrade(c->y)) + std::to_string(c->y));
        if (txCarDiff)
            txCarDiff->setCaption(vl::ColorDiff(c->d) + std::to_string(c->d) +
                                  Tr("  #{Diff" + std::to_string(c->d) + "}"));
        if (txCarRating) txCarRating->setCaption(vl::ColorGrayScale(c->r) + std::to_string(c->r));
        if (txCarWidth) txCarWidth->setCaption(vl::ColorDiff(c->w) + std::to_string(c->w));
        UpdateDrivability(chosenTrack, chosenTrackUser);
        if (c->t == "Spaceship" || c->t == "Other")
            showEngine = false, desc += Tr("#E0E060 \n#{CarDesc_Pipes}");
        // A Hovercraft gets a note but keeps its engine rows. A Drone matches both tests that
        // follow, so it gets two notes and loses the rows.
        if (c->t == "Hovercraft") desc += Tr("#80C0FF #{CarDesc_Hovercraft}");
        if (c->t == "Hover" || c->t == "Drone")
            showEngine = false, desc += Tr("#9090FF #{CarDesc_HoverHandbrake}");
        if (c->t == "Drone") desc += Tr("#4090F0 #{CarDesc_HoverFluids}");
        // q falls from 1 at s = 0 to 0 at s = 13 and stays there. For s = 6.5 it is 0.5: the image
        // window starts at pixel 64 and the tint is red 1, green 0.6, blue 0.15. A larger s moves
        // the window towards 0 and the tint towards red.
        const float q = std::max(1.f - c->s / 13.f, 0.f);
        imgCarSpeedBar->setImageCoord(MyGUI::IntCoord(int(q * 128), 0, 128, 16));
        imgCarSpeedBar->setColour(MyGUI::Colour(1.f, 0.2f + 0.8f * q, 0.3f * q, 1.f));
    }
    if (edCarDesc) edCarDesc->setCaption(desc);
    SetCarSetting();
    UpdateCarStats(showEngine);
}

void CGui::UpdateDrivability(const std::string& track, bool userTrack)
{
    float raw = -1.f;
    if (pApp->sc && pApp->sc->data) raw = pApp->sc->data->CarTrackDifficulty(selectedCar, track, userTrack);
    // The text gets raw, so it can tell a missing figure (-1) from a real 0, while the colour
    // needs the clamped x. A raw of 0.5 gives green 0.8, blue 0.65 and alpha 0.5; a negative raw
    // gives alpha 0, which hides the icon.
    const float x = std::max(raw, 0.f);
    const std::string text = Tr(DrivabilityText(raw));
    for (int i = 0; i < 3; ++i)
    {
        if (txTrkDrivab[i]) txTrkDrivab[i]->setCaption(text);
        if (imgTrkDrivab[i])
            imgTrkDrivab[i]->setColour(MyGUI::Colour(1.f, 1.f - 0.8f * x * x, 1.f - 0.7f * x)),
                imgTrkDrivab[i]->setAlpha(raw < 0.f ? 0.f : x);
    }
}

// Has three outcomes: a file that does not load hides the rows, one without a root leaves them as
// they were, and a good one refills graph and rows.
void CGui::UpdateCarStats(bool showEngine)
{
    CarStats s;
    // the player's own performance run wins over the shipped figures
    const std::string& mode = pSet->gui.sim_mode;
    const std::string own = CarStatsFile(PathManager::UserDataDir + "/data", mode, selectedCar);
    // The car and the mode become parts of the path, so both must be plain names; if one is not,
    // or the player has no such file, the shipped figures are read.
    const bool useOwn = vl::IsPlainName(selectedCar) && vl::IsPlainName(mode) && PathManager::FileExists(own);
    const std::string file = useOwn ? own : CarStatsFile(PathManager::DataDir, mode, selectedCar);
    const bool loaded = s.Load(file);
    auto showAll = [&](bool v)
    {
        for (int i = 0; i < CarStatRows; ++i)
            for (MyGUI::Widget* w : {(MyGUI::Widget*)txStatTitle[i], (MyGUI::Widget*)txStatValue[i],
                                     (MyGUI::Widget*)imgStatBar[i]})
                if (w) w->setVisible(v);
    };
    if (!loaded)
    {
        showAll(false);
        return;
    }
    if (!s.hasRoot) return;
    showAll(true);
    // The curve's points are scaled to the size of the options window, so there is no graph
    // without that window.
    if (pApp->mWndOpts)
        DrawGraph(0, VelGraphLines(s, float(pApp->mWndOpts->getWidth()), float(pApp->mWndOpts->getHeight())));
    const auto rows = CarStatRowsOf(s, showEngine, pSet->show_mph, pSet->gui.sim_mode == "easy");
    static const MyGUI::Colour tint[CarStatRows] = {
        {0.6f, 1, 0.6f}, {0.8f, 1, 0.8f}, {0.9f, 0.8f, 0.6f}, {0.9f, 0.7f, 0.5f}, {1, 1, 0.6f},
        {1, 1, 1},       {0.8f, 1, 1},    {0.75f, 1, 1},      {0.7f, 1, 1},       {0.5f, 1, 1}};
    for (int i = 0; i < CarStatRows; ++i)
    {
        if (txStatTitle[i])
            txStatTitle[i]->setCaption(Tr(rows[i].title)), txStatTitle[i]->setVisible(rows[i].visible);
        if (txStatValue[i])
            txStatValue[i]->setCaption(Tr(rows[i].value)), txStatValue[i]->setVisible(rows[i].visible);
        if (imgStatBar[i])
        {
            // The bar widget keeps its size; a window of 128 by 16 pixels is moved over the bar
            // image, and StatBarLeft gives its left edge.
            imgStatBar[i]->setImageCoord(
                MyGUI::IntCoord(StatBarLeft(rows[i].barValue, rows[i].barMax), 0, 128, 16));
            MyGUI::Colour c = tint[i];
            // Row 5 takes its colour from the car's top speed, so its white entry in the tint
            // table is replaced here.
            if (i == 5)
            {
                const Ogre::ColourValue v = SpeedToColour(s.topSpeed);
                c = MyGUI::Colour(v.r, v.g, v.b);
            }
            imgStatBar[i]->setColour(c);
            imgStatBar[i]->setVisible(rows[i].visible);
        }
    }
}

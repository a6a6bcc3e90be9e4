// The games tab: career lists (tutorials, championships, challenges, collections),
// their details, the stage list and the stage and end windows.
#include "game/app/App.h"
#include "game/gui/CGui.h"
#include "game/gui/GuiCareerRows.h"
#include "game/gui/GuiModes.h"
#include "common/log/Log.h"
#include "common/settings/Settings.h"
#include "common/career/CareerLists.h"
#include "common/data/CarsXml.h"
#include "common/data/DataSets.h"
#include "common/data/TracksIni.h"
#include "common/gui/CGuiCom.h"
#include "common/gui/ColourScales.h"
#include "common/gui/MultiList2.h"
#include "common/replay/NumText.h"
#include "common/scene/SceneContainer.h"
#include <MyGUI.h>

namespace
{
// Language tags such as #{Name} are replaced by replaceTags, while colour codes such as #80A080
// have no brace and stay in the string for the widgets to draw.
std::string Tr(const std::string& s)
{
    return MyGUI::LanguageManager::getInstance().replaceTags(s);
}

struct Column
{
    // Colour code, then a language tag; CreateCareerList translates it for the middle columns and
    // passes the first and last as they stand.
    const char* header;
    int width;
};
// The widths here are those at creation. GamesListResize repeats the same numbers as weights, so a
// column added, dropped or moved here needs the same change there.
const Column ChampColumns[] = {{"#80A080", 4},
                               {"#40F040#{Name}", 200},
                               {"#F0F040#{Difficulty}", 120},
                               {"#80F0C0#{Stages}", 50},
                               {"#80E0FF#{Time} #{TimeMS}", 80},
                               {"#D0C0FF#{Progress}", 80},
                               {"#F0E0F0#{Score}", 60},
                               {" ", 40}};
const Column ChallColumns[] = {{"#80A080", 4},          {"#60F060#{Name}", 180},    {"#F0D040#{Difficulty}", 90},
                               {"#F09090#{Vehicles}", 100}, {"#80F0C0#{Stages}", 50}, {"#80E0FF#{Time} m", 60},
                               {"#D0C0FF#{Progress}", 60}, {"#F0F8FF#{Prize}", 60},  {"#F0D0F0#{Score}", 50},
                               {" ", 0}};
const Column CollectColumns[] = {{"#80A080", 4},         {"#60F060#{Name}", 130},     {"#80F040#{Track}", 80},
                                 {"#F0D040#{Difficulty}", 60}, {"#C0FFFF#{Collected}", 40}, {"#80E0FF#{Time}", 30},
                                 {"#F0F8FF#{Prize}", 50},  {" ", 24}};
const Column StageColumns[] = {{"#80A080N", 36},         {"#50F050#{Track}", 170}, {"#80FF80#{Scenery}", 100},
                               {"#F0F040#{Difficulty}", 90}, {"#60E0A0#{Laps}", 50}, {"#80E0FF#{Time} #{TimeMS}", 80},
                               {"#F0E0F0#{Score}", 70},  {" ", 0}};

// N comes from the table itself, so the column count follows it. The new list has no rows and no
// handler; InitGamesTab connects the handler and the Fill methods bring the rows.
template <size_t N>
MyGUI::MultiList2* CreateCareerList(MyGUI::Widget* parent, const Column (&cols)[N])
{
    auto* li = parent->createWidget<MyGUI::MultiList2>("MultiListBox", 0, 0, 400, 300,
                                                       MyGUI::Align::Left | MyGUI::Align::VStretch);
    // Stays hidden until GamesListResize decides by the menu which lists are seen.
    li->setVisible(false);
    li->removeAllColumns();
    // The first and last headers hold no language tag, so they skip Tr.
    for (size_t i = 0; i < N; ++i)
        li->addColumn(i == 0 || i + 1 == N ? std::string(cols[i].header) : Tr(cols[i].header), cols[i].width);
    return li;
}

// Appends one event. Cell 0 goes in untranslated along with the data, the other cells pass through
// Tr, so they may hold language tags. The list needs at least N columns.
template <size_t N> void SetRow(MyGUI::MultiList2* li, const std::array<std::string, N>& cells, int data)
{
    // The data sits on column 0, which is where SelectEvent and SelectedEvent read it back.
    li->addItem(cells[0], data);
    // Takes the new row to be the last one, so this relies on addItem appending.
    const size_t row = li->getItemCount() - 1;
    for (size_t c = 1; c < N; ++c) li->setSubItemAt(c, row, Tr(cells[c]));
}

// The row whose data is index + 1, selected; none when the list lacks it.
void SelectEvent(MyGUI::MultiList2* li, int index)
{
    // Cleared first, so that an event which the filter or the tab left out does not keep an old
    // row selected.
    li->setIndexSelected(MyGUI::ITEM_NONE);
    // Rows without data are passed over. For index 4 the row holding 5 is selected, wherever the
    // filter has placed it.
    for (size_t r = 0; r < li->getItemCount(); ++r)
        if (const int* d = li->getSubItemDataAt<int>(0, r, false); d && *d == index + 1) li->setIndexSelected(r);
}

// Brings a tab control in line with the grouping and writes the tab it settled on back to the
// setting, since storedTab is a reference. Without a control the setting stays as it was.
void ApplyTabs(MyGUI::TabControl* tab, const CareerTabs& t, int& storedTab)
{
    if (!tab) return;
    // A type that is not shown keeps its tab with a button 1 wide. Removing the tab would shift
    // the indexes of those after it, and the stored tab number would then mean another type. The
    // loop ends at the shorter of the two counts.
    for (size_t j = 0; j < t.shown.size() && j < tab->getItemCount(); ++j)
        tab->setButtonWidthAt(j, t.shown[j] ? -1 : 1);
    // The control is touched when either the setting or its own selection differs from the wanted
    // tab, and the index is checked against the item count before use.
    if (t.tab != storedTab || tab->getIndexSelected() != size_t(t.tab))
        if (t.tab >= 0 && size_t(t.tab) < tab->getItemCount()) tab->setIndexSelected(size_t(t.tab));
    storedTab = t.tab;
}
} // namespace

// Clears the pointers and destroys no widget. The methods here test these handles for null, so
// they skip their widgets until InitGamesTab has looked them up again.
void CGui::ResetCareerHandles()
{
    liChamps = liChalls = liCollect = liStages = nullptr;
    tabChamp = tabChall = tabCollect = nullptr;
    edGameInfo = nullptr;
    txTrackText = txtChDetail = txtChName = valChDetail = txColDetail0 = txColDetail1 = txStageNum = nullptr;
    txtChP.fill(nullptr), valChP.fill(nullptr), imgTrk.fill(nullptr);
    edChampDescr = nullptr;
    panCh = nullptr;
    imgTrkBig = imgTut = imgChamp = imgChall = imgCollect = imgCareer = nullptr;
    btTutStart = btChampStart = btChallStart = btChRestart = btCollectStart = btCollectRestart = nullptr;
    btChampStageStart = btChallStageStart = nullptr;
    edChampStage = edChampEnd = edChallStage = edChallEnd = nullptr;
    imgChampStage = imgChallStage = imgChampEndCup = imgChallEndFail = imgChallEndCup = nullptr;
    txChampEndFinished = txChallEndFinished = txChallEndCongrats = nullptr;
}

// Looks up the widgets, creates the four lists, connects the handlers, then fills everything. The
// order matters: the Fill methods need the lists and ask the type tabs for their count, and the
// selection methods write into the detail widgets found earlier.
void CGui::InitGamesTab()
{
    BaseApp& a = *pApp;
    if (a.btnGames[3]) a.btnGames[3]->setVisible(pSet->difficulty < 4);

    //  the second set of track details, the career pages'
    MyGUI::Widget* panDesc = Find<MyGUI::Widget>("panTrkDesc1");
    MyGUI::EditBox* desc = Find<MyGUI::EditBox>("TrackDesc1");
    MyGUI::EditBox* advice = Find<MyGUI::EditBox>("TrackAdvice1");
    // One condition guards all three assignments, as they are joined by commas.
    if (pGuiCom) pGuiCom->panTrkDesc[1] = panDesc, pGuiCom->trkDesc[1] = desc, pGuiCom->trkAdvice[1] = advice;
    // With false, castType gives null for a widget of another type instead of raising an
    // exception.
    if (MyGUI::Widget* w = Find<MyGUI::Widget>("TrackText", false)) txTrackText = w->castType<MyGUI::TextBox>(false);
    for (int i = 0; i < 14; ++i)
    {
        auto* t = Find<MyGUI::TextBox>("2st" + std::to_string(i), false);
        if (pGuiCom) pGuiCom->stSet[1][size_t(i)] = t;
    }
    for (int i = 0; i < 4; ++i)
    {
        auto* img = Find<MyGUI::ImageBox>("2ist" + std::to_string(i));
        if (pGuiCom) pGuiCom->istSet[1][size_t(i)] = img;
    }
    for (int i = 0; i < 13; ++i)
    {
        auto* t = Find<MyGUI::TextBox>("2ti" + std::to_string(i), false);
        auto* img = Find<MyGUI::ImageBox>("2iti" + std::to_string(i));
        if (pGuiCom) pGuiCom->tiSet[1][size_t(i)] = t, pGuiCom->itiSet[1][size_t(i)] = img;
    }

    //  game information
    edGameInfo = Find<MyGUI::EditBox>("edGameInfo");
    if (edGameInfo) edGameInfo->setVisible(pSet->champ_info);
    UpdateGamesInfoText();
    // Connected while the event is still empty, so running this again on the same button does not
    // make one click count twice.
    if (auto* b = Find<MyGUI::Button>("btnGameInfo"); b && b->eventMouseButtonClick.empty())
        b->eventMouseButtonClick += MyGUI::newDelegate(this, &CGui::OnGameInfo);

    //  details
    panCh = Find<MyGUI::Widget>("panCh");
    txtChDetail = Find<MyGUI::TextBox>("txtChDetail", false);
    txtChName = Find<MyGUI::TextBox>("txtChName", false);
    valChDetail = Find<MyGUI::TextBox>("valChDetail", false);
    for (int n = 0; n < 3; ++n)
    {
        txtChP[size_t(n)] = Find<MyGUI::TextBox>("txtChP" + std::to_string(n), false);
        valChP[size_t(n)] = Find<MyGUI::TextBox>("valChP" + std::to_string(n), false);
    }
    edChampDescr = Find<MyGUI::EditBox>("ChampDescr");
    for (int n = 0; n < 8; ++n) imgTrk[size_t(n)] = Find<MyGUI::ImageBox>("imgTrk" + std::to_string(n));
    imgTrkBig = Find<MyGUI::ImageBox>("imgTrkBig");
    txColDetail0 = Find<MyGUI::TextBox>("txColDetail0", false);
    txColDetail1 = Find<MyGUI::TextBox>("txColDetail1", false);

    //  the lists, made here
    if (auto* tab = Find<MyGUI::TabItem>("TabChamps"))
    {
        liChamps = CreateCareerList(tab, ChampColumns);
        liChalls = CreateCareerList(tab, ChallColumns);
        liCollect = CreateCareerList(tab, CollectColumns);
        liChamps->eventListChangePosition += MyGUI::newDelegate(this, &CGui::ChampionshipSelected);
        liChalls->eventListChangePosition += MyGUI::newDelegate(this, &CGui::ChallengeSelected);
        liCollect->eventListChangePosition += MyGUI::newDelegate(this, &CGui::CollectionSelected);
    }
    // The stage list belongs to another tab and is looked up from the game window itself. If the
    // tab is missing this is logged and the other lists still work.
    if (MyGUI::Widget* st = a.mWndGame ? a.mWndGame->findWidget("TabStages") : nullptr)
    {
        liStages = CreateCareerList(st, StageColumns);
        liStages->setColour(MyGUI::Colour(0.70f, 0.73f, 0.76f, 1.f));
        liStages->eventListChangePosition += MyGUI::newDelegate(this, &CGui::StageSelected);
    }
    else
        LogO("!Error: GUI widget missing: TabStages in GameWnd");

    //  type tabs
    tabChamp = Find<MyGUI::TabControl>("ChampType");
    tabChall = Find<MyGUI::TabControl>("SubTabChallType");
    tabCollect = Find<MyGUI::TabControl>("SubTabCollectType");
    // Pairs each type tab control with its stored tab and its handler. The stored numbers are
    // copied here, before any list is filled.
    const std::tuple<MyGUI::TabControl*, int, void (CGui::*)(MyGUI::TabControl*, size_t)> tabs[] = {
        {tabChamp, pSet->champ_tab, &CGui::ChampTabChanged},
        {tabChall, pSet->chall_tab, &CGui::ChallTabChanged},
        {tabCollect, pSet->collect_tab, &CGui::CollectTabChanged}};
    for (auto [t, stored, h] : tabs)
        if (t)
        {
            t->eventTabChangeSelect += MyGUI::newDelegate(this, h); // a new widget at every build
            // A stored tab beyond the control's count is ignored, because MyGUI raises an
            // exception for an index out of range.
            if (stored >= 0 && size_t(stored) < t->getItemCount()) t->setIndexSelected(size_t(stored));
        }

    imgTut = Find<MyGUI::ImageBox>("imgTut");
    imgChamp = Find<MyGUI::ImageBox>("imgChamp");
    imgChall = Find<MyGUI::ImageBox>("imgChall");
    imgCollect = Find<MyGUI::ImageBox>("imgCollect");
    imgCareer = Find<MyGUI::ImageBox>("imgCareer");

    //  buttons and checks
    auto button = [&](const char* name, void (CGui::*h)(MyGUI::Widget*))
    {
        // A missing button gives null, which goes into the handle unchanged.
        MyGUI::Button* b = Find<MyGUI::Button>(name);
        if (b && b->eventMouseButtonClick.empty()) b->eventMouseButtonClick += MyGUI::newDelegate(this, h);
        return b;
    };
    btTutStart = button("btnTutStart", &CGui::OnCareerButton);
    btChampStart = button("btnChampStart", &CGui::OnCareerButton);
    btChallStart = button("btnChallStart", &CGui::OnCareerButton);
    btChRestart = button("btnChRestart", &CGui::OnCareerButton);
    btCollectStart = button("btnCollectStart", &CGui::OnCareerButton);
    btCollectRestart = button("btnCollectRestart", &CGui::OnCareerButton);
    Ck("ChampRev").Init("ChampRev", &pSet->gui.champ_rev);
    Ck("Ch_All").Init("Ch_All", &pSet->ch_all);
    // The Back, Close and stage step buttons need just their click handler, so their pointers are
    // dropped, while those of the start buttons are kept.
    button("btnChampStageBack", &CGui::OnCareerButton);
    btChampStageStart = button("btnChampStageStart", &CGui::OnCareerButton);
    button("btnChampEndClose", &CGui::OnCareerButton);
    button("btnChallStageBack", &CGui::OnCareerButton);
    btChallStageStart = button("btnChallStageStart", &CGui::OnCareerButton);
    button("btnChallEndClose", &CGui::OnCareerButton);
    button("btnStageNext", &CGui::OnStageStep);
    button("btnStagePrev", &CGui::OnStageStep);

    //  stage and end windows
    txStageNum = Find<MyGUI::TextBox>("StageNum", false);
    edChampStage = Find<MyGUI::EditBox>("ChampStageText");
    edChampEnd = Find<MyGUI::EditBox>("ChampEndText");
    edChallStage = Find<MyGUI::EditBox>("ChallStageText");
    edChallEnd = Find<MyGUI::EditBox>("ChallEndText");
    imgChampStage = Find<MyGUI::ImageBox>("ChampStageImg");
    imgChallStage = Find<MyGUI::ImageBox>("ChallStageImg");
    SetTexture(imgChampStage, "PrvStCh");
    SetTexture(imgChallStage, "PrvStCh");
    imgChampEndCup = Find<MyGUI::ImageBox>("ChampEndImgCup");
    imgChallEndFail = Find<MyGUI::ImageBox>("ChallEndImgFail");
    imgChallEndCup = Find<MyGUI::ImageBox>("ChallEndImgCup");
    txChampEndFinished = Find<MyGUI::TextBox>("ChampEndFinished", false);
    txChallEndFinished = Find<MyGUI::TextBox>("ChallEndFinished", false);
    txChallEndCongrats = Find<MyGUI::TextBox>("ChallEndCongrats", false);

    // Sizes and visibility come first, then each list is filled and its selected row is shown by a
    // direct call, so the details do not depend on the list raising its event. The three calls
    // share the name, description and stage widgets; one without a valid row returns early and
    // leaves them alone.
    UpdateGamesPage();
    GamesListResize();
    FillChampionshipList();
    if (liChamps) ChampionshipSelected(liChamps, liChamps->getIndexSelected());
    FillChallengeList();
    if (liChalls) ChallengeSelected(liChalls, liChalls->getIndexSelected());
    FillCollectionList();
    if (liCollect) CollectionSelected(liCollect, liCollect->getIndexSelected());
}

// Null while there is no scene or no data in it. The scene keeps ownership, so callers fetch the
// pointer anew in each method and do not store it.
const vl::DataSets* CGui::Data() const
{
    return pApp->sc && pApp->sc->data ? pApp->sc->data.get() : nullptr;
}

// Builds the rows for the tutorial or the championship menu. Tutorials are types 0 and 1 and are
// listed together without tabs; otherwise GroupCareerTabs picks the rows for the current tab.
void CGui::FillChampionshipList()
{
    if (!liChamps) return;
    // Emptied before the data is checked, so missing data leaves an empty list and not the rows of
    // an earlier fill.
    liChamps->removeAllItems();
    const vl::DataSets* d = Data();
    if (!d || !d->champs || d->champs->all.empty())
    {
        LogO("Career: no championships to list (championships.xml missing or empty)");
        return;
    }
    const auto& all = d->champs->all;
    const bool tutorial = pSet->menu == MenuTutorial;
    std::vector<int> types, rows;
    for (const vl::Championship& c : all)
    {
        const bool fits = CareerFits(c.difficulty, pSet->difficulty, pSet->ch_all);
        // An entry is added for unfit championships too, as -1, so that a position in types equals
        // the index in all.
        types.push_back(fits ? c.type : -1);
        // The entry was just pushed, so size less one is the index of this championship.
        if (fits && tutorial && c.type < 2) rows.push_back(int(types.size()) - 1);
    }
    if (!tutorial)
    {
        // Without the tab control 7 tabs are assumed, so the list can still be grouped.
        const int n = tabChamp ? int(tabChamp->getItemCount()) : 7;
        // champ_tab goes in as the wanted tab; ApplyTabs then stores the one that came back, which
        // may differ.
        const CareerTabs t = GroupCareerTabs(types, n, 2, pSet->champ_tab, pSet->dev_keys);
        ApplyTabs(tabChamp, t, pSet->champ_tab);
        rows = t.rows;
    }
    // Progress is kept in two tables, and champ_rev picks which one the rows show.
    const auto& prog = progress[pSet->gui.champ_rev ? 1 : 0].all;
    // Progress is matched by index, and an event past the end of the table gets null. The row
    // stores u + 1: championship 12 carries 13, and SelectedEvent turns it back into 12.
    for (int u : rows)
        SetRow(liChamps, ChampionshipCells(all[size_t(u)], size_t(u) < prog.size() ? &prog[size_t(u)] : nullptr), u + 1);
    SelectEvent(liChamps, pSet->gui.champ_num);
}

// Same course as FillChampionshipList, but with no tutorial branch: the rows come from the tab
// grouping in every case.
void CGui::FillChallengeList()
{
    if (!liChalls) return;
    liChalls->removeAllItems();
    const vl::DataSets* d = Data();
    if (!d || !d->challs || d->challs->all.empty())
    {
        LogO("Career: no challenges to list (challenges.xml missing or empty)");
        return;
    }
    const auto& all = d->challs->all;
    std::vector<int> types;
    // Unfit challenges keep their place as -1, so the numbers in t.rows index all directly.
    for (const vl::Challenge& c : all)
        types.push_back(CareerFits(c.difficulty, pSet->difficulty, pSet->ch_all) ? c.type : -1);
    const int n = tabChall ? int(tabChall->getItemCount()) : 11;
    const CareerTabs t = GroupCareerTabs(types, n, 0, pSet->chall_tab, pSet->dev_keys);
    ApplyTabs(tabChall, t, pSet->chall_tab);
    for (int u : t.rows)
    {
        const vl::Challenge& c = all[size_t(u)];
        const auto& prog = progressL[pSet->gui.champ_rev ? 1 : 0].all;
        // The vehicles cell needs the car table to name the types; without that table its text is
        // empty.
        SetRow(liChalls,
               ChallengeCells(c, d->cars ? c.cars.GetTypesText(*d->cars) : "",
                              size_t(u) < prog.size() ? &prog[size_t(u)] : nullptr),
               u + 1);
    }
    SelectEvent(liChalls, pSet->gui.chall_num);
}

// Differs from the other two in needing the track table for the short name, and in having one
// progress table that does not depend on champ_rev.
void CGui::FillCollectionList()
{
    if (!liCollect) return;
    liCollect->removeAllItems();
    const vl::DataSets* d = Data();
    if (!d || !d->colls || d->colls->all.empty())
    {
        LogO("Career: no collections to list (collections.xml missing or empty)");
        return;
    }
    const auto& all = d->colls->all;
    std::vector<int> types;
    for (const vl::Collection& c : all)
        types.push_back(CareerFits(c.difficulty, pSet->difficulty, pSet->ch_all) ? c.type : -1);
    const int n = tabCollect ? int(tabCollect->getItemCount()) : 5;
    const CareerTabs t = GroupCareerTabs(types, n, 0, pSet->collect_tab, pSet->dev_keys);
    ApplyTabs(tabCollect, t, pSet->collect_tab);
    for (int u : t.rows)
    {
        const vl::Collection& c = all[size_t(u)];
        // Without a track table no collection is listed. Skipped entries make row numbers and
        // indexes drift apart, which is why the index travels in the row data.
        const vl::TrackInfo* ti = d->tracks ? d->tracks->Find(c.track) : nullptr;
        if (!ti) continue; // a track the table lacks: not listed
        const std::string colour = pGuiCom ? pGuiCom->GetSceneryColor(c.track) : "#C0E0FF";
        const auto& prog = progressC.all;
        SetRow(liCollect, CollectionCells(c, colour, ti->shortName, size_t(u) < prog.size() ? &prog[size_t(u)] : nullptr),
               u + 1);
    }
    SelectEvent(liCollect, pSet->gui.collect_num);
}

// Turns a list row into an index into the event data, or -1. No selection and a row past the end
// return quietly; an id outside 1 to count is logged. With count 40, id 1 gives 0, id 40 gives 39
// and id 41 gives -1.
int CGui::SelectedEvent(MyGUI::MultiList2* li, size_t row, size_t count, const char* what)
{
    if (!li || row == MyGUI::ITEM_NONE || row >= li->getItemCount()) return -1;
    const int* id = li->getSubItemDataAt<int>(0, row, false);
    if (!id || *id < 1 || size_t(*id) > count)
    {
        LogO(std::string("Error ") + what + " sel > size.");
        return -1;
    }
    return *id - 1;
}

// Replaces the stage rows and track pictures with those of one event. An empty vector simply
// clears them, which is how CollectionSelected uses it.
void CGui::ShowEventStages(const std::vector<std::pair<std::string, int>>& stages)
{
    if (liStages) liStages->removeAllItems();
    // All pictures are hidden first, so an event with fewer stages than the last one shows no
    // leftovers.
    for (MyGUI::ImageBox* img : imgTrk)
        if (img) img->setVisible(false);
    if (imgTrkBig) imgTrkBig->setVisible(false);
    for (size_t i = 0; i < stages.size(); ++i)
    {
        const auto& [track, laps] = stages[i];
        if (liStages)
        {
            liStages->addItem("#80A080" + std::to_string(i + 1), int(i + 1));
            const size_t r = liStages->getItemCount() - 1;
            // Columns 1 and 4 are Track and Laps in StageColumns; the other columns past the
            // number are left without text here.
            liStages->setSubItemAt(1, r, "#D0FFD0" + track);
            liStages->setSubItemAt(4, r, "#80FF80" + std::to_string(laps));
        }
        // Stages beyond the size of imgTrk still get their row in the list, but no picture.
        if (i < imgTrk.size() && imgTrk[i])
        {
            SetTexture(imgTrk[i], track + ".jpg");
            imgTrk[i]->setVisible(true);
        }
    }
}

// Writes labels and values into two text boxes side by side. Both strings need the same line
// breaks, or the values slip away from their labels.
void CGui::ShowEventTexts(const std::string& name, const std::string& descr, int difficulty, int stages, float time)
{
    if (edChampDescr) edChampDescr->setCaption(descr);
    if (txtChName) txtChName->setCaption(name);
    // The stage count is scaled to a difficulty colour in whole numbers: 1 stage gives 1, 6 stages
    // give 5, 9 stages give 7.
    const std::string d = vl::ColorDiff(difficulty), n = vl::ColorDiff(2 * stages / 3 + 1);
    std::string L = "\n" + d + "#{Difficulty}\n" + n + "#{Tracks}\n\n#80F0E0#{Time} [#{TimeMS}.]\n";
    // The difficulty number is built into the tag, so 3 asks for #{Diff3}. The time colour rises
    // by one step for every three minutes: 1800 seconds give 10.
    std::string V = "\n" + d + "#{Diff" + std::to_string(difficulty) + "}\n" + n + std::to_string(stages) +
                    "\n\n#C0FFE0" + vl::ColorDiff(int(time) / 3 / 60) + vl::formatTimeMinSec(time) + "\n";
    if (txtChDetail) txtChDetail->setCaption(Tr(L));
    if (valChDetail) valChDetail->setCaption(Tr(V));
    // Blanks the progress lines of the event shown before. The progress methods are therefore
    // called after this one, or their text here would be lost.
    for (size_t i = 0; i < 3; ++i)
    {
        if (txtChP[i]) txtChP[i]->setCaption("");
        if (valChP[i]) valChP[i]->setCaption("");
    }
}

// Serves both the list's event and the direct call from InitGamesTab. A row that SelectedEvent
// rejects leaves the current details in place.
void CGui::ChampionshipSelected(MyGUI::MultiList2* li, size_t row)
{
    const vl::DataSets* d = Data();
    if (!d || !d->champs) return;
    const int u = SelectedEvent(li, row, d->champs->all.size(), "champ");
    if (u < 0) return;
    const vl::Championship& c = d->champs->all[size_t(u)];
    std::vector<std::pair<std::string, int>> stages;
    for (const auto& t : c.tracks) stages.emplace_back(t.name, t.laps);
    ShowEventStages(stages);
    ShowEventTexts(c.name, c.descr, c.difficulty, int(c.tracks.size()), c.time);
    ShowChampProgress(u);
}

// Follows ChampionshipSelected step by step, except that the title is taken from nameGui.
void CGui::ChallengeSelected(MyGUI::MultiList2* li, size_t row)
{
    const vl::DataSets* d = Data();
    if (!d || !d->challs) return;
    const int u = SelectedEvent(li, row, d->challs->all.size(), "chall");
    if (u < 0) return;
    const vl::Challenge& c = d->challs->all[size_t(u)];
    std::vector<std::pair<std::string, int>> stages;
    for (const auto& t : c.tracks) stages.emplace_back(t.name, t.laps);
    ShowEventStages(stages);
    ShowEventTexts(c.nameGui, c.descr, c.difficulty, int(c.tracks.size()), c.time);
    ShowChallProgress(u);
}

// A collection has one track and no stages, so the stage list is cleared, the one large picture is
// used, and the details go to txColDetail0 and txColDetail1 in place of ShowEventTexts.
void CGui::CollectionSelected(MyGUI::MultiList2* li, size_t row)
{
    const vl::DataSets* d = Data();
    if (!d || !d->colls) return;
    const int u = SelectedEvent(li, row, d->colls->all.size(), "collect");
    if (u < 0) return;
    const vl::Collection& c = d->colls->all[size_t(u)];
    ShowEventStages({});
    if (edChampDescr) edChampDescr->setCaption(c.descr);
    if (txtChName) txtChName->setCaption(c.nameGui);
    if (imgTrkBig)
    {
        SetTexture(imgTrkBig, c.track + ".jpg");
        // ShowEventStages has just hidden this picture. It comes back for MenuCollection alone, so
        // the call from InitGamesTab does not lay it over another menu's page.
        imgTrkBig->setVisible(pSet->menu == MenuCollection);
    }
    ShowCareerTrack(c.track, false);
    // Three labels after a blank line; the values below follow the same line order.
    if (txColDetail0) txColDetail0->setCaption(Tr("\n#A0D0FF#{Track}\n#F08080#{Difficulty}\n#80FFC0#{Collected}\n"));
    if (txColDetail1)
        txColDetail1->setCaption(Tr("\n#C0E0FF" + c.track + "\n" + vl::ColorDiff(c.difficulty) + "#{Diff" +
                                    std::to_string(c.difficulty) + "}\n#C0FFE0" + std::to_string(c.gemGroups.size()) +
                                    "\n"));
    ShowCollectProgress(u);
}

void CGui::ChampTabChanged(MyGUI::TabControl*, size_t tab)
{
    // Stored before the refill, because FillChampionshipList reads the setting to choose its rows
    // and may then correct it through ApplyTabs.
    pSet->champ_tab = int(tab);
    FillChampionshipList();
}
void CGui::ChallTabChanged(MyGUI::TabControl*, size_t tab)
{
    // Set first for the same reason: the refill groups by this value.
    pSet->chall_tab = int(tab);
    FillChallengeList();
}
void CGui::CollectTabChanged(MyGUI::TabControl*, size_t tab)
{
    pSet->collect_tab = int(tab);
    FillCollectionList();
}

void CGui::OnCareerFilter(Check*)
{
    FillChampionshipList();
    FillChallengeList();
}

// One handler for both buttons, told apart by widget name. A null sender or any other name steps
// forward.
void CGui::OnStageStep(MyGUI::Widget* sender)
{
    if (sender && sender->getName() == "btnStagePrev") PrevStageTrack();
    else NextStageTrack();
}

void CGui::NextStageTrack()
{
    // A missing list counts as zero rows, and the return below also keeps the modulo from dividing
    // by zero.
    const size_t n = liStages ? liStages->getItemCount() : 0;
    if (n == 0) return;
    const size_t sel = liStages->getIndexSelected();
    // Wraps at the end: with 5 rows, row 4 leads to 0. With nothing selected it starts at row 0.
    const size_t row = sel == MyGUI::ITEM_NONE ? 0 : (sel + 1) % n;
    liStages->setIndexSelected(row);
    // Called directly so the stage details follow the new row without waiting for a list event.
    StageSelected(liStages, row);
}

void CGui::PrevStageTrack()
{
    const size_t n = liStages ? liStages->getItemCount() : 0;
    if (n == 0) return;
    const size_t sel = liStages->getIndexSelected();
    // The row count is added before subtracting, since size_t cannot go below zero: with 5 rows,
    // row 0 gives (5 + 0 - 1) % 5 = 4. No selection is treated as row 0 and so also leads to the
    // last row.
    const size_t row = (n + (sel == MyGUI::ITEM_NONE ? 0 : sel) - 1) % n;
    liStages->setIndexSelected(row);
    StageSelected(liStages, row);
}

// Fits the lists to the game window and then shows those that suit the menu. It depends on window
// size, panel position and menu, so it has to run again when one of them changes.
void CGui::GamesListResize()
{
    if (!pApp->mWndGame) return;
    const float Wd = float(pApp->mWndGame->getWidth()), Hd = float(pApp->mWndGame->getHeight());
    // Relative weights, not pixels, in the column order of the tables at the top. The stage and
    // challenge weights leave out the final column, whose width is 0 there.
    static const std::vector<int> wChamps = {4, 200, 120, 50, 80, 80, 60, 40},
                                  wStages = {36, 170, 100, 90, 50, 80, 70},
                                  wChalls = {4, 180, 90, 100, 50, 60, 60, 60, 50},
                                  wCollect = {4, 130, 80, 60, 40, 30, 50, 24};
    const std::pair<MyGUI::MultiList2*, const std::vector<int>*> lists[] = {
        {liChamps, &wChamps}, {liStages, &wStages}, {liChalls, &wChalls}, {liCollect, &wCollect}};
    for (auto [li, weights] : lists)
    {
        if (!li) break;
        const bool stages = li == liStages;
        // Allows for one column more than there are weights. With the tables above, n is the full
        // column count of each list: 8 for championships, 8 for stages, 10 for challenges and 8
        // for collections.
        const size_t n = std::min(li->getColumnCount(), weights->size() + 1);
        int sum = 0;
        for (size_t i = 0; i < n && i < weights->size(); ++i) sum += (*weights)[i];
        std::vector<int> widths;
        // Stops before the last column, which gets a fixed 18 further down. Its weight, where it
        // has one, still counts in the sum.
        for (size_t i = 0; i + 1 < n; ++i)
        {
            // For championships the weights add up to 634, so in a window 1000 wide the name
            // column gets 200 / 634 * 0.76 * 1000 * 0.97, cut to 232. The stage list adds 43 to
            // its sum, which makes its columns a little narrower.
            const float q = float((*weights)[i]) / float(stages ? sum + 43 : sum);
            widths.push_back(int(q * (stages ? 0.58f : 0.76f) * Wd * 0.97f));
        }
        // a details panel beside the career lists stays clear of them; one under them does not narrow them
        const int left = int(Wd * 0.03f), top = int(Hd * 0.09f), height = int(Hd * (stages ? 0.5f : 0.4f));
        // Starts at 18 to count the fixed last column.
        int width = 18;
        for (int w : widths) width += w;
        // Positions can be compared only under the same parent. The panel counts as beside when it
        // starts to the right of the list's left edge and above its bottom edge.
        const bool beside = panCh && panCh->getParent() == li->getParent() && panCh->getLeft() > left &&
                            panCh->getTop() < top + height;
        if (!stages && beside && left + width + 8 > panCh->getLeft() - 8)
        {
            // Scales the columns so that the list ends 8 before the panel. With the panel at 700
            // and left at 30, 636 remain for the columns; adding 18, the 8 of setCoord and left
            // gives 692. The lower limit of 1 avoids a division by zero.
            const float k = float(panCh->getLeft() - 16 - left - 18) / float(std::max(width - 18, 1));
            width = 18;
            // Sums the shrunk widths in the same pass, so width matches the rounded columns.
            for (int& w : widths) w = int(float(w) * k), width += w;
        }
        for (size_t i = 0; i < widths.size(); ++i) li->setColumnWidthAt(i, widths[i]);
        if (n > 0) li->setColumnWidthAt(n - 1, 18);
        li->setCoord(left, top, width + 8, height);
    }
    // Tutorials and championships share this list; FillChampionshipList decides which of the two
    // it holds.
    if (liChamps) liChamps->setVisible(pSet->menu == MenuTutorial || pSet->menu == MenuChampionship);
    // Needs no menu test, as it sits alone among these lists on the stages tab.
    if (liStages) liStages->setVisible(true);
    if (liChalls) liChalls->setVisible(IsChallengeMode());
    if (liCollect) liCollect->setVisible(IsCollectionMode());
}

// The options page: view settings, the camera and the GUI fonts, bound to the editor's settings.
#include "app/App.h"
#include "common/settings/EditorSettings.h"
#include "gui/CGui.h"
#include "common/gui/Languages.h"
#include "common/log/Log.h"
#include "common/scene/Scene.h"
#include "common/PathManager.h"
#include "common/gui/TextFormat.h"
#include "gui/CGuiFind.h"
#include "gui/EditorPresets.h"
#include "common/gui/CGuiCom.h"
#include <MyGUI.h>
#include <algorithm>
#include <cassert>
#include <iterator>
#include <OgreCamera.h>

namespace
{
// The value texts of the minimap slider: what the minimap shows.
const char* const MiniViews[] = {"Road Density", "Road Preview", "Terrain Preview", "Track View", "Object View"};
} // namespace

// The graphics and general options the game has too, bound by the common GUI, and the
// name colours of the editor's lists.
void CGui::InitCommonOptions()
{
    // com must exist by now, since the lines below use it without a further test.
    assert(com && "made with the fonts at the GUI's start");
    com->gui = mGui;
    com->InitGraphicsOptions();
    com->InitMatNameColors();
    // Taken after InitMatNameColors, so the material editor gets the colours as that call leaves
    // them.
    mtrEditor.colours = com->matColors;
}

// Applies the editor's own share of the chosen graphics preset. When ApplyEditorPreset returns
// false, the widgets stay as they are. The two binders are addressed by their row in the
// BindOptions tables, so moving the "Minimap" or "RoadUpd" row means changing the index here too.
void CGui::AfterGraphicsPreset()
{
    if (!vl::ApplyEditorPreset(*pSet, pSet->preset)) return;
    checks[0].Update(); // "Minimap"
    sliders[2].Update(); // "RoadUpd"
    if (app) app->UpdateRttVisibility();
}

// Ties the page's widgets straight to the settings through two tables, where the row number is
// also the index in checks or sliders. The handlers are added only while an event is empty, so
// binding a second time does not make one change call its handler twice.
void CGui::BindOptions()
{
    // Check binders: name, value.
    struct CheckRow
    {
        const char* name;
        bool* value;
    };
    const CheckRow rows[] = {{"Minimap", &pSet->trackmap}, {"CamPos", &pSet->camPos},   {"InputBar", &pSet->inputBar},
                             {"HudOn", &hudOn},            {"AllowSave", &pSet->allowSave}, {"Wireframe", &wireframe}};
    // The binder array's size is declared apart from this table. Without this test a longer array
    // would make the loop read past the last row, and a shorter one would leave rows unbound.
    static_assert(std::size(rows) == std::tuple_size<decltype(checks)>::value);
    for (size_t i = 0; i < checks.size(); ++i)
    {
        checks[i].Init(rows[i].name, rows[i].value);
        // The six checks share one handler, which applies all their effects again instead of
        // asking which one changed.
        if (checks[i].eventChanged.empty()) checks[i].eventChanged += MyGUI::newDelegate(this, &CGui::OnInfoChanged);
    }

    // Slider binders: name, value, range, curve, default.
    struct SliderRow
    {
        const char* name;
        float* f;
        int* i;
        float min, max, power, def;
    };
    // Each row sets either the float or the int pointer and leaves the other null; the loop
    // chooses the kind of slider by that.
    const SliderRow srows[] = {
        {"SizeMinimap", &pSet->sizeMinimap, nullptr, 0.15f, 2.f, 1.f, 0.55f},
        {"MiniNum", nullptr, &pSet->miniNum, 0, 4, 1.f, 1},
        {"RoadUpd", nullptr, &pSet->roadSkip, 0, 30, 1.f, 8},
        {"SizeRoadP", &pSet->roadSphr, nullptr, 0.1f, 12.f, 1.f, 2.f},
        {"PrvRotSpd", &pSet->prvRotSpeed, nullptr, -4.f, 4.f, 1.f, 0.f},
        {"MoveSpd", &pSet->moveSpeed, nullptr, 0.1f, 8.f, 3.f, 1.f},
        {"CamSpeed", &pSet->camSpeed, nullptr, 0.1f, 4.f, 1.f, 0.9f},
        {"CamInert", &pSet->camInert, nullptr, 0.f, 1.f, 1.f, 0.4f},
        {"FntWnd", &pSet->font_wnds, nullptr, -0.1f, 0.2f, 1.f, 0.f},
        {"FntGui", &pSet->font_gui, nullptr, 0.8f, 1.2f, 1.f, 1.f}, // the fonts take it at the next start
        {"ScaleAllMul", &scaleAllMul, nullptr, 0.5f, 2.f, 1.f, 1.f},
    };
    static_assert(std::size(srows) == std::tuple_size<decltype(sliders)>::value);
    for (size_t i = 0; i < sliders.size(); ++i)
    {
        const SliderRow& r = srows[i];
        SliderValue& s = sliders[i];
        if (r.f)
        {
            s.InitF(r.name, r.f, r.min, r.max, r.power);
            s.SetDefaultF(r.def);
        }
        else
        {
            // The range 0 to 4 matches the five texts: value 1, the default, is labelled "Road
            // Preview". Another view needs a new text, a larger maximum and a larger loop limit
            // together.
            if (std::string(r.name) == "MiniNum")
                for (int v = 0; v < 5; ++v) s.valueTexts[v] = MiniViews[v];
            s.Init(r.name, r.i, int(r.min), int(r.max), r.power);
            s.SetDefaultI(int(r.def));
        }
        const std::string n = r.name;
        // Only the two minimap sliders need something done at once; the others get no handler
        // here.
        if (s.eventChanged.empty() && n == "MiniNum") s.eventChanged += MyGUI::newDelegate(this, &CGui::OnMinimap);
        if (s.eventChanged.empty() && n == "SizeMinimap")
            s.eventChanged += MyGUI::newDelegate(this, &CGui::OnSizeMinimap);
    }
}

void CGui::OnMinimap(SliderValue*)
{
    if (app) app->UpdateRttVisibility();
}

void CGui::OnSizeMinimap(SliderValue*)
{
    if (app) app->UpdateMinimapSize();
}

// The mesh name is kept so that RebuildGui knows there is a model to describe again. The info
// comes after Load because it reads the size and texts from the preview scene.
void CGui::SetPreviewMesh(const std::string& mesh, const std::string& material)
{
    if (!app) return;
    previewMesh = mesh;
    app->prvScene.yaw = 0.f;
    app->prvScene.Load(mesh, material);
    UpdateObjInfo();
}

void CGui::UpdateObjInfo()
{
    if (!app) return;
    const Ogre::Vector3 s = app->prvScene.MeshSize();
    const PreviewTexts& t = app->prvScene.Texts();
    // setCaption does not translate #{...} tags, so they are replaced while the text is put
    // together.
    auto tags = [](const std::string& text) { return MyGUI::LanguageManager::getInstance().replaceTags(text).asUTF8(); };
    auto num = [](float v) { return vl::FloatToStr(v, 1, 4); };
    objInfo = tags("#60E060 #{Size} [#{UnitM}]: #D0E0F0 \n") + " x " + num(s.x) + "\n y " + num(s.y) + "\n z " +
              num(s.z) + "\n\n" + tags("#E0E060 #{RplAll}") + t.summary + "\n\n" +
              tags("#60E060 #{GrMaterial}  : Tris #D0E0F0 \n") + t.subMeshes + "\n" + "#E08030 LOD  Tris #A0A0D0\n" +
              t.lods;
    if (auto* e = Find<MyGUI::TextBox>("ObjInfo", false)) e->setCaption(objInfo);
    // The current vegetation layer's model at its smallest and largest scale.
    const vl::VegetLayer* v = app->scene ? &app->scene->vegLayers[size_t(vegetLayer)] : nullptr;
    // Without a scene both scales are 1 and the fields show the model's own size. With a height of
    // 4 and scales of 0.5 and 1.5 they show 2 and 6.
    const float lo = v ? v->minScale : 1.f, hi = v ? v->maxScale : 1.f;
    // The width is the larger of the two ground extents: x 3 and z 2 at scale 0.5 give 1.5.
    const std::pair<const char*, float> sizes[] = {{"LTrInfHmin", s.y * lo},
                                                   {"LTrInfHmax", s.y * hi},
                                                   {"LTrInfWmin", std::max(s.x * lo, s.z * lo)},
                                                   {"LTrInfWmax", std::max(s.x * hi, s.z * hi)}};
    for (const auto& [name, value] : sizes)
        if (auto* e = Find<MyGUI::TextBox>(name, false)) e->setCaption(num(value));
}

// The language list is made once and kept for later calls, until RebuildGui empties it.
void CGui::InitLanguageCombo()
{
    languageCombo = Find<MyGUI::ComboBox>("LanguageCombo");
    if (!languageCombo) return;
    if (languages.empty())
    {
        // Only what the data translates: another name would leave the texts untranslated.
        languages = vl::GuiLanguages();
        // erase invalidates the iterator and returns the next one, so the step is made in the body
        // and not in the loop's header.
        for (auto it = languages.begin(); it != languages.end();)
            it = PathManager::FileExists(PathManager::DataDir + "/gui/core_language_" + it->first + "_tag.xml")
                     ? std::next(it)
                     : languages.erase(it);
    }
    if (languageCombo->eventComboChangePosition.empty())
        languageCombo->eventComboChangePosition += MyGUI::newDelegate(this, &CGui::OnLanguage);
    vl::FillLanguageCombo(languageCombo, languages, pSet->language);
}

// An unknown item or the language already in use changes nothing, which saves a needless rebuild.
// The rebuild itself is only flagged, because it replaces the widgets while this combo is still
// sending its event.
void CGui::OnLanguage(MyGUI::ComboBox* c, size_t index)
{
    const std::string code = vl::LanguageOfItem(c, index, languages);
    if (code.empty() || code == pSet->language) return;
    pSet->language = code; // kept in the settings file at exit
    MyGUI::LanguageManager::getInstance().setCurrentLanguage(code);
    LogO("Language: " + code);
    // The layouts' texts are translated as they load: the GUI is built again next frame.
    rebuildPending = true;
}

void CGui::RebuildGui()
{
    // Cleared before the early return, so a request made without a GUI or app is dropped and not
    // tried again.
    rebuildPending = false;
    if (!mGui || !app) return;
    // Held in a local, so InitGui gets the same GUI whatever DestroyGui does to the member.
    MyGUI::Gui* g = mGui;
    // The selected tab of each window kind, 0 where it has no tab control, to be put back on the
    // new widgets.
    std::array<size_t, WndKinds> at{};
    for (int k = 0; k < WndKinds; ++k) at[size_t(k)] = tabs[size_t(k)] ? tabs[size_t(k)]->getIndexSelected() : 0;
    DestroyGui();
    // InitLanguageCombo fills the list only when it is empty, so this has to come before the combo
    // is bound again.
    languages.clear(); // the names in the new language
    InitGui(g);
    for (int k = 0; k < WndKinds; ++k)
        if (MyGUI::TabControl* t = tabs[size_t(k)]; t && at[size_t(k)] < t->getItemCount())
            t->setIndexSelected(at[size_t(k)]);
    // The new widgets know nothing of the loaded track, so its pages are filled again. Before the
    // first track load there is nothing to show.
    if (app->trackLoads > 0)
        terrainTab.UpdateTerrainGui(), exportPage.Update(), UpdateGameRules(), UpdateScenePages(), SetGuiFromRoad();
    if (!previewMesh.empty()) UpdateObjInfo(); // the new widgets show the model still previewed
    UpdateVisible();
}

void CGui::OnInfoChanged(Check*)
{
    if (!app) return;
    app->info.ShowCamBox(pSet->camPos);
    app->info.ShowInputBar(pSet->inputBar);
    app->UpdateRttVisibility(); // "Minimap"

    // The polygon mode belongs to the camera, so it affects whatever is drawn through it.
    if (app->mCamera) app->mCamera->setPolygonMode(wireframe ? Ogre::PM_WIREFRAME : Ogre::PM_SOLID);
    UpdateModeWindows();
}

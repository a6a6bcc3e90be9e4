// Material tweak editor: one loaded lit material on sliders, its description, saving;
// and the list of the data's material names it picks from.
#include "MaterialEditor.h"
#include "MaterialHost.h"
#include "MaterialNames.h"
#include "common/log/Log.h"
#include "common/PathManager.h"
#include "common/settings/SettingsCom.h"
#include "common/data/PlainName.h"
#include <MyGUI_Button.h>
#include <MyGUI_EditBox.h>
#include <MyGUI_Gui.h>
#include <MyGUI_ListBox.h>
#include <MyGUI_TextBox.h>
#include <algorithm>
#include <cassert>
#include <cctype>

namespace
{
// The name serves three times: as the widget's name, as the key in sliders and as the argument of
// ScalarValue.
struct ScalarRow
{
    const char* name;
    float min;
};
// Every scalar slider runs to 1.5 except the two below; the roughnesses never reach 0.
const ScalarRow Scalars[] = {{"DiffR", 0.f}, {"DiffG", 0.f}, {"DiffB", 0.f}, {"SpecR", 0.f},      {"SpecG", 0.f},
                             {"SpecB", 0.f}, {"FresR", 0.f}, {"FresG", 0.f}, {"FresB", 0.f},      {"Rough", 0.001f},
                             {"ClearCoat", 0.f}, {"ClearRough", 0.001f}, {"BumpScale", 0.f}, {"Transp", 0.f}};
float ScalarMax(const std::string& n)
{
    return n == "BumpScale" ? 6.f : n == "Transp" ? 1.f : 1.5f;
}
const char* const WaterLabels[4][4] = {{"small wave x", "small wave y", "mid wave x", "mid wave y"},
                                       {"big wave x", "big wave y", "", ""},
                                       {"speed", "choppyness", "scale", "bump1"},
                                       {"bump2", "mix1-2", "", ""}};
std::string Lower(std::string s)
{
    // The lambda takes unsigned char because tolower is undefined for negative values, which bytes
    // of non-ASCII text can be.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return s;
}
// Takes over d: the event owns it once added, and otherwise it is deleted here. A widget that
// already has a click handler keeps just that one, so repeated binding doesn't run an action
// twice.
void Attach(MyGUI::Widget* w, MyGUI::delegates::DelegateFunction<MyGUI::Widget*>* d)
{
    if (w && w->eventMouseButtonClick.empty())
        w->eventMouseButtonClick += d;
    else
        delete d;
}

// Address of the field a scalar slider edits, null for an unknown name: "SpecG" gives
// &t.specular[1]. The sliders keep these addresses, so t has to outlive them; Init passes the
// member values.
float* ScalarValue(vl::MaterialTweak& t, const std::string& n)
{
    const char* rgb = "RGB";
    for (int c = 0; c < 3; ++c)
    {
        const std::string ch(1, rgb[c]);
        if (n == "Diff" + ch) return &t.diffuse[size_t(c)];
        if (n == "Spec" + ch) return &t.specular[size_t(c)];
        if (n == "Fres" + ch) return &t.fresnel[size_t(c)];
    }
    if (n == "Rough") return &t.rough;
    if (n == "ClearCoat") return &t.clearCoat;
    if (n == "ClearRough") return &t.clearRough;
    if (n == "BumpScale") return &t.bumpScale;
    if (n == "Transp") return &t.transp;
    return nullptr;
}
} // namespace

MaterialEditor::MaterialEditor(MaterialHost* h, SettingsCom* set) : host(h), settings(set)
{
    assert(host && settings && "the material editor needs its renderer and settings");
}

// Binds the sliders, buttons and text fields to the widgets of a newly built window. The
// SliderValue objects outlive the widgets, so a later Init finds them in the map with their change
// handler still attached and adds none.
void MaterialEditor::Init(MyGUI::Gui* g)
{
    assert(g);
    gui = g;
    for (const ScalarRow& r : Scalars)
    {
        SliderValue& sv = sliders[r.name];
        sv.InitFD(r.name, ScalarValue(values, r.name), r.min, ScalarMax(r.name), 1.5f, 3, 5);
        sv.SetDefaultF(0.f);
        if (sv.eventChanged.empty()) sv.eventChanged += MyGUI::newDelegate(this, &MaterialEditor::OnSliderChanged);
    }
    // Four components of each vector, named by row and then column: "Det21" edits
    // values.detail[2][1], labelled "bump1".
    for (int c = 0; c < 4; ++c)
    {
        auto bind = [&](const std::string& prefix, int r, float* value, const char* label) {
            const std::string n = prefix + std::to_string(r) + std::to_string(c);
            SliderValue& sv = sliders[n];
            sv.InitFD(n, value, -1.f, 2.f, 1.5f, 3, 5);
            sv.SetDefaultF(0.f);
            if (sv.eventChanged.empty()) sv.eventChanged += MyGUI::newDelegate(this, &MaterialEditor::OnSliderChanged);
            // The tint moves with row and column so neighbouring sliders can be told apart: row 3,
            // column 3 gives 0.8, 0.86, 0.4.
            const MyGUI::Colour col(0.2f + 0.2f * c, 0.5f + 0.12f * r, 1.f - 0.1f * r - 0.1f * c, 1.f);
            sv.SetColour(col);
            if (auto* t = gui->findWidget<MyGUI::TextBox>(n + "Name", false))
            {
                t->setTextColour(col);
                t->setCaption(label);
            }
        };
        for (int r = 0; r < 4; ++r) bind("Det", r, &values.detail[size_t(r)][size_t(c)], WaterLabels[r][c]);
        for (int r = 0; r < 3; ++r) bind("User", r, &values.user[size_t(r)][size_t(c)], "");
    }
    Attach(gui->findWidgetT("MtrLoad"), MyGUI::newDelegate(this, &MaterialEditor::OnLoad));
    Attach(gui->findWidgetT("MtrSave"), MyGUI::newDelegate(this, &MaterialEditor::OnSave));
    Attach(gui->findWidgetT("MtrSaveAll"), MyGUI::newDelegate(this, &MaterialEditor::OnSaveAll));

    edInfo = gui->findWidget<MyGUI::EditBox>("MtrInfo");
    list = gui->findWidget<MyGUI::ListBox>("TweakMtr");
    // Once per set of widgets: the page is bound again only after a rebuild made new ones.
    list->eventListChangePosition += MyGUI::newDelegate(this, &MaterialEditor::OnSelected);
    edFind = gui->findWidget<MyGUI::EditBox>("MtrFind");
    if (edFind->eventEditTextChange.empty())
        edFind->eventEditTextChange += MyGUI::newDelegate(this, &MaterialEditor::OnFindChanged);
    // Brings back the filter kept in the settings; UpdateList reads it from this box.
    edFind->setCaption(settings->tweak_find);
}

// Reads the chosen material into a local first, so a failed lookup leaves values as it was. The
// emptied name then turns OnSliderChanged and OnSave into no-ops until a loaded material is
// chosen.
void MaterialEditor::UpdateInfo()
{
    vl::MaterialTweak t;
    if (!host->GetMaterial(settings->tweak_mtr, t))
    {
        name.clear(); // sliders and the text keep what they showed
        return;
    }
    name = settings->tweak_mtr;
    // Assigned in place, since the sliders point at the floats inside values; Update then has the
    // new numbers to show.
    values = t;
    for (auto& row : sliders) row.second.Update();
    if (edInfo) edInfo->setCaption(host->MaterialInfo(name));
}

void MaterialEditor::OnSliderChanged(SliderValue*)
{
    // Every value goes together, so a colour is always its three sliders.
    if (!name.empty()) host->SetMaterial(name, values);
}

// To be called when the widgets are destroyed. The sliders stay in the map with their values and
// handlers and lose just their widget pointers, which the next Init binds again. Until then
// UpdateList returns before it touches the list.
void MaterialEditor::Forget()
{
    gui = nullptr, edInfo = edFind = nullptr, list = nullptr;
    for (auto& row : sliders) row.second.slider = nullptr, row.second.text = nullptr, row.second.edit = nullptr;
}

void MaterialEditor::OnLoad(MyGUI::Widget*)
{
    host->ReloadMaterialShaders();
}

std::string MaterialEditor::SavePath(const std::string& cacheDir, const std::string& material)
{
    // The name becomes part of a path, so one that is not a plain file name is refused: "Red"
    // under "cache" gives "cache/materials/Red.json".
    if (!vl::IsPlainName(material)) return "";
    return cacheDir + "/materials/" + material + ".json";
}

void MaterialEditor::OnSave(MyGUI::Widget*)
{
    if (name.empty()) return;
    const std::string file = SavePath(PathManager::CacheDir, name);
    // Tested before the folder is created, so a refused name leaves nothing on disk.
    if (file.empty())
    {
        LogO("!Material not saved, its name is no file name: " + name);
        return;
    }
    PathManager::CreateDir(PathManager::CacheDir + "/materials");
    if (!host->SaveMaterial(name, file)) LogO("!Material not saved: " + file);
}

void MaterialEditor::OnSaveAll(MyGUI::Widget*)
{
    PathManager::CreateDir(PathManager::CacheDir + "/materials");
    const std::string file = PathManager::CacheDir + "/materials" + "/all.material.json";
    if (!host->SaveAllMaterials(file)) LogO("!Materials not saved: " + file);
}

// Collects a flat list: a "----  " header for each material file, followed by the names found in
// it. The readers append, so the order of folders and files is the order in the list.
void MaterialEditor::ReadNames()
{
    names.clear();
    // The editor's own folder first, then where this data keeps its material files.
    for (const std::string& dir : {PathManager::DataDir + "/materials/Pbs", PathManager::DataDir + "/materials"})
    {
        std::vector<std::string> files;
        PathManager::DirList(dir, files);
        for (const std::string& f : files)
        {
            // The lower-case copy serves the suffix tests only; the path keeps the file's own
            // spelling, which matters on case-sensitive file systems.
            const std::string lower = Lower(f), path = dir + "/" + f;
            auto ends = [&lower](const std::string& e) {
                return lower.size() >= e.size() && lower.compare(lower.size() - e.size(), e.size(), e) == 0;
            };
            if (ends(".material.json"))
            {
                // Added before the file is read, so a file that can't be opened still shows its
                // header.
                names.push_back("----  " + f);
                if (!vl::ReadJsonMaterialNames(path, "pbs", names)) LogO("GetMaterialsJson, can't open: " + path);
            }
            else if (ends(".material"))
            {
                names.push_back("----  " + f);
                if (!vl::ReadScriptMaterialNames(path, "hlms", names)) LogO("GetMaterialsMat, can't open: " + path);
            }
        }
    }
}

// Rebuilds the visible list from names. The files are scanned on the first call alone, even if no
// list is bound yet, so typing in the filter costs no disk access.
void MaterialEditor::UpdateList()
{
    if (scanPending)
    {
        scanPending = false;
        ReadNames();
    }
    if (!list) return;
    list->removeAllItems();
    list->addItem("");
    const std::string filter = edFind ? Lower(edFind->getCaption()) : std::string();
    // Mirrors the list item for item, beginning with the blank one, so an index found in entries
    // is also the list's index.
    std::vector<std::string> entries{""};
    for (const std::string& n : names)
    {
        if (vl::HiddenMaterialName(n)) continue;
        const std::string lower = Lower(n);
        // File headers go through the same filter, so a header stays only if its own text matches.
        if (!filter.empty() && lower.find(filter) == std::string::npos) continue;
        // The colour is looked up in the lower-case name, so the fragments in colours must be
        // lower case to match.
        entries.push_back(vl::MaterialNameColour(n, colours) + n); // the parts keep their letter case
        list->addItem(entries.back());
    }
    const int sel = vl::MaterialEntryFor(entries, settings->tweak_mtr);
    list->setIndexSelected(sel < 0 ? MyGUI::ITEM_NONE : size_t(sel));
}

void MaterialEditor::OnFindChanged(MyGUI::EditBox* ed)
{
    settings->tweak_find = ed->getCaption();
    UpdateList();
}

void MaterialEditor::OnSelected(MyGUI::ListBox* lst, size_t index)
{
    // MyGUI passes ITEM_NONE when the selection is cleared; the chosen material then stays.
    if (!lst || index == MyGUI::ITEM_NONE || index >= lst->getItemCount()) return;
    // The item text still carries its colour code: "#A0C0E0Car" is stored as "Car". The blank
    // first item stores an empty name.
    settings->tweak_mtr = vl::MaterialOfEntry(lst->getItemNameAt(index));
    UpdateInfo();
}

// Material tweak editor: one loaded lit material on sliders, its description, saving;
// and the list of the data's material names it picks from.
#include "CGuiComFind.h"
#include "GuiComHost.h"
#include "MaterialNames.h"
#include "common/log/Log.h"
#include "common/PathManager.h"
#include "common/settings/Settings.h"
#include "common/data/PlainName.h"
#include <MyGUI_Button.h>
#include <MyGUI_EditBox.h>
#include <MyGUI_Gui.h>
#include <MyGUI_ListBox.h>
#include <MyGUI_TextBox.h>
#include <algorithm>
#include <cctype>

namespace
{
// Puts one material's values on sliders, passes changes to the host, saves materials, and builds
// the filtered, coloured list to pick from. The sliders are bound to the addresses of fields in
// mtrValues, so loading a material writes into that object and then refreshes them, while a slider
// change hands the whole object to the host. An empty mtrName means no material is loaded, which
// blocks slider changes and the single save. Picking a list entry stores its name in the settings
// and loads it. The list is rebuilt from mtrNames, and files are scanned for it when
// mtrScanPending is set.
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
// Indexed by detail row, then component: WaterLabels[2][1], "choppyness", is the label of slider
// "Det21".
const char* const WaterLabels[4][4] = {{"small wave x", "small wave y", "mid wave x", "mid wave y"},
                                       {"big wave x", "big wave y", "", ""},
                                       {"speed", "choppyness", "scale", "bump1"},
                                       {"bump2", "mix1-2", "", ""}};
// The lambda takes unsigned char because std::tolower is undefined for negative values, which a
// plain char may hold.
std::string Lower(std::string s)
{
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return s;
}
// Takes ownership of the delegate: it is attached if the widget exists and has no click handler
// yet, and deleted otherwise so that it does not leak.
void Attach(MyGUI::Widget* w, MyGUI::delegates::DelegateFunction<MyGUI::Widget*>* d)
{
    if (w && w->eventMouseButtonClick.empty())
        w->eventMouseButtonClick += d;
    else
        delete d;
}

// Returns a pointer into `t`, so it is valid only while that object lives; an unknown name gives
// null. Names in Scalars must match the ones tested here.
float* ScalarValue(vl::MaterialTweak& t, const std::string& n)
{
    const char* rgb = "RGB";
    // "SpecG" matches at c = 1 and gives the address of specular[1].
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

void CGuiCom::InitMatEditor()
{
    for (const ScalarRow& r : Scalars)
    {
        SliderValue& sv = mtrSliders[r.name];
        // The slider gets the address of a field in mtrValues, which must therefore stay the same
        // object for as long as the sliders are used.
        sv.InitFD(r.name, ScalarValue(mtrValues, r.name), r.min, ScalarMax(r.name), 1.5f, 3, 5);
        sv.SetDefaultF(0.f);
        if (sv.eventChanged.empty()) sv.eventChanged += MyGUI::newDelegate(this, &CGuiCom::OnMtrSliderChanged);
    }
    for (int c = 0; c < 4; ++c)
    {
        auto bind = [&](const std::string& prefix, int r, float* value, const char* label) {
            // Row first, then component: prefix "Det", r = 2 and c = 1 give "Det21". The caption
            // widget has the same name with "Name" added.
            const std::string n = prefix + std::to_string(r) + std::to_string(c);
            SliderValue& sv = mtrSliders[n];
            sv.InitFD(n, value, -1.f, 2.f, 1.5f, 3, 5);
            sv.SetDefaultF(0.f);
            if (sv.eventChanged.empty()) sv.eventChanged += MyGUI::newDelegate(this, &CGuiCom::OnMtrSliderChanged);
            // The tint shifts with row and component and stays within 0 to 1: r = 3, c = 3 gives
            // 0.8, 0.86, 0.4.
            const MyGUI::Colour col(0.2f + 0.2f * c, 0.5f + 0.12f * r, 1.f - 0.1f * r - 0.1f * c, 1.f);
            sv.SetColour(col);
            if (auto* t = Find<MyGUI::TextBox>(n + "Name"))
            {
                t->setTextColour(col);
                t->setCaption(label);
            }
        };
        for (int r = 0; r < 4; ++r) bind("Det", r, &mtrValues.detail[size_t(r)][size_t(c)], WaterLabels[r][c]);
        for (int r = 0; r < 3; ++r) bind("User", r, &mtrValues.user[size_t(r)][size_t(c)], "");
    }
    Attach(gui->findWidgetT("MtrLoad"), MyGUI::newDelegate(this, &CGuiCom::OnMtrLoad));
    Attach(gui->findWidgetT("MtrSave"), MyGUI::newDelegate(this, &CGuiCom::OnMtrSave));
    Attach(gui->findWidgetT("MtrSaveAll"), MyGUI::newDelegate(this, &CGuiCom::OnMtrSaveAll));

    edMtrInfo = gui->findWidget<MyGUI::EditBox>("MtrInfo");
    lstMtr = gui->findWidget<MyGUI::ListBox>("TweakMtr");
    // Once per set of widgets: the page is bound again only after a rebuild made new ones.
    lstMtr->eventListChangePosition += MyGUI::newDelegate(this, &CGuiCom::OnTweakMtrSelected);
    edMtrFind = gui->findWidget<MyGUI::EditBox>("MtrFind");
    if (edMtrFind->eventEditTextChange.empty())
        edMtrFind->eventEditTextChange += MyGUI::newDelegate(this, &CGuiCom::OnMtrFindChanged);
    // The filter kept in the settings is put back in the box, because UpdateMaterialsList reads it
    // from there.
    edMtrFind->setCaption(settings->tweak_find);
}

void CGuiCom::UpdateMaterialInfo()
{
    // Read into a temporary first, so a failed lookup cannot disturb the values the sliders are
    // bound to.
    vl::MaterialTweak t;
    if (!app->GetMaterial(settings->tweak_mtr, t))
    {
        mtrName.clear(); // sliders and the text keep what they showed
        return;
    }
    mtrName = settings->tweak_mtr;
    // Assigned into the existing object, since the sliders point at its fields; they are refreshed
    // only after this.
    mtrValues = t;
    for (auto& [name, sv] : mtrSliders) sv.Update();
    if (edMtrInfo) edMtrInfo->setCaption(app->MaterialInfo(mtrName));
}

void CGuiCom::OnMtrSliderChanged(SliderValue*)
{
    // Every value goes together, so a colour is always its three sliders.
    if (!mtrName.empty()) app->SetMaterial(mtrName, mtrValues);
}

void CGuiCom::OnMtrLoad(MyGUI::Widget*)
{
    app->ReloadMaterialShaders();
}

// Returns an empty path for a name that IsPlainName rejects, and the caller must check for that.
// With cache folder "/c", the name "Rock" gives "/c/materials/Rock.json".
std::string CGuiCom::MaterialSavePath(const std::string& cacheDir, const std::string& name)
{
    if (!vl::IsPlainName(name)) return "";
    return cacheDir + "/materials/" + name + ".json";
}

void CGuiCom::OnMtrSave(MyGUI::Widget*)
{
    if (mtrName.empty()) return;
    const std::string file = MaterialSavePath(PathManager::CacheDir, mtrName);
    if (file.empty())
    {
        LogO("!Material not saved, its name is no file name: " + mtrName);
        return;
    }
    // The folder is made before saving, as it may not exist yet.
    PathManager::CreateDir(PathManager::CacheDir + "/materials");
    if (!app->SaveMaterial(mtrName, file)) LogO("!Material not saved: " + file);
}

// Needs no loaded material, unlike the single save, because the file name is fixed.
void CGuiCom::OnMtrSaveAll(MyGUI::Widget*)
{
    PathManager::CreateDir(PathManager::CacheDir + "/materials");
    const std::string file = PathManager::CacheDir + "/materials" + "/all.material.json";
    if (!app->SaveAllMaterials(file)) LogO("!Materials not saved: " + file);
}

void CGuiCom::GetMaterials()
{
    mtrNames.clear();
    // The editor's own folder first, then where this data keeps its material files.
    for (const std::string& dir : {PathManager::DataDir + "/materials/Pbs", PathManager::DataDir + "/materials"})
    {
        std::vector<std::string> files;
        PathManager::DirList(dir, files);
        for (const std::string& f : files)
        {
            // Lower case is used only to test the ending; the path keeps the file's own spelling,
            // which matters on case-sensitive file systems.
            const std::string lower = Lower(f), path = dir + "/" + f;
            auto ends = [&lower](const std::string& e) {
                // The length test must come first: for a shorter name the unsigned subtraction
                // would wrap and compare would throw.
                return lower.size() >= e.size() && lower.compare(lower.size() - e.size(), e.size(), e) == 0;
            };
            if (ends(".material.json"))
            {
                // A heading with the file name precedes the names read from it, and it stays even
                // if the file cannot be opened.
                mtrNames.push_back("----  " + f);
                if (!vl::ReadJsonMaterialNames(path, "pbs", mtrNames)) LogO("GetMaterialsJson, can't open: " + path);
            }
            else if (ends(".material"))
            {
                mtrNames.push_back("----  " + f);
                if (!vl::ReadScriptMaterialNames(path, "hlms", mtrNames)) LogO("GetMaterialsMat, can't open: " + path);
            }
        }
    }
}

std::string CGuiCom::MatNameColor(const std::string& name) const
{
    return vl::MaterialNameColour(name, mtrColours);
}

void CGuiCom::UpdateMaterialsList()
{
    if (mtrScanPending)
    {
        // Cleared here so that later calls, such as one for each edit of the filter, reuse the
        // names already read.
        mtrScanPending = false;
        GetMaterials();
    }
    if (!lstMtr) return;
    lstMtr->removeAllItems();
    lstMtr->addItem("");
    const std::string filter = edMtrFind ? Lower(edMtrFind->getCaption()) : std::string();
    // Mirrors the list box item by item, including the blank first one, so an index found here is
    // also valid there. Anything added to one must be added to the other.
    std::vector<std::string> entries{""};
    for (const std::string& n : mtrNames)
    {
        if (vl::HiddenMaterialName(n)) continue;
        const std::string lower = Lower(n);
        // Case is ignored on both sides: the filter "roc" keeps "RockWet". File headings are
        // entries too and must pass the same test.
        if (!filter.empty() && lower.find(filter) == std::string::npos) continue;
        // The colour is looked up by the lower-case name, while the entry shows the original
        // spelling.
        entries.push_back(MatNameColor(lower) + n);
        lstMtr->addItem(entries.back());
    }
    const int sel = vl::MaterialEntryFor(entries, settings->tweak_mtr);
    // A negative result means the current material is not among the entries, for example when
    // filtered out, so nothing is selected.
    lstMtr->setIndexSelected(sel < 0 ? MyGUI::ITEM_NONE : size_t(sel));
}

void CGuiCom::OnMtrFindChanged(MyGUI::EditBox* ed)
{
    settings->tweak_find = ed->getCaption();
    UpdateMaterialsList();
}

void CGuiCom::OnTweakMtrSelected(MyGUI::ListBox* list, size_t index)
{
    if (!list || index == MyGUI::ITEM_NONE || index >= list->getItemCount()) return;
    // The item text has a colour put in front of the name, so it is converted back before it is
    // stored.
    settings->tweak_mtr = vl::MaterialOfEntry(list->getItemNameAt(index));
    UpdateMaterialInfo();
}

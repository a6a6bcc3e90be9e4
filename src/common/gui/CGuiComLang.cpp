// Languages the user picks from, and the TrueType fonts made for the window height.
#include "CGuiComFind.h"
#include "FontTable.h"
#include "Languages.h"
#include "TextFormat.h"
#include "common/log/Log.h"
#include "common/settings/Settings.h"
#include <MyGUI_ComboBox.h>
#include <MyGUI_FactoryManager.h>
#include <MyGUI_Gui.h>
#include <MyGUI_LanguageManager.h>
#include <MyGUI_RenderManager.h>
#include <MyGUI_ResourceManager.h>
#include <MyGUI_ResourceTrueTypeFont.h>
#include <MyGUI_XmlDocument.h>

namespace
{
// Fills the language combo, turns a picked entry back into a language code, and builds the
// TrueType fonts for a given scale. The codes below become a code-to-name map through MyGUI's
// language tags. The combo shows only the names, so a pick is looked up by its text; the code
// found goes into the settings and becomes MyGUI's current language. Fonts take a separate path: a
// font row becomes a spec, the spec an XML description, and the description a registered font.
const char* const LanguageCodes[] = {"en", "de", "fr", "pl", "ru", "fi", "pt_BR", "it",
                                     "ro", "sk", "cs", "es", "nl_NL", "hu_HU", "ja"};
}

// For "de" the tag is "#{LANG_de}", so the stored name is in the language that is current at this
// moment.
void CGuiCom::AddLanguage(const std::string& code)
{
    languages[code] = MyGUI::LanguageManager::getInstance().replaceTags("#{LANG_" + code + "}");
}

void CGuiCom::InitLanguages()
{
    // A map that already has entries is kept, so its names are not translated again on later
    // calls.
    if (languages.empty())
        for (const char* code : LanguageCodes) AddLanguage(code);

    auto* combo = gui->findWidget<MyGUI::ComboBox>("Lang");
    // MyGUI refuses the same delegate twice, so a combo that already has a handler is left alone.
    if (combo->eventComboChangePosition.empty())
        combo->eventComboChangePosition += MyGUI::newDelegate(this, &CGuiCom::OnLanguageChange);
    vl::FillLanguageCombo(combo, languages, com->language);
}

void CGuiCom::OnLanguageChange(MyGUI::ComboBox* combo, size_t index)
{
    if (index == MyGUI::ITEM_NONE) return;
    const std::string code = vl::LanguageOfItem(combo, index, languages);
    // An entry that matches no language leaves the stored code as it was, and that one is set
    // again below.
    if (!code.empty()) com->language = code;
    MyGUI::LanguageManager::getInstance().setCurrentLanguage(com->language);
}

namespace vl
{
LanguageNames GuiLanguages()
{
    LanguageNames names;
    for (const char* code : LanguageCodes)
        names[code] = MyGUI::LanguageManager::getInstance().replaceTags(std::string("#{LANG_") + code + "}");
    return names;
}

void FillLanguageCombo(MyGUI::ComboBox* combo, const LanguageNames& names, const std::string& current)
{
    if (!combo) return;
    combo->removeAllItems();
    for (const auto& [code, name] : names)
    {
        combo->addItem(name);
        // The item just added is the last one, so its index is the count minus one.
        if (code == current) combo->setIndexSelected(combo->getItemCount() - 1);
    }
}

std::string LanguageOfItem(MyGUI::ComboBox* combo, size_t index, const LanguageNames& names)
{
    if (!combo || index == MyGUI::ITEM_NONE || index >= combo->getItemCount()) return "";
    const MyGUI::UString text = combo->getItemNameAt(index);
    std::string code;
    // There is no early exit: if two codes share a name, the later one in the map wins.
    for (const auto& [c, name] : names)
        if (name == text) code = c;
    return code;
}
} // namespace vl

namespace vl
{
void CreateFonts(float scale, const Settings& set)
{
    CreateFonts(scale, set, &set);
}

void CreateFonts(float scale, const SettingsCom& set, const Settings* game)
{
    auto& resources = MyGUI::ResourceManager::getInstance();
    for (const FontRow& row : FontRows())
    {
        // A font left from an earlier call goes first, so calling again with another scale
        // replaces it.
        if (resources.isExist(row.name)) resources.removeByName(row.name);
        const FontSpec spec = MakeFontSpec(row, scale, set.language, set, game);

        // The font reads its space width only from its own description, so every font is
        // built from one; reading it also initialises the font.
        MyGUI::xml::Document doc;
        MyGUI::xml::ElementPtr node = doc.createRoot("ResourceTrueTypeFont");
        node->addAttribute("type", "ResourceTrueTypeFont");
        node->addAttribute("name", spec.name);
        auto property = [node](const std::string& key, const std::string& value) {
            MyGUI::xml::ElementPtr p = node->createChild("Property");
            p->addAttribute("key", key);
            p->addAttribute("value", value);
        };
        property("Source", spec.source);
        // Without a positive size the property is left out of the description; SpaceWidth below is
        // treated the same way.
        if (spec.size > 0.f) property("Size", MyGUI::utility::toString(spec.size));
        property("Resolution", "50");
        property("Antialias", spec.antialias ? "true" : "false");
        property("TabWidth", "8");
        property("Distance", "4");
        property("OffsetHeight", MyGUI::utility::toString(spec.offsetHeight));
        if (spec.spaceWidth > 0) property("SpaceWidth", MyGUI::utility::toString(spec.spaceWidth));
        MyGUI::xml::ElementPtr codes = node->createChild("Codes");
        // Added ranges are written as "range" and the others as "hide", with both ends in one
        // value: 32 and 126 give "32 126".
        for (const CodeRange& r : spec.ranges)
            codes->createChild("Code")->addAttribute(r.add ? "range" : "hide",
                                                      MyGUI::utility::toString(r.first, " ", r.last));

        MyGUI::IObject* object =
            MyGUI::FactoryManager::getInstance().createObject("Resource", "ResourceTrueTypeFont");
        auto* font = object->castType<MyGUI::ResourceTrueTypeFont>();
        font->deserialization(node, MyGUI::Version(3, 2, 0));
        // Registered only after reading, because the font gets its resource name from the
        // description.
        resources.addResource(font);
        LogO("C--# Created Font: " + spec.name + "  size: " + vl::FloatToStr(spec.logSize, 2, 4, ' '));
    }
}
} // namespace vl

void CGuiCom::CreateFonts()
{
    LogO("C--# Create Fonts ----");
    vl::CreateFonts(vl::FontScale(MyGUI::RenderManager::getInstance().getViewSize().height), *com, settings);
}

/*
 * Adds the HUD fonts that MyGUI's resource manager lacks, one Resource element of the XML file at
 * a time, and logs an error when the file can't be read.
 */
#include "common/gui/HudFonts.h"
#include "common/log/Log.h"
#include <MyGUI.h>
#include <MyGUI_ResourceTrueTypeFont.h>

void vl::LoadHudFonts()
{
    using namespace MyGUI;
    auto& rm = ResourceManager::getInstance();
    // With these three names present the file is not opened at all.
    if (rm.isExist("DigGearSeg") && rm.isExist("hud.text") && rm.isExist("DigGear")) return;
    const std::string path = DataManager::getInstance().getDataPath("hud_font.xml");
    xml::Document doc;
    if (path.empty() || !doc.open(path) || !doc.getRoot())
    {
        LogO("!Error: can't read the HUD fonts: hud_font.xml");
        return;
    }
    xml::ElementEnumerator it = doc.getRoot()->getElementEnumerator();
    while (it.next("Resource"))
    {
        if (rm.isExist(it->findAttribute("name"))) continue;
        IObject* object = FactoryManager::getInstance().createObject("Resource", "ResourceTrueTypeFont");
        auto* font = object->castType<ResourceTrueTypeFont>();
        // Must come before addResource, which files the font under the name read here.
        font->deserialization(it.current(), Version(3, 2, 0));
        rm.addResource(font);
    }
}

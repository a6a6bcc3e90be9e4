/*
 * Resolves language tags through MyGUI's manager, whose instance pointer is null without a GUI.
 */
#include "network/LanguageText.h"
#include <MyGUI_LanguageManager.h>

namespace net
{
std::string LanguageText(const std::string& tagged)
{
    auto* lang = MyGUI::LanguageManager::getInstancePtr();
    return lang ? lang->replaceTags(tagged).asUTF8() : tagged;
}
} // namespace net

/*
 * Looks up a prize's text and runs it through the language manager when there is one.
 */
#include "game/gui/PrizeText.h"
#include "common/career/CareerScore.h"
#include <MyGUI_LanguageManager.h>

std::string GetPrizeText(int prize)
{
    const std::string text = vl::PrizeText(prize);
    MyGUI::LanguageManager* lang = MyGUI::LanguageManager::getInstancePtr();
    return lang && !text.empty() ? lang->replaceTags(text).asUTF8() : text;
}

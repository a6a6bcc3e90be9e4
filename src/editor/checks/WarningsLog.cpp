/*
 * Writes report lines to the program log or the bound list and keeps the warning count. A check
 * calls Begin, then Add per line, then End, which shows the count.
 */
#include "checks/WarningsLog.h"
#include "checks/WarnLevels.h"
#include "common/log/Log.h"
#include <MyGUI.h>

void WarningsLog::Bind(MyGUI::EditBox* l, MyGUI::TextBox* c, MyGUI::Widget* w, MyGUI::Widget* i)
{
    list = l, countText = c, imgWarn = w, imgInfo = i;
}

void WarningsLog::Begin()
{
    count = 0;
    if (!batch && list) list->setCaption("");
}

void WarningsLog::Add(int level, const std::string& text)
{
    if (batch)
        LogO(warn::Prefix(level) + text);
    else if (list)
        list->addText(warn::Colour(level) + text + "\n");
    // Counts even when there was nowhere to write the line.
    CountLevel(level);
}

void WarningsLog::CountLevel(int level)
{
    if (warn::Counts(level)) ++count;
}

void WarningsLog::End()
{
    if (batch)
    {
        LogO("Warnings: " + std::to_string(count) + "\n");
        return;
    }
    // A Note is not counted, so count is still 0 for the tests below.
    if (count <= 0) Add(warn::Note, "#A0C0FFNo warnings.");
    else if (countText)
        countText->setCaption(MyGUI::LanguageManager::getInstance().replaceTags("#{Warnings}: ") +
                              std::to_string(count) + "  (alt-J)");
    // At 0 the caption keeps its old text but is hidden.
    if (countText) countText->setVisible(count > 0);
    if (imgWarn) imgWarn->setVisible(count > 0);
    if (imgInfo) imgInfo->setVisible(count <= 0);
}

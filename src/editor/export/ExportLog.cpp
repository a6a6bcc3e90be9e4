/*
 * Sends a report line to the kept list, the program log, the export page's box and the warning
 * count, skipping the last two when unbound.
 */
#include "export/ExportLog.h"
#include "checks/WarnLevels.h"
#include "checks/WarningsLog.h"
#include "common/log/Log.h"
#include <MyGUI.h>

void ExportLog::Clear()
{
    lines.clear();
    if (box) box->setCaption("");
}

void ExportLog::Add(int level, const std::string& text)
{
    lines.push_back(warn::Prefix(level) + text);
    LogO("RoR Export | " + lines.back());
    if (box) box->addText(warn::Colour(level) + text + "\n");
    if (warnings) warnings->CountLevel(level);
}

/*
 * Looks the log manager up on each call, so output switches over once one exists.
 */
#include "common/log/Log.h"
#include <OgreLogManager.h>
#include <iostream>

namespace vl
{
void LogO(const std::string& line)
{
    if (auto* mgr = Ogre::LogManager::getSingletonPtr())
        mgr->logMessage(line, Ogre::LML_NORMAL);
    else
        std::cerr << line << '\n';
}
}  // namespace vl

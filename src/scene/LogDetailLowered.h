#pragma once
#include <OgreLog.h>
#include <OgreLogManager.h>

// While it lives the renderer's log writes at most its normal detail: building many
// meshes at once would fill it with a line per buffer and resource.
class LogDetailLowered
{
public:
    LogDetailLowered()
    {
        Ogre::LogManager* m = Ogre::LogManager::getSingletonPtr();
        log = m ? m->getDefaultLog() : nullptr;
        if (!log) return;
        was = log->getLogDetail();
        if (was > Ogre::LL_NORMAL) log->setLogDetail(Ogre::LL_NORMAL);
    }
    ~LogDetailLowered()
    {
        if (log) log->setLogDetail(was);
    }
    LogDetailLowered(const LogDetailLowered&) = delete;
    LogDetailLowered& operator=(const LogDetailLowered&) = delete;

private:
    Ogre::Log* log = nullptr;
    Ogre::LoggingLevel was = Ogre::LL_NORMAL;
};

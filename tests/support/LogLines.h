#pragma once
// Collects what the program logs while the object lives (a log manager of its own, no file).
#include <OgreLogManager.h>
#include <string>

struct LogLines : Ogre::LogListener
{
    explicit LogLines(const std::string& name = "test") { logs.createLog(name, true, false, true)->addListener(this); }
    void messageLogged(const Ogre::String& m, Ogre::LogMessageLevel, bool, const Ogre::String&, bool&) override
    {
        text += m + "\n";
    }
    Ogre::LogManager logs;
    std::string text;
};

/*
 * Gathers Ogre log messages in memory so a test can look for them. An object registers as listener
 * on the default log when built and leaves it when destroyed; messages logged in between are
 * appended to lines, which the queries search.
 */
#pragma once
#include <OgreLog.h>
#include <OgreLogManager.h>
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

// Collects the lines written through LogO while it lives.
class LogCapture : public Ogre::LogListener
{
public:
    LogCapture()
    {
        static Ogre::LogManager* mgr = Mgr();
        log = mgr->getDefaultLog();
        log->addListener(this);
    }
    ~LogCapture() override
    {
        // The log holds a plain pointer to this listener and would call a destroyed object on the
        // next message.
        log->removeListener(this);
        if (std::getenv("VL_TEST_LOG"))  // to see the lines while writing a test
            for (const auto& l : lines) std::cerr << l << '\n';
    }

    void messageLogged(const Ogre::String& msg, Ogre::LogMessageLevel, bool, const Ogre::String&,
                       bool&) override
    {
        lines.push_back(msg);
    }
    bool Has(const std::string& line) const
    {
        for (const auto& l : lines)
            if (l == line) return true;
        return false;
    }
    int CountStarting(const std::string& prefix) const
    {
        int n = 0;
        // rfind from position 0 can match only at the start, so a prefix further inside a line
        // isn't counted.
        for (const auto& l : lines) n += l.rfind(prefix, 0) == 0;
        return n;
    }
    std::vector<std::string> lines;

private:
    static Ogre::LogManager* Mgr()
    {
        auto* m = Ogre::LogManager::getSingletonPtr();
        if (!m)
        {
            m = new Ogre::LogManager();  // lives for the test program
            // Made the default log, with no debugger output and file output suppressed.
            m->createLog("test.log", true, false, true);
        }
        return m;
    }
    Ogre::Log* log = nullptr;
};

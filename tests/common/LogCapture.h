/*
 * Registers itself on a default log that writes no file and keeps each message in lines, in order.
 */
#pragma once
#include <OgreLog.h>
#include <OgreLogManager.h>
#include <memory>
#include <string>
#include <vector>

// A log manager without a root, collecting every line logged while it lives.
class LogCapture : public Ogre::LogListener
{
public:
    LogCapture()
    {
        mgr_ = std::make_unique<Ogre::LogManager>();
        Ogre::Log* log = mgr_->createLog("capture.log", true, false, true);
        log->addListener(this);
    }
    // The manager goes first, while lines can still take a message logged during its shutdown.
    ~LogCapture() override { mgr_.reset(); }
    void messageLogged(const Ogre::String& message, Ogre::LogMessageLevel, bool, const Ogre::String&,
                       bool&) override
    {
        lines.push_back(message);
    }
    std::vector<std::string> lines;

private:
    std::unique_ptr<Ogre::LogManager> mgr_;
};

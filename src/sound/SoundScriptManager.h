#pragma once
#include <OgreVector3.h>
#include <istream>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace vl
{
class SoundBaseMgr;
class SoundInst;
class SoundScript;

// Owner of the sound system: makes the back end, reads the templates of
// "sounds.cfg" and makes instances of them.
class SoundScriptManager
{
public:
    SoundScriptManager();
    ~SoundScriptManager();
    SoundScriptManager(const SoundScriptManager&) = delete;
    SoundScriptManager& operator=(const SoundScriptManager&) = delete;

    bool init(const std::string& deviceName, bool reverb);
    bool initLoopback(bool reverb, int rate); // offline rendering for tools and tests
    void setDataDir(const std::string& dir);  // folder that holds "sounds"

    void parseScript(std::istream& in, const std::string& origin = "");
    SoundScript* createTemplate(const std::string& name, const std::string& origin); // throws on a duplicate
    SoundScript* getTemplate(const std::string& name) const;
    SoundInst* createInstance(const std::string& name); // caller owns; null for an unknown name

    void setCamera(const Ogre::Vector3& pos, const Ogre::Vector3& dir, const Ogre::Vector3& up,
                   const Ogre::Vector3& vel);
    void setMasterVolume(float vol);
    void setPaused(bool paused);

    bool isDisabled() const { return disabled; }
    SoundBaseMgr* getBaseMgr() const { return base.get(); }
    int getTemplateCount() const { return (int)templates.size(); }

private:
    bool started(bool ok);
    void skipToNextOpenBrace(std::istream& in, std::string& line);

    std::unique_ptr<SoundBaseMgr> base;                  // made by init
    bool disabled = true;                                // until a device is open
    std::map<std::string, SoundScript*> templateMap;     // for lookup
    std::vector<std::unique_ptr<SoundScript>> templates; // in order of creation, owned
};
} // namespace vl

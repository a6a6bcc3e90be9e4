/*
 * Reads sound templates from a text stream, keeps them by name and makes instances of them on one
 * back end. An init call has to come first for sound: until then createInstance returns null, and
 * the data directory, volume and pause calls are dropped, not remembered. Parsing needs no back
 * end, as it touches only the template containers.
 */
#include "SoundScriptManager.h"
#include "SoundBaseMgr.h"
#include "SoundInst.h"
#include "SoundScript.h"
#include "common/log/Log.h"
#include <OgreException.h>
#include <sstream>

namespace vl
{
namespace
{
std::string trimmed(const std::string& s)
{
    // The carriage return is in the set so that lines with Windows ends still compare equal to "{"
    // and "}".
    const char* ws = " \t\r\n";
    const size_t a = s.find_first_not_of(ws);
    if (a == std::string::npos) return "";
    return s.substr(a, s.find_last_not_of(ws) - a + 1);
}

std::vector<std::string> words(const std::string& line)
{
    std::vector<std::string> out;
    std::istringstream ss(line); // runs of blanks and tabs are one separator
    for (std::string w; ss >> w;) out.push_back(w);
    return out;
}
} // namespace

SoundScriptManager::SoundScriptManager() = default;

SoundScriptManager::~SoundScriptManager()
{
    // The map holds plain pointers into templates, so it is emptied before their owner.
    templateMap.clear();
    templates.clear();
    base.reset(); // closes the device
}

// Common end of both init calls. When the first one fails, base stays set while disabled stays
// true, so a non-null base does not mean that a device is open.
bool SoundScriptManager::started(bool ok)
{
    if (!ok)
    {
        LogO("@  SoundScript: Failed to create Sound Manager");
        return false;
    }
    disabled = false;
    LogO("@  SoundScript: Sound Manager started with " + std::to_string(base->getHwSourceCount()) +
         " sources");
    return true;
}

bool SoundScriptManager::init(const std::string& deviceName, bool reverb)
{
    base = std::make_unique<SoundBaseMgr>();
    return started(base->init(deviceName, reverb));
}

bool SoundScriptManager::initLoopback(bool reverb, int rate)
{
    base = std::make_unique<SoundBaseMgr>();
    return started(base->initLoopback(reverb, rate));
}

void SoundScriptManager::setDataDir(const std::string& dir)
{
    if (base) base->setDataDir(dir);
}

void SoundScriptManager::parseScript(std::istream& in, const std::string& origin)
{
    LogO("@  SoundScript: Parsing");
    SoundScript* open = nullptr;
    std::unique_ptr<SoundScript> skipped; // a later block of a name already read: parsed, then dropped
    int count = 0;
    std::string raw;
    while (std::getline(in, raw))
    {
        const std::string line = trimmed(raw);
        if (line.empty() || line.compare(0, 2, "//") == 0) continue;
        // The state of the loop is in open: null means that the next line is a name, otherwise
        // lines are attributes until a lone "}".
        if (!open)
        {
            if (templateMap.count(line))
            {
                LogO("@  SoundScript: Duplicate template name '" + line + "' in " + origin +
                     ": the first one is kept");
                // The block still needs a target, or its attribute lines would be read as the
                // names of new templates.
                skipped = std::make_unique<SoundScript>(line, origin);
                open = skipped.get();
            }
            else
                open = createTemplate(line, origin);
            ++count;
            std::string brace = line;
            skipToNextOpenBrace(in, brace);
        }
        else if (line == "}")
            open = nullptr;
        else if (!open->parseAttribute(words(line)))
            LogO("@  Bad SoundScript attribute line: '" + line);
    }
    LogO("@  SoundScript: Parsed: " + std::to_string(count) + " templates.");
}

// Drops every line up to a lone "{". Without one it reads to the end of the stream, which also
// ends the loop in parseScript.
void SoundScriptManager::skipToNextOpenBrace(std::istream& in, std::string& line)
{
    for (std::string raw; line != "{" && std::getline(in, raw);) line = trimmed(raw);
}

SoundScript* SoundScriptManager::createTemplate(const std::string& name, const std::string& origin)
{
    if (templateMap.count(name))
        OGRE_EXCEPT(Ogre::Exception::ERR_DUPLICATE_ITEM,
                    "SoundScript with the name " + name + " already exists.",
                    "SoundScriptManager::createTemplate");
    templates.push_back(std::make_unique<SoundScript>(name, origin));
    // The pointer stays valid when the vector grows, because only the unique_ptrs move, not the
    // templates they own.
    templateMap[name] = templates.back().get();
    return templates.back().get();
}

SoundScript* SoundScriptManager::getTemplate(const std::string& name) const
{
    const auto it = templateMap.find(name);
    return it == templateMap.end() ? nullptr : it->second;
}

SoundInst* SoundScriptManager::createInstance(const std::string& name)
{
    SoundScript* t = getTemplate(name);
    if (!t || !base) return nullptr;
    auto* inst = new SoundInst(t, base.get());
    if (name.compare(0, 4, "hud/") == 0) inst->set2D(true);
    if (!t->hasStart)
    {
        // The gain goes to zero before the start, so that the loop is not heard at another volume
        // first.
        inst->setGain(0.f);
        inst->start(); // runs silently until the owner gives it a gain
    }
    return inst;
}

void SoundScriptManager::setCamera(const Ogre::Vector3& pos, const Ogre::Vector3& dir,
                                   const Ogre::Vector3& up, const Ogre::Vector3& vel)
{
    // No null check is needed: disabled turns false only in started, after base was made.
    if (!disabled) base->setListener(pos, dir, up, vel);
}

void SoundScriptManager::setMasterVolume(float vol)
{
    if (base) base->setMasterVolume(vol);
}

void SoundScriptManager::setPaused(bool paused)
{
    if (base) base->setPaused(paused);
}
} // namespace vl

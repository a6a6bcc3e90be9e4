/*
 * Replaces the sound system in tests: the port hands out voices that write each call into a log,
 * and keeps those logs for the test to read. Port and voice share a log, so it can still be read
 * after the simulation has destroyed the voice.
 */
#pragma once
// A sound port that records what the simulation asks of each instance.
#include "vehicle/SoundPort.h"
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

// The -1 values mean that nothing has been set yet, which tells an untouched voice from one set to
// 0.
struct VoiceLog
{
    std::string name;
    float gain = -1, pitch = -1, seekTo = -1;
    bool twoD = false, keepAll = false, playing = false;
    int starts = 0;
    Ogre::Vector3 pos{0, 0, 0};
};

class FakeVoice : public SoundVoice
{
public:
    explicit FakeVoice(std::shared_ptr<VoiceLog> l) : log(std::move(l)) {}
    // Counts each start, so a test can tell a sound played once from one started again. No method
    // here clears the playing flag.
    void start() override { ++log->starts, log->playing = true; }
    void setGain(float g) override { log->gain = g; }
    void setPitch(float p) override { log->pitch = p; }
    void setPosition(const Ogre::Vector3& p, const Ogre::Vector3&) override { log->pos = p; }
    void set2D(bool b) override { log->twoD = b; }
    void seek(float f) override { log->seekTo = f; }
    void setKeepAllLayers(bool b) override { log->keepAll = b; }
    bool isPlaying() const override { return log->playing; }

private:
    std::shared_ptr<VoiceLog> log;
};

class FakeSoundPort : public SoundPort
{
public:
    bool disabled = false;
    std::set<std::string> unknown;               // names that give no instance
    std::vector<std::shared_ptr<VoiceLog>> made; // in creation order
    bool paused = false;
    float master = -1;
    int hwCreated = 0, hwDestroyed = 0;

    bool isDisabled() const override { return disabled; }
    std::unique_ptr<SoundVoice> createInstance(const std::string& name) override
    {
        // A refused name leaves no log either, so Count gives 0 and Find gives null for it.
        if (unknown.count(name)) return nullptr;
        made.push_back(std::make_shared<VoiceLog>());
        made.back()->name = name;
        return std::make_unique<FakeVoice>(made.back());
    }
    void setMasterVolume(float v) override { master = v; }
    void setPaused(bool p) override { paused = p; }
    void createHwSources() override { ++hwCreated; }
    void destroyHwSources() override { ++hwDestroyed; }

    // the latest instance of a name
    VoiceLog* Find(const std::string& name) const
    {
        // Searched from the back, since the same name may have been made more than once. The
        // result stays valid as the list grows, because the logs are held by pointer.
        for (auto it = made.rbegin(); it != made.rend(); ++it)
            if ((*it)->name == name) return it->get();
        return nullptr;
    }
    int Count(const std::string& name) const
    {
        int n = 0;
        for (const auto& v : made) n += v->name == name;
        return n;
    }
};

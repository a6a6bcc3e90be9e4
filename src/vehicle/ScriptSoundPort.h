#pragma once
#include "SoundPort.h"

namespace vl
{
class SoundScriptManager;
}

// The sound port over the game's sound script manager (not owned).
class ScriptSoundPort : public SoundPort
{
public:
    explicit ScriptSoundPort(vl::SoundScriptManager* mgr) : mgr(mgr) {}

    bool isDisabled() const override;
    std::unique_ptr<SoundVoice> createInstance(const std::string& name) override;
    void setMasterVolume(float v) override;
    void setPaused(bool paused) override;
    void createHwSources() override;
    void destroyHwSources() override;

private:
    vl::SoundScriptManager* mgr;
};

/*
 * Brings up the game's sound: it creates the script manager for either a device or a loopback at a
 * given rate, wraps it in a port, parses sounds.cfg and then creates the HUD instances through
 * that port. SetReverb and LoadHudSounds do nothing while the manager or the port is null. The HUD
 * gain comes from the settings and is applied to whichever instances exist.
 */
#include "GameSim.h"
#include "ScriptSoundPort.h"
#include "common/log/Log.h"
#include "common/PathManager.h"
#include "common/settings/Settings.h"
#include "sound/SoundBaseMgr.h"
#include "sound/SoundScriptManager.h"
#include <chrono>
#include <fstream>

namespace
{
long MsSince(std::chrono::steady_clock::time_point t0)
{
    return long(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
}
} // namespace

bool GameSim::InitSound(int loopbackRate)
{
    const auto t0 = std::chrono::steady_clock::now();
    sound = std::make_unique<vl::SoundScriptManager>();
    if (loopbackRate > 0)
        sound->initLoopback(settings->snd_reverb, loopbackRate);
    else
        sound->init(settings->snd_device, settings->snd_reverb);
    sound->setDataDir(PathManager::DataDir);
    ownPort = std::make_unique<ScriptSoundPort>(sound.get());
    soundPort = ownPort.get();
    // Silent while the script is parsed; the volume from the settings is applied only after that.
    // If sounds.cfg can't be opened, the function returns with the manager and port in place and
    // the volume still zero.
    sound->setMasterVolume(0.f);

    const std::string path = PathManager::DataDir + "/sounds/sounds.cfg";
    std::ifstream in(path, std::ios::binary);
    if (!in)
    {
        LogO("@  Can't load " + path);
        return false;
    }
    sound->parseScript(in, path);
    in.close();
    sound->setMasterVolume(settings->vol_master);
    LogO(":::* Time Sounds: " + std::to_string(MsSince(t0)) + " ms");
    if (!sound->isDisabled())
    {
        LoadHudSounds();
        LogO("@  Sound init ok.");
        return true;
    }
    LogO("@  Sound init - Disabled.");
    return false;
}

void GameSim::SetReverb(const std::string& preset)
{
    if (sound && sound->getBaseMgr()) sound->getBaseMgr()->setReverb(preset);
}

void GameSim::LoadHudSounds()
{
    if (!soundPort) return;
    const auto t0 = std::chrono::steady_clock::now();
    hudChk = soundPort->createInstance("hud/chk");
    hudChkWrong = soundPort->createInstance("hud/chkwrong");
    hudLap = soundPort->createInstance("hud/lap");
    hudLapBest = soundPort->createInstance("hud/lapbest");
    hudStage = soundPort->createInstance("hud/stage");
    hudFail = soundPort->createInstance("hud/fail");
    for (int i = 0; i < 3; ++i) hudWin[i] = soundPort->createInstance("hud/win" + std::to_string(i));
    SetHudSoundsGain();
    LogO(":::* Time Hud Sounds: " + std::to_string(MsSince(t0)) + " ms");
}

void GameSim::SetHudSoundsGain()
{
    // An instance that was not created is null and is skipped, so this may also run before
    // LoadHudSounds.
    for (auto* p : {&hudChk, &hudChkWrong, &hudLap, &hudLapBest, &hudStage, &hudFail, &hudWin[0], &hudWin[1],
                    &hudWin[2]})
        if (*p) (*p)->setGain(settings->vol_hud);
}

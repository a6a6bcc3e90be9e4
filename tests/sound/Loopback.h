/*
 * Gives sound tests a script manager whose time moves on only when render is called. If the device
 * can't be opened, base stays null, so a test must pass VL_NEED_LOOPBACK before it uses base or
 * render.
 */
#pragma once
// A sound system on OpenAL Soft's loopback device: deterministic, no sound card.
#include "SoundTestUtil.h"
#include "sound/SoundBaseMgr.h"
#include "sound/SoundScriptManager.h"
#include <gtest/gtest.h>
#include <sstream>

namespace vltest
{
constexpr int RATE = 44100;

struct Loopback
{
    explicit Loopback(bool reverb = true)
    {
        if (!mgr.initLoopback(reverb, RATE)) return;
        base = mgr.getBaseMgr();
        base->setDataDir(data.dir.string());
    }
    void script(const std::string& text)
    {
        std::istringstream in(text);
        mgr.parseScript(in);
    }
    std::vector<int16_t> render(float seconds) // interleaved stereo
    {
        // The buffer counts values but renderSamples takes frames: 0.1 s is 4410 frames and 8820
        // values.
        std::vector<int16_t> out(size_t(seconds * RATE) * 2);
        base->renderSamples(out.data(), int(out.size() / 2));
        return out;
    }
    // The order matters: log exists before mgr starts up, and mgr is destroyed before the scratch
    // folder and the log.
    LogCapture log;
    ScratchData data;
    vl::SoundScriptManager mgr;
    vl::SoundBaseMgr* base = nullptr;
};
} // namespace vltest

// GTEST_SKIP returns from the calling function, so this belongs directly in a test body or another
// void function.
#define VL_NEED_LOOPBACK(lb)                                                                                 \
    if (!(lb).base) GTEST_SKIP() << "OpenAL Soft loopback device unavailable"

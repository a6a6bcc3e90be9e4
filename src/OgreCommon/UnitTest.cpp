/*
 * Records a session's input and starts the playback of a saved one. Once hooked, the object sits
 * between the SDL input handler and the program's own keyboard listener: it notes events for the
 * current frame and forwards them unless live input is blocked. recordFrame closes a frame by
 * settling the camera pose and advancing currentFrame, so events must arrive before it to land in
 * the right record. Saving turns the collected records into JSON text; loading parses such text
 * and hands over to runLoop.
 */
#include "UnitTest.h"
#include "FixedTimeStep.h"
#include "GraphicsSystem.h"
#include "SdlInputHandler.h"
#include <OgreCamera.h>
#include <OgreException.h>
#include <cstring>
#include <fstream>
#include <iterator>

void UnitTest::readOptions(int argc, const char* const* argv)
{
    auto after = [](const char* arg, const char* prefix) -> const char* {
        const size_t n = std::strlen(prefix);
        // A bare flag yields a pointer to the empty rest, not null, so it counts as present.
        return std::strncmp(arg, prefix, n) == 0 ? arg + n : nullptr;
    };
    for (int i = 1; i < argc; ++i)
    {
        const char* a = argv[i];
        // Record and playback share one path and one flag, so the later of the two options wins.
        if (const char* v = after(a, "--ut_record="))
        {
            record = true;
            recordingPath = v;
        }
        else if (const char* v = after(a, "--ut_output="))
            outputFolder = v;
        else if (after(a, "--ut_compress"))
            compress = true;
        else if (const char* v = after(a, "--ut_playback="))
        {
            record = false;
            recordingPath = v;
        }
        else if (after(a, "--ut_skip_dump"))
            skipDump = true;
    }
}

void UnitTest::hookKeyboard(GraphicsSystem* gs) { hookKeyboard(*gs->getInputHandler()); }

void UnitTest::hookKeyboard(SdlInputHandler& input)
{
    // Must not run while already hooked: this object would be saved as its own target and
    // forwarding would never end.
    savedKeyboard = input.GetKeyboardListener();
    input.SetKeyboardListener(this);
}

// Keeps at most one record per frame, in frame order, so several events of a frame share it. Use
// the reference before records grows again.
FrameRecord& UnitTest::recordOfThisFrame()
{
    auto& records = recording.records;
    if (records.empty() || records.back().frameId != currentFrame) records.emplace_back(currentFrame);
    return records.back();
}

void UnitTest::recordKey(const SDL_Event& evt, bool released)
{
    // Camera flying keys move the recorded camera; the pose says it all.
    switch (evt.key.keysym.scancode)
    {
    case SDL_SCANCODE_W:
    case SDL_SCANCODE_A:
    case SDL_SCANCODE_S:
    case SDL_SCANCODE_D:
    case SDL_SCANCODE_PAGEUP:
    case SDL_SCANCODE_PAGEDOWN: return;
    default: break;
    }
    KeyRecord k;
    k.keyCode = evt.key.keysym.sym;
    k.scanCode = uint16_t(evt.key.keysym.scancode & 0xFFFF);
    k.released = released;
    recordOfThisFrame().keyStrokes.push_back(k);
}

namespace
{
bool IsScreenshotKey(SDL_Keycode key) { return key == SDLK_F12 || key == SDLK_PRINTSCREEN; }
}  // namespace

void UnitTest::onKeyDown(const SDL_Event& evt)
{
    // Private keys are left out of the recording but still forwarded. The screenshot key is noted
    // on release instead.
    if (recording_() && !keysPrivate() && !IsScreenshotKey(evt.key.keysym.sym)) recordKey(evt, evt.type == SDL_KEYUP);
    if (!keyboardBlocked && savedKeyboard) savedKeyboard->onKeyDown(evt);
}

void UnitTest::onKeyUp(const SDL_Event& evt)
{
    if (recording_() && !keysPrivate())
    {
        if (IsScreenshotKey(evt.key.keysym.sym))
            recordOfThisFrame().screenshotRenderWindow = true;
        else
            recordKey(evt, true);
    }
    if (!keyboardBlocked && savedKeyboard) savedKeyboard->onKeyUp(evt);
}

// Text being composed is not recorded, only what was typed; either reaches the program.
void UnitTest::onTextEdit(const SDL_Event& evt)
{
    if (!keyboardBlocked && savedKeyboard) savedKeyboard->onTextEdit(evt);
}

void UnitTest::onTextInput(const SDL_Event& evt)
{
    if (recording_() && !keysPrivate() && evt.text.text[0]) recordOfThisFrame().text += evt.text.text;
    if (!keyboardBlocked && savedKeyboard) savedKeyboard->onTextInput(evt);
}

void UnitTest::onMouseMove(const SDL_Event& evt)
{
    // The block counts in playback only; while recording, the mouse passes through.
    if ((recording_() || !mouseBlocked) && savedMouse) savedMouse->onMouseMove(evt);
}

void UnitTest::onMouseDown(const SDL_Event& evt, uint8_t button)
{
    if ((recording_() || !mouseBlocked) && savedMouse) savedMouse->onMouseDown(evt, button);
}

void UnitTest::onMouseUp(const SDL_Event& evt, uint8_t button)
{
    if ((recording_() || !mouseBlocked) && savedMouse) savedMouse->onMouseUp(evt, button);
}

void UnitTest::recordFrame(GraphicsSystem*)
{
    // Without a camera the pose is the origin and the identity rotation, w first.
    float pos[3] = {0.f, 0.f, 0.f}, rot[4] = {1.f, 0.f, 0.f, 0.f};
    if (Ogre::Camera* cam = cameraSource ? cameraSource() : nullptr)
    {
        const Ogre::Vector3 p = cam->getDerivedPosition();
        const Ogre::Quaternion q = cam->getDerivedOrientation();
        pos[0] = p.x, pos[1] = p.y, pos[2] = p.z;
        rot[0] = q.w, rot[1] = q.x, rot[2] = q.y, rot[3] = q.z;
    }
    recordFrame(pos, rot);
}

// A frame with neither an event nor a camera change adds no record and only advances the counter.
// With a still camera from frame 0 and a key at frame 3, the records are 0 and 3 and currentFrame
// ends at 4.
void UnitTest::recordFrame(const float pos[3], const float rot[4])
{
    auto& records = recording.records;
    if (records.empty()) records.emplace_back(currentFrame);
    FrameRecord& last = records.back();
    if (last.frameId != currentFrame)
    {
        if (std::memcmp(last.cameraPos, pos, sizeof last.cameraPos) == 0 &&
            std::memcmp(last.cameraRot, rot, sizeof last.cameraRot) == 0)
        {
            ++currentFrame;
            return;
        }
        records.emplace_back(currentFrame);
    }
    // Fetched anew, since emplace_back may move the records and invalidate last.
    FrameRecord& r = records.back();
    std::memcpy(r.cameraPos, pos, sizeof r.cameraPos);
    std::memcpy(r.cameraRot, rot, sizeof r.cameraRot);
    ++currentFrame;
}

std::string UnitTest::buildJsonText() const { return BuildRecordingJson(recording, FixedTimeStep()); }

void UnitTest::saveToJson(const std::string& path, bool compressFrames)
{
    // Runs on the held recording, not on a copy, before the text is built from it.
    recording.PrepareForSave(compressFrames);
    const std::string text = buildJsonText();
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    if (!f)
        OGRE_EXCEPT(Ogre::Exception::ERR_FILE_NOT_FOUND, "Could not write to file " + path,
                    "UnitTest::saveToJson");
    f.write(text.data(), std::streamsize(text.size()));
    // Closing flushes the buffer, so a late write error such as a full disk shows in the test
    // below.
    f.close();
    if (!f)
        OGRE_EXCEPT(Ogre::Exception::ERR_CANNOT_WRITE_TO_FILE, "Could not write to file " + path,
                    "UnitTest::saveToJson");
}

int UnitTest::loadFromJson(const std::string& path, const std::string& folder, PlaybackHost& host)
{
    std::ifstream f(path, std::ios::binary);
    if (!f)
        OGRE_EXCEPT(Ogre::Exception::ERR_FILE_NOT_FOUND, "Could not open file " + path, "UnitTest::loadFromJson");
    const std::string text((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    // Replaces whatever recording was held; runLoop then plays the member.
    recording = ParseRecordingJson(text, path);
    return runLoop(folder, host);
}

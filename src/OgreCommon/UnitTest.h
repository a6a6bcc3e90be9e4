#pragma once
#include "GameState.h"
#include "InputRecording.h"
#include <SDL_joystick.h>
#include <functional>
#include <string>

namespace Ogre
{
class Camera;
}
class GraphicsSystem;
class SdlInputHandler;

// What playback needs of the program: its application and graphics system,
// built exactly as a normal start builds them.
class PlaybackHost
{
public:
    virtual ~PlaybackHost() = default;
    virtual GraphicsSystem* createSystems() = 0;            // not yet initialised
    virtual void destroySystems(GraphicsSystem* gs) = 0;    // frees all that createSystems made
    virtual std::string windowTitle() const = 0;
};

// The input recorder: records keys, the camera and screenshot requests frame
// by frame into a JSON recording, and plays one back at a fixed time step,
// saving images on the frames that ask for them.
class UnitTest : public KeyboardListener, public MouseListener
{
public:
    UnitTest() = default;

    void readOptions(int argc, const char* const* argv);  // argv[0], the program, is skipped
    bool inRecordMode() const { return record && !recordingPath.empty(); }
    bool inPlaybackMode() const { return !record && !recordingPath.empty(); }

    // Reads the recording and plays it; the result is the process's exit code.
    int loadFromJson(const std::string& path, const std::string& outputFolder, PlaybackHost& host);
    int runLoop(std::string outputFolder, PlaybackHost& host);

    void hookKeyboard(GraphicsSystem* gs);  // after initialize, before the scene
    void hookKeyboard(SdlInputHandler& input);
    void recordFrame(GraphicsSystem* gs);   // once per main-loop pass
    void recordFrame(const float pos[3], const float rot[4]);
    void saveToJson(const std::string& path, bool compress);
    std::string buildJsonText() const;

    void onTextEdit(const SDL_Event& evt) override;
    void onTextInput(const SDL_Event& evt) override;
    void onKeyDown(const SDL_Event& evt) override;
    void onKeyUp(const SDL_Event& evt) override;
    void onMouseMove(const SDL_Event& evt) override;
    void onMouseDown(const SDL_Event& evt, uint8_t button) override;
    void onMouseUp(const SDL_Event& evt, uint8_t button) override;

    std::function<Ogre::Camera*()> cameraSource;  // the camera recorded and moved; may give null
    std::function<bool()> holdRecording;          // true: keys are private (a password field has the focus)
    std::function<bool()> playbackReady;          // true: playback goes to the recording's hold frame

    const std::string& getRecordingPath() const { return recordingPath; }
    const std::string& getOutputFolder() const { return outputFolder; }
    bool getCompress() const { return compress; }
    bool getSkipDump() const { return skipDump; }
    const InputRecording& getRecording() const { return recording; }
    uint32_t getCurrentFrame() const { return currentFrame; }

private:
    bool recording_() const { return !inPlaybackMode(); }
    bool keysPrivate() const { return holdRecording && holdRecording(); }
    FrameRecord& recordOfThisFrame();
    void recordKey(const SDL_Event& evt, bool released);
    void placeCamera(const FrameRecord& r);
    void injectKeys(const FrameRecord& r, SdlInputHandler& input);
    void injectJoystick(const FrameRecord& r); // through SDL's own queue, as a device sends it
    void plugJoystick();
    void pullJoystick();
    int dumpFrame(const FrameRecord& r, const std::string& folder, GraphicsSystem* gs);
    void unhook(SdlInputHandler* input);
    void drawFrame(GraphicsSystem* gs, SdlInputHandler& input, const FrameRecord* r);
    void waitUntilReady(GraphicsSystem* gs, SdlInputHandler& input);

    InputRecording recording;
    uint32_t currentFrame = 0;
    KeyboardListener* savedKeyboard = nullptr;  // not owned
    MouseListener* savedMouse = nullptr;        // not owned
    bool record = false, compress = false, skipDump = false;
    std::string recordingPath, outputFolder;
    bool keyboardBlocked = false;  // live keys stay away from the application in playback
    bool mouseBlocked = true;     // playback: only the recording's own buttons reach the program
    SDL_Joystick* playedJoystick = nullptr;  // SDL's virtual device, while plugged in
};

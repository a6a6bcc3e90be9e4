#pragma once
#include <cstdint>
#include <string>
#include <vector>

// One key event of a recorded frame.
struct KeyRecord
{
    int32_t keyCode = 0;    // SDL key code
    uint16_t scanCode = 0;  // low 16 bits of the SDL scan code
    bool released = false;  // key up
};

// One mouse button event of a recorded frame, at a window position in pixels.
struct MouseRecord
{
    int x = 0, y = 0;
    int button = 1;         // SDL button: 1 left, 2 middle, 3 right
    bool released = false;  // button up
};

// The mouse moved to a window position, by dx and dy pixels since the last event.
struct MouseMoveRecord
{
    int x = 0, y = 0, dx = 0, dy = 0;
};

// A position of one axis of the played joystick, -32768 .. 32767.
struct AxisRecord
{
    int axis = 0;
    int value = 0;
};

// One frame of a recording that had activity: a camera change, keys or a screenshot.
struct FrameRecord
{
    explicit FrameRecord(uint32_t frame = 0) : frameId(frame) {}

    uint32_t frameId;
    float cameraPos[3] = {0.f, 0.f, 0.f};      // world position
    float cameraRot[4] = {1.f, 0.f, 0.f, 0.f};  // world orientation w, x, y, z
    std::vector<KeyRecord> keyStrokes;          // in event order
    std::string text;                           // typed after the keys, UTF-8
    std::vector<MouseMoveRecord> mouseMoves;    // after the keys, before the buttons
    std::vector<MouseRecord> mouseButtons;      // after the keys, in event order
    int joystickPlug = -1;                      // 1 plugs the played joystick in, 0 pulls it; -1 neither
    std::vector<AxisRecord> joystickAxes;       // set on the played joystick, in order
    bool screenshotRenderWindow = false;
    std::vector<std::string> targets;  // texture names to save
};

// A whole recording as its JSON file holds it.
struct InputRecording
{
    double frameTime = 1.0 / 60.0;  // seconds per played frame
    uint32_t frameCount = 0;        // "num_frames"
    bool realTime = false;          // "real_time": played no faster than its frame rate, for a peer on the clock
    uint32_t holdAt = 0;            // "hold_at": the frame the program gets ready at: waited for, or jumped to (0: none)
    std::vector<FrameRecord> records;

    // Sets the frame count for saving; with compress the records are renumbered
    // 2, 3, 4 ... so playback runs two quiet frames first and one after the last.
    void PrepareForSave(bool compress);
};

// Typed text as SDL's text events carry it: pieces of at most 31 bytes, never
// splitting a character.
std::vector<std::string> TextInputPieces(const std::string& text);

// The file's text; the framerate written is 1 / fixedTimeStep as a 32-bit float.
std::string BuildRecordingJson(const InputRecording& rec, double fixedTimeStep);
// The members of one frame record (inside its braces).
void WriteFrameJson(std::string& out, const FrameRecord& frame);

// Reads a recording's text; members of the wrong type keep their defaults.
// Throws the renderer's invalid-parameters exception on bad JSON (path names the file).
InputRecording ParseRecordingJson(const std::string& text, const std::string& path);

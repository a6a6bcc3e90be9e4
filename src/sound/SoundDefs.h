#pragma once

namespace vl
{
constexpr int MAX_HW_SOURCES = 256;       // OpenAL sources shared by all sounds
constexpr int MAX_AUDIO_BUFFERS = 1024;   // registry slots (live sounds)
constexpr int MAX_SOUNDS_PER_SCRIPT = 12; // pitched layers of one template

constexpr float SOURCE_REF_DIST = 1.0f;   // distance of full gain
constexpr float SOURCE_ROLLOFF = 0.05f;   // inverse-distance rolloff
constexpr float SOURCE_MAX_DIST = 500.0f; // beyond this a sound is silent

// Operation numbers that a Sound sends to its manager.
enum SoundOp
{
    SOP_PLAY = 0,
    SOP_STOP = 1,
    SOP_GAIN = 2,
    SOP_LOOP = 3,
    SOP_PITCH = 4,
    SOP_POSITION = 5,
    SOP_VELOCITY = 6,
    SOP_OFFSET = 7,
};
} // namespace vl

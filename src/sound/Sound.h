#pragma once
#include <OgreVector3.h>
#include <string>

namespace vl
{
class SoundBaseMgr;

// One playable sound on one OpenAL buffer. It keeps all its parameters and hands
// them to OpenAL only while the manager has bound it to a hardware source.
class Sound
{
public:
    Sound(SoundBaseMgr* owner, unsigned buffer, int index, int samples);
    ~Sound(); // gives its registry slot and hardware source back
    Sound(const Sound&) = delete;
    Sound& operator=(const Sound&) = delete;

    void play();
    void stop();
    void setGain(float g);
    void setLoop(bool b);
    void setPitch(float p);
    void setPosition(const Ogre::Vector3& v);
    void setVelocity(const Ogre::Vector3& v);
    void setOffset(float fraction); // fraction of the length; only while bound
    void set2D(bool b);

    bool isPlaying() const; // holds a source that OpenAL reports playing
    float computeAudibility(const Ogre::Vector3& listener);

    const std::string& getName() const { return name; }
    void setName(const std::string& n) { name = n; }
    bool is2D() const { return is2d; }
    int getIndex() const { return index; }
    int getSamples() const { return samples; }
    int getHwSource() const { return hwSource; }
    float getAudibility() const { return audibility; }
    float getGain() const { return gain; }
    float getPitch() const { return pitch; }
    bool getLoop() const { return loop; }
    bool getPlaying() const { return playing; }
    unsigned getBuffer() const { return buffer; }
    const Ogre::Vector3& getPosition() const { return position; }
    const Ogre::Vector3& getVelocity() const { return velocity; }

private:
    friend class SoundBaseMgr;

    std::string name;       // template this sound belongs to
    bool is2d = false;      // listener-relative, no attenuation, no reverb
    int index = -1;         // registry slot
    int samples = 0;        // buffer length in frames
    float audibility = 0.f; // last computed
    float gain = 0.f;       // silent until a gain is set
    float pitch = 1.f;
    bool loop = false;
    bool playing = false; // meant to be playing
    int hwSource = -1;    // bound hardware source, -1 when none
    unsigned buffer = 0;  // OpenAL buffer name
    Ogre::Vector3 position = Ogre::Vector3::ZERO;
    Ogre::Vector3 velocity = Ogre::Vector3::ZERO;
    SoundBaseMgr* owner = nullptr; // null once the manager is gone
};
} // namespace vl

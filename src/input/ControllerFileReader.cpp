/*
 * Loads a controller file into an input control system. The document and its root are checked
 * before the system is touched; then the reader sets the global flag, creates the channels that
 * attachments need, and adds filters, controls, binders and attachments. Channels must exist
 * before filters and attachments look them up, and their raw values are computed last. A faulty
 * attribute falls back to a default or drops its element, and loading goes on.
 */
#include "ControllerFile.h"
#include "InputControlSystem.h"
#include "common/log/Log.h"
#include <tinyxml2.h>
#include <cmath>
#include <cstring>

using tinyxml2::XMLElement;

namespace ICS
{
namespace
{
// Channel numbers past this come from damaged files, not from any game.
const int MAX_CHANNELS = 1000;

// Only the exact text "true" counts. The absent value stands in for a missing attribute alone, so
// "1" reads false even where absent is true.
bool isTrue(const XMLElement* e, const char* name, bool absent)
{
    const char* v = e->Attribute(name);
    return v ? std::strcmp(v, "true") == 0 : absent;
}

// Text that is no number, or not a number, reads 0.
float number(const XMLElement* e, const char* name)
{
    float v = 0.f;
    if (e->QueryFloatAttribute(name, &v) != tinyxml2::XML_SUCCESS || std::isnan(v)) return 0.f;
    return v;
}

// Missing or unreadable text gives 0, so callers that must tell absence from a real 0 test for the
// attribute first.
int integer(const XMLElement* e, const char* name)
{
    int v = 0;
    return e->QueryIntAttribute(name, &v) == tinyxml2::XML_SUCCESS ? v : 0;
}

// "MAX" is the spelling stepText in the writer uses for MAX_STEP; the two must stay in step.
float stepValue(const XMLElement* e, const char* name)
{
    const char* v = e->Attribute(name);
    if (!v) return 0.f;
    return std::strcmp(v, "MAX") == 0 ? MAX_STEP : number(e, name);
}

// Anything but the two exact words gives STOP, and the binder calls still receive it.
ChangeDirection direction(const XMLElement* e)
{
    const char* v = e->Attribute("direction");
    if (v && std::strcmp(v, "INCREASE") == 0) return INCREASE;
    if (v && std::strcmp(v, "DECREASE") == 0) return DECREASE;
    return STOP;
}

// The file's channel number, or -1 (logged) when it cannot be a channel.
int channelNumber(const XMLElement* e, const std::string& path, bool quiet = false)
{
    if (!e->Attribute("number"))
    {
        if (!quiet) LogO("Input: " + path + ": a \"" + e->Name() + "\" without a number is ignored");
        return -1;
    }
    const int n = integer(e, "number");
    // Bounds how far growForAttachments can enlarge the system: 999 is the highest number
    // accepted.
    if (n < 0 || n >= MAX_CHANNELS)
    {
        if (!quiet)
            LogO("Input: " + path + ": channel number " + std::to_string(n) + " is out of range 0.." +
                 std::to_string(MAX_CHANNELS - 1) + " and is ignored");
        return -1;
    }
    return n;
}

// Tests presence only: an empty value passes, so the code that reads it must cope with empty text.
bool has(const XMLElement* e, const char* name, const std::string& path)
{
    if (e->Attribute(name)) return true;
    LogO("Input: " + path + ": a \"" + e->Name() + "\" without \"" + name + "\" is ignored");
    return false;
}

class Reader
{
public:
    // Keeps references to both arguments, so a reader must not outlive them; loadControllerFile
    // uses it as a temporary.
    Reader(InputControlSystem& ics, const std::string& path) : ics(ics), path(path) {}

    void read(const XMLElement* root)
    {
        // Without a "Global" element the flag keeps its current setting; with one that lacks the
        // attribute it becomes false.
        if (const XMLElement* g = root->FirstChildElement("Global"))
            ics.setOneAxisThrottleBrake(isTrue(g, "oneAxisThrottleBrake", false));
        // Must come before the filters: a filter for channel 7 would be dropped if only a control
        // further down in the file called for that channel.
        growForAttachments(root);
        for (const XMLElement* f = root->FirstChildElement("ChannelFilter"); f;
             f = f->NextSiblingElement("ChannelFilter"))
            readFilter(f);
        for (const XMLElement* c = root->FirstChildElement("Control"); c;
             c = c->NextSiblingElement("Control"))
            readControl(c);
        // Constructing a control sets its value without telling any channel, so the channels read
        // their controls here, once every attachment is in place.
        for (int n = 0; n < ics.getChannelCount(); ++n) ics.getChannel(n)->update();
    }

private:
    void growForAttachments(const XMLElement* root)
    {
        // Rejected numbers come back as -1 and cannot raise the maximum. Numbering starts at 0, so
        // a highest number of 7 asks for 8 channels, and a file without attachments asks for 0.
        int highest = -1;
        for (const XMLElement* c = root->FirstChildElement("Control"); c;
             c = c->NextSiblingElement("Control"))
            for (const XMLElement* ch = c->FirstChildElement("Channel"); ch;
                 ch = ch->NextSiblingElement("Channel"))
                highest = std::max(highest, channelNumber(ch, path, true)); // told at attach
        ics.growChannels(highest + 1);
    }

    void readFilter(const XMLElement* f)
    {
        const int n = channelNumber(f, path);
        Channel* channel = ics.getChannel(n);
        // channelNumber has already logged a -1, so only a valid number without a channel is
        // reported here.
        if (n >= 0 && !channel)
            LogO("Input: " + path + ": filter of channel " + std::to_string(n) + ", which does not exist");
        if (!channel) return;
        for (const XMLElement* i = f->FirstChildElement("Interval"); i; i = i->NextSiblingElement("Interval"))
        {
            const char* type = i->Attribute("type");
            if (!type || std::strcmp(type, "bezier") != 0) continue;
            // The result is not checked: a stretch that the channel refuses is left out and the
            // next one is still tried.
            channel->addFilterInterval(number(i, "startX"), number(i, "startY"), number(i, "midX"),
                                       number(i, "midY"), number(i, "endX"), number(i, "endY"),
                                       number(i, "step"));
        }
    }

    void readControl(const XMLElement* c)
    {
        const char* name = c->Attribute("name");
        float stepsPerSeconds = stepValue(c, "stepsPerSeconds");
        // Caps the rate at 60, so 100 becomes 60. MAX_STEP is exempt, as it marks an unbounded
        // speed and must survive a load and save unchanged.
        if (stepsPerSeconds != MAX_STEP && stepsPerSeconds > 60.f) stepsPerSeconds = 60.f;
        // The system takes ownership; the returned pointer is what binders and attachments refer
        // to, so the control has to be added before them.
        Control* control = ics.addControl(std::make_unique<Control>(
            name ? name : "", isTrue(c, "autoChangeDirectionOnLimitsAfterStop", false),
            isTrue(c, "autoReverseToInitialValue", false), number(c, "initialValue"),
            stepValue(c, "stepSize"), stepsPerSeconds, isTrue(c, "axisBindable", true),
            isTrue(c, "inverted", false)));
        readBinders(c, control);
        for (const XMLElement* ch = c->FirstChildElement("Channel"); ch;
             ch = ch->NextSiblingElement("Channel"))
            readAttachment(ch, control);
    }

    void readBinders(const XMLElement* c, Control* control)
    {
        for (const XMLElement* b = c->FirstChildElement("KeyBinder"); b;
             b = b->NextSiblingElement("KeyBinder"))
            if (has(b, "key", path))
                ics.addKeyBinder(control, InputControlSystem::keyFromName(b->Attribute("key")), direction(b));
        for (const XMLElement* b = c->FirstChildElement("MouseBinder"); b;
             b = b->NextSiblingElement("MouseBinder"))
            if (has(b, "axis", path)) ics.addMouseAxisBinder(control, mouseAxis(b), direction(b));
        for (const XMLElement* b = c->FirstChildElement("MouseButtonBinder"); b;
             b = b->NextSiblingElement("MouseButtonBinder"))
            if (has(b, "button", path)) ics.addMouseButtonBinder(control, mouseButton(b), direction(b));
        readJoystickBinders(c, control);
    }

    void readJoystickBinders(const XMLElement* c, Control* control)
    {
        for (const XMLElement* b = c->FirstChildElement("JoystickAxisBinder"); b;
             b = b->NextSiblingElement("JoystickAxisBinder"))
            if (has(b, "axis", path) && has(b, "deviceId", path))
                ics.addJoystickAxisBinder(control, integer(b, "deviceId"), integer(b, "axis"), direction(b));
        for (const XMLElement* b = c->FirstChildElement("JoystickButtonBinder"); b;
             b = b->NextSiblingElement("JoystickButtonBinder"))
            if (has(b, "button", path) && has(b, "deviceId", path))
                ics.addJoystickButtonBinder(control, integer(b, "deviceId"), unsigned(integer(b, "button")),
                                            direction(b));
        for (const XMLElement* b = c->FirstChildElement("JoystickPOVBinder"); b;
             b = b->NextSiblingElement("JoystickPOVBinder"))
            if (has(b, "pov", path) && has(b, "deviceId", path))
            {
                const char* axis = b->Attribute("axis");
                // Only "EastWest" selects that axis; a missing or different text means NorthSouth.
                const PovAxis a = axis && std::strcmp(axis, "EastWest") == 0 ? EastWest : NorthSouth;
                ics.addJoystickPOVBinder(control, integer(b, "deviceId"), integer(b, "pov"), a, direction(b));
            }
    }

    static int mouseAxis(const XMLElement* b)
    {
        // Only the first letter decides. Empty text yields the terminating zero here and so falls
        // through to the X axis.
        const char first = b->Attribute("axis")[0];
        return first == 'Y' ? MOUSE_AXIS_Y : first == 'Z' ? MOUSE_AXIS_Z : MOUSE_AXIS_X;
    }

    static unsigned mouseButton(const XMLElement* b)
    {
        const char* v = b->Attribute("button");
        // The writer uses these words for buttons 1 to 3 and plain numbers for the rest, so "4" is
        // read by the last line.
        if (std::strcmp(v, "LEFT") == 0) return SDL_BUTTON_LEFT;
        if (std::strcmp(v, "MIDDLE") == 0) return SDL_BUTTON_MIDDLE;
        if (std::strcmp(v, "RIGHT") == 0) return SDL_BUTTON_RIGHT;
        return unsigned(integer(b, "button"));
    }

    void readAttachment(const XMLElement* ch, Control* control)
    {
        const int n = channelNumber(ch, path);
        Channel* channel = ics.getChannel(n);
        if (!channel) return;
        const char* dir = ch->Attribute("direction");
        ChannelDirection d;
        // An attachment without a known direction is skipped without a log line, as there is no
        // default for it, unlike the percentage below.
        if (dir && std::strcmp(dir, "DIRECT") == 0)
            d = DIRECT;
        else if (dir && std::strcmp(dir, "INVERSE") == 0)
            d = INVERSE;
        else
            return;
        float percentage = 1.f;
        // The range test is negated so that NaN fails it too. Unreadable or outside values mean
        // full strength: 0.25 stays, while 50 becomes 1.
        if (ch->QueryFloatAttribute("percentage", &percentage) != tinyxml2::XML_SUCCESS ||
            !(percentage >= 0.f && percentage <= 1.f))
            percentage = 1.f;
        control->attachToChannel(channel, d, percentage);
    }

    InputControlSystem& ics;
    const std::string& path;
};
} // namespace

void loadControllerFile(InputControlSystem& ics, const std::string& path)
{
    tinyxml2::XMLDocument doc;
    const tinyxml2::XMLError err = doc.LoadFile(path.c_str());
    // A file that does not exist yet is a normal state, so it gets its own message instead of a
    // read error.
    if (err == tinyxml2::XML_ERROR_FILE_NOT_FOUND)
    {
        LogO("Input: no controller file " + path + " yet, default bindings are used");
        return;
    }
    if (err != tinyxml2::XML_SUCCESS)
    {
        LogO("Input: cannot read controller file " + path + ": " + doc.ErrorStr());
        return;
    }
    const XMLElement* root = doc.FirstChildElement();
    if (!root || std::strcmp(root->Name(), "Controller") != 0)
    {
        LogO("Input: " + path + " is no controller file (its root is not \"Controller\")");
        return;
    }
    Reader(ics, path).read(root);
}
} // namespace ICS

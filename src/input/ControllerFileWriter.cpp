/*
 * Turns the state of an input control system into an XML document and replaces the controller file
 * with it. The whole document is built and printed in memory before the disk is touched, then
 * written to a temporary file that is renamed over the old one. Attribute names, direction words
 * and "MAX" have to match what the reader compares against. Disk errors are logged with their
 * errno text and end in a false result.
 */
#include "ControllerFile.h"
#include "InputControlSystem.h"
#include "common/log/Log.h"
#include <tinyxml2.h>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <locale>
#include <sstream>
#include <unistd.h>

using tinyxml2::XMLDocument;
using tinyxml2::XMLElement;

namespace ICS
{
namespace
{
// The stream's default format: six significant digits, no trailing zeros.
std::string text(float v)
{
    std::ostringstream s;
    // Fixes the decimal point: under a global locale with a decimal comma, 0.5 would otherwise be
    // written as "0,5" and not read back as 0.5.
    s.imbue(std::locale::classic());
    s << v;
    return s.str();
}

// Must test for MAX_STEP before formatting, because the reader recognises an unbounded step by the
// word alone.
std::string stepText(float v)
{
    return v == MAX_STEP ? "MAX" : text(v);
}

const char* directionText(ChangeDirection d)
{
    // Whatever is not INCREASE is written as DECREASE, so pass only the entries of DIRECTIONS.
    return d == INCREASE ? "INCREASE" : "DECREASE";
}

// Sets the order within each kind of binder: the increasing one is written first.
const ChangeDirection DIRECTIONS[] = {INCREASE, DECREASE};

// Builds the element tree for one save. The elements belong to doc, so the root it returns is
// valid only as long as doc lives, and the caller still has to insert it.
class Writer
{
public:
    Writer(const InputControlSystem& ics, XMLDocument& doc) : ics(ics), doc(doc) {}

    XMLElement* controller()
    {
        XMLElement* root = doc.NewElement("Controller");
        for (int n = 0; n < ics.getChannelCount(); ++n) writeFilter(root, *ics.getChannel(n));
        XMLElement* global = root->InsertNewChildElement("Global");
        global->SetAttribute("oneAxisThrottleBrake", ics.isOneAxisThrottleBrake() ? "true" : "false");
        for (const auto& c : ics.getControls()) writeControl(root, *c);
        return root;
    }

private:
    void writeFilter(XMLElement* root, const Channel& channel)
    {
        const auto& intervals = channel.getIntervals();
        // Each channel holds the base interval from the start, so fewer than two entries means
        // there is no curve of its own to save. Three entries give a filter with two intervals.
        if (intervals.size() < 2) return;
        XMLElement* f = root->InsertNewChildElement("ChannelFilter");
        f->SetAttribute("number", channel.getNumber());
        for (const FilterInterval& i : intervals)
        {
            // Skips by comparing values, not by position, so an added stretch equal to the base
            // interval is left out as well.
            if (i == BASE_INTERVAL) continue;
            XMLElement* e = f->InsertNewChildElement("Interval");
            e->SetAttribute("type", "bezier");
            e->SetAttribute("step", text(i.step).c_str());
            e->SetAttribute("startX", text(i.startX).c_str());
            e->SetAttribute("startY", text(i.startY).c_str());
            e->SetAttribute("midX", text(i.midX).c_str());
            e->SetAttribute("midY", text(i.midY).c_str());
            e->SetAttribute("endX", text(i.endX).c_str());
            e->SetAttribute("endY", text(i.endY).c_str());
        }
    }

    void writeControl(XMLElement* root, const Control& c)
    {
        XMLElement* e = root->InsertNewChildElement("Control");
        e->SetAttribute("name", c.getName().c_str());
        e->SetAttribute("autoChangeDirectionOnLimitsAfterStop",
                        c.getAutoChangeDirectionOnLimitsAfterStop() ? "true" : "false");
        e->SetAttribute("autoReverseToInitialValue", c.getAutoReverse() ? "true" : "false");
        e->SetAttribute("initialValue", text(c.getInitialValue()).c_str());
        e->SetAttribute("stepSize", stepText(c.getStepSize()).c_str());
        e->SetAttribute("stepsPerSeconds", stepText(c.getStepsPerSecond()).c_str());
        // These two are written only when they differ from what the reader assumes for a missing
        // attribute: true for axisBindable, false for inverted. Changing a default there would
        // change the meaning of saved files.
        if (!c.isAxisBindable()) e->SetAttribute("axisBindable", "false");
        if (c.getInverted()) e->SetAttribute("inverted", "true");
        writeBinders(e, c);
        for (Channel* ch : c.getAttachedChannels())
        {
            // The control lists only which channels it drives; direction and percentage are kept
            // by the channel, so they are asked for there.
            const ChannelAttachment a = ch->getControlAttachment(&c);
            XMLElement* x = e->InsertNewChildElement("Channel");
            x->SetAttribute("number", ch->getNumber());
            x->SetAttribute("direction", a.direction == DIRECT ? "DIRECT" : "INVERSE");
            x->SetAttribute("percentage", text(a.percentage).c_str());
        }
    }

    XMLElement* binder(XMLElement* e, const char* name, ChangeDirection d)
    {
        XMLElement* b = e->InsertNewChildElement(name);
        b->SetAttribute("direction", directionText(d));
        return b;
    }

    void writeBinders(XMLElement* e, const Control& c)
    {
        for (ChangeDirection d : DIRECTIONS)
        {
            const int key = ics.getKeyBinding(&c, d);
            // An unbound direction produces no element, so a control without keys leaves no trace
            // here. The other kinds of binder follow the same pattern.
            if (key == UNASSIGNED_KEY) continue;
            XMLElement* b = e->InsertNewChildElement("KeyBinder");
            b->SetAttribute("key", InputControlSystem::keyName(key).c_str());
            b->SetAttribute("direction", directionText(d));
        }
        for (ChangeDirection d : DIRECTIONS)
        {
            const int axis = ics.getMouseAxisBinding(&c, d);
            if (axis == UNASSIGNED_AXIS) continue;
            XMLElement* b = e->InsertNewChildElement("MouseBinder");
            b->SetAttribute("axis", axis == MOUSE_AXIS_X ? "X" : axis == MOUSE_AXIS_Y ? "Y" : "Z");
            b->SetAttribute("direction", directionText(d));
        }
        for (ChangeDirection d : DIRECTIONS)
        {
            const unsigned button = ics.getMouseButtonBinding(&c, d);
            if (button == unsigned(UNASSIGNED_MOUSE_BUTTON)) continue;
            XMLElement* b = e->InsertNewChildElement("MouseButtonBinder");
            // The empty first slot lets the button number serve as index: 2 gives "MIDDLE". The
            // range test keeps 0 and numbers above 3 away from the array, so 5 is written as a
            // number.
            const char* names[] = {nullptr, "LEFT", "MIDDLE", "RIGHT"};
            if (button >= 1 && button <= 3)
                b->SetAttribute("button", names[button]);
            else
                b->SetAttribute("button", button);
            b->SetAttribute("direction", directionText(d));
        }
        // Joystick bindings are looked up per device, so each known id gets its own pass and its
        // elements carry that id as deviceId.
        for (int joystick : ics.getJoystickIds()) writeJoystickBinders(e, c, joystick);
    }

    void writeJoystickBinders(XMLElement* e, const Control& c, int joystick)
    {
        for (ChangeDirection d : DIRECTIONS)
        {
            const int axis = ics.getJoystickAxisBinding(&c, joystick, d);
            if (axis == UNASSIGNED_AXIS) continue;
            XMLElement* b = e->InsertNewChildElement("JoystickAxisBinder");
            b->SetAttribute("axis", axis);
            b->SetAttribute("direction", directionText(d));
            b->SetAttribute("deviceId", joystick);
        }
        for (ChangeDirection d : DIRECTIONS)
        {
            const int button = ics.getJoystickButtonBinding(&c, joystick, d);
            if (button == UNASSIGNED_AXIS) continue;
            XMLElement* b = e->InsertNewChildElement("JoystickButtonBinder");
            b->SetAttribute("button", button);
            b->SetAttribute("direction", directionText(d));
            b->SetAttribute("deviceId", joystick);
        }
        for (ChangeDirection d : DIRECTIONS)
        {
            const auto [pov, axis] = ics.getJoystickPOVBinding(&c, joystick, d);
            // The pair's axis has a meaning only when a POV is bound, so the number is tested
            // first.
            if (pov == UNASSIGNED_POV) continue;
            XMLElement* b = e->InsertNewChildElement("JoystickPOVBinder");
            b->SetAttribute("pov", pov);
            b->SetAttribute("direction", directionText(d));
            b->SetAttribute("deviceId", joystick);
            b->SetAttribute("axis", axis == EastWest ? "EastWest" : "NorthSouth");
        }
    }

    const InputControlSystem& ics;
    XMLDocument& doc;
};

// Reads errno, so a caller that cleans up after the failed call must put the old value back first.
// Returns false so that callers can return its result directly.
bool fail(const std::string& what, const std::string& path)
{
    LogO("Input: cannot save controller file " + path + ": " + what + " (" + std::strerror(errno) + ")");
    return false;
}

// Temporary file, flushed to disk, then renamed over the old one.
bool writeReplacing(const std::string& path, const char* data, size_t size)
{
    const std::string tmp = path + ".tmp";
    std::FILE* f = std::fopen(tmp.c_str(), "wb");
    if (!f) return fail("cannot create " + tmp, path);
    // The order matters: fflush hands the buffered bytes to the system and fsync then forces them
    // to disk. Renaming before that could leave an incomplete file under the final name after a
    // crash.
    bool ok = std::fwrite(data, 1, size, f) == size && std::fflush(f) == 0 && fsync(fileno(f)) == 0;
    // Saved at once, because fclose may overwrite errno.
    int err = errno;
    // The file is closed in any case, but a close error counts only if nothing failed earlier, so
    // the first cause is the one reported.
    if (std::fclose(f) != 0 && ok)
    {
        ok = false;
        err = errno;
    }
    if (!ok)
    {
        std::remove(tmp.c_str());
        errno = err;
        return fail("cannot write " + tmp, path);
    }
    // The old file stays intact until this call replaces it in one step. The temporary file sits
    // in the same directory because rename cannot cross file systems.
    if (std::rename(tmp.c_str(), path.c_str()) != 0)
    {
        const int renameErrno = errno;
        std::remove(tmp.c_str());
        errno = renameErrno;
        return fail("cannot rename " + tmp, path);
    }
    return true;
}
} // namespace

bool saveControllerFile(const InputControlSystem& ics, const std::string& path)
{
    // Without this check, an empty path would create a file named ".tmp" in the working directory
    // before the rename failed.
    if (path.empty())
    {
        LogO("Input: a controller file without a path is not saved");
        return false;
    }
    XMLDocument doc;
    doc.InsertEndChild(Writer(ics, doc).controller());
    tinyxml2::XMLPrinter printer; // indented, no declaration
    doc.Print(&printer);
    // CStrSize counts the terminating zero, which does not belong in the file.
    return writeReplacing(path, printer.CStr(), size_t(printer.CStrSize() - 1));
}
} // namespace ICS

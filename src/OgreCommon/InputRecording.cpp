/*
 * Turns a recording into JSON text and back, and cuts typed text into pieces that fit SDL's
 * events. The writer builds the text by hand in a fixed layout; the reader looks members up by
 * name, so their order in a file does not matter, and takes each only when its type fits.
 * BuildRecordingJson writes the frame count as it stands, so PrepareForSave has to run before it.
 */
#include "InputRecording.h"
#include <OgreException.h>
#include "common/JsonObject.h"
#include <algorithm>
#include <utility>
#include <cstdio>

void InputRecording::PrepareForSave(bool compress)
{
    // Without compress the ids stay, and since frames count from 0 the total is the last id plus
    // one: a last id of 10 gives 11. With no records the count is left alone.
    if (compress)
    {
        uint32_t id = 2;
        for (FrameRecord& r : records) r.frameId = id++;
        // Three records get ids 2, 3 and 4 and a count of 6: frames 0 and 1 are quiet before them
        // and frame 5 after.
        frameCount = uint32_t(records.size()) + 3;
    }
    else if (!records.empty())
        frameCount = records.back().frameId + 1;
}

namespace
{
// Formats into 128 bytes, and longer output is cut to 127 characters. Use it for numbers and short
// fixed words only; text of unknown length goes through AppendQuoted or straight into the string.
template <class... Args> void Append(std::string& out, const char* format, Args... args)
{
    char buf[128];
    const int n = std::snprintf(buf, sizeof buf, format, args...);
    // snprintf returns the length the full text would have had, which can exceed the buffer, or a
    // negative number on failure, when nothing is added.
    if (n > 0) out.append(buf, size_t(n) < sizeof buf ? size_t(n) : sizeof buf - 1);
}

void AppendFloats(std::string& out, const char* key, const float* v, int count)
{
    out += "\n\t\t\t\"";
    out += key;
    out += "\" : [";
    // "%f" always writes a decimal point, so 1 becomes 1.000000. ReadFloats depends on that, as it
    // refuses integers.
    for (int i = 0; i < count; ++i) Append(out, i ? ", %f" : "%f", double(v[i]));
    out += "],";
}

void AppendQuoted(std::string& out, const std::string& text)
{
    out += '"';
    for (char c : text)
    {
        if (static_cast<unsigned char>(c) < 0x20)
        {
            Append(out, "\\u%04x", unsigned(static_cast<unsigned char>(c)));
            continue;
        }
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    out += '"';
}
}  // namespace

void WriteFrameJson(std::string& out, const FrameRecord& f)
{
    Append(out, "\n\t\t\t\"frame_id\" : %u,", f.frameId);
    AppendFloats(out, "camera_pos", f.cameraPos, 3);
    AppendFloats(out, "camera_rot", f.cameraRot, 4);
    // Empty lists are left out here and below; the reader then keeps its empty defaults, so
    // nothing is lost.
    if (!f.keyStrokes.empty())
    {
        out += "\n\t\t\t\"key_strokes\" :\n\t\t\t[";
        for (size_t i = 0; i < f.keyStrokes.size(); ++i)
        {
            const KeyRecord& k = f.keyStrokes[i];
            Append(out, "\n\t\t\t\t{ \"key_code\" : %i, \"scan_code\" : %i, \"released\" : %s }", k.keyCode,
                   int(k.scanCode), k.released ? "true" : "false");
            if (i + 1 < f.keyStrokes.size()) out += ',';
        }
        out += "\n\t\t\t],";
    }
    if (!f.text.empty())
    {
        out += "\n\t\t\t\"text\" : ";
        AppendQuoted(out, f.text);
        out += ',';
    }
    if (!f.mouseMoves.empty())
    {
        out += "\n\t\t\t\"mouse_moves\" : [";
        for (size_t i = 0; i < f.mouseMoves.size(); ++i)
        {
            const MouseMoveRecord& m = f.mouseMoves[i];
            Append(out, "%s{ \"x\" : %i, \"y\" : %i, \"dx\" : %i, \"dy\" : %i }", i ? ", " : "", m.x, m.y, m.dx,
                   m.dy);
        }
        out += "],";
    }
    if (!f.mouseButtons.empty())
    {
        out += "\n\t\t\t\"mouse_buttons\" : [";
        for (size_t i = 0; i < f.mouseButtons.size(); ++i)
        {
            const MouseRecord& m = f.mouseButtons[i];
            Append(out, "%s{ \"x\" : %i, \"y\" : %i, \"button\" : %i, \"released\" : %s }", i ? ", " : "", m.x, m.y,
                   m.button, m.released ? "true" : "false");
        }
        out += "],";
    }
    // The field has three states: -1 writes no member at all, 0 writes false and 1 writes true.
    if (f.joystickPlug >= 0) Append(out, "\n\t\t\t\"joystick_plug\" : %s,", f.joystickPlug ? "true" : "false");
    if (!f.joystickAxes.empty())
    {
        out += "\n\t\t\t\"joystick_axes\" : [";
        for (size_t i = 0; i < f.joystickAxes.size(); ++i)
            Append(out, i ? ", { \"axis\" : %i, \"value\" : %i }" : "{ \"axis\" : %i, \"value\" : %i }",
                   f.joystickAxes[i].axis, f.joystickAxes[i].value);
        out += "],";
    }
    if (!f.targets.empty())
    {
        out += "\n\t\t\t\"targets\" : [";
        for (size_t i = 0; i < f.targets.size(); ++i)
        {
            if (i) out += ", ";
            AppendQuoted(out, f.targets[i]);
        }
        out += "\n\t\t\t],";
    }
    // This member is written for every frame and has no comma after it, which is why all the
    // optional parts above can end with one.
    out += "\n\t\t\t\"screenshot_render_window\" : ";
    out += f.screenshotRenderWindow ? "true" : "false";
}

// Takes up to 31 bytes at a time and steps back when the cut would fall inside a character. For 30
// ASCII letters and a two-byte character the first cut, at 31, hits the continuation byte, so it
// moves to 30 and the pieces are 30 and 2 bytes long. Empty text gives no pieces.
std::vector<std::string> TextInputPieces(const std::string& text)
{
    constexpr size_t Most = 31; // SDL's text event holds 32 bytes with the terminating zero
    std::vector<std::string> pieces;
    size_t at = 0;
    while (at < text.size())
    {
        size_t end = std::min(text.size(), at + Most);
        // back to the start of a character: continuation bytes are 10xxxxxx
        while (end < text.size() && end > at && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
        // Only malformed text gets here, with continuation bytes all the way back. Without this
        // cut the piece would be empty and the loop would never advance.
        if (end == at) end = std::min(text.size(), at + Most); // no character start: cut anyway
        pieces.push_back(text.substr(at, end - at));
        at = end;
    }
    return pieces;
}

std::string BuildRecordingJson(const InputRecording& rec, double fixedTimeStep)
{
    std::string out = "{";
    // fixedTimeStep must be above zero, as an infinite rate can't be written as JSON. The trip
    // through float rounds away noise: a step of 1/60 is written as 60.000000.
    Append(out, "\n\t\"framerate\" : %f,", double(float(1.0 / fixedTimeStep)));
    Append(out, "\n\t\"num_frames\" : %u", rec.frameCount);
    // Both optional members are written only when they differ from the defaults that the reader
    // starts with.
    if (rec.realTime) out += ",\n\t\"real_time\" : true";
    if (rec.holdAt > 0) Append(out, ",\n\t\"hold_at\" : %u", rec.holdAt);
    if (rec.records.empty())
    {
        out += "\n}";
        return out;
    }
    out += ",\n\t\"frame_activity\" :\n\t[";
    for (size_t i = 0; i < rec.records.size(); ++i)
    {
        out += "\n\t\t{";
        WriteFrameJson(out, rec.records[i]);
        out += "\n\t\t}";
        if (i + 1 < rec.records.size()) out += ',';
    }
    out += "\n\t]\n}";
    return out;
}

namespace
{
using Value = rapidjson::Value;

// Exactly `count` floating-point numbers, else the target stays as it was.
void ReadFloats(const Value& obj, const char* key, float* target, unsigned count)
{
    auto it = obj.FindMember(key);
    if (it == obj.MemberEnd() || !it->value.IsArray() || it->value.Size() != count) return;
    // All elements are checked before any is copied, so a bad one can't leave the target half
    // changed. An integer counts as bad: [1, 0.0, 0.0] is refused as a whole.
    for (const Value& v : it->value.GetArray())
        if (!v.IsDouble()) return;
    for (unsigned i = 0; i < count; ++i) target[i] = float(it->value[i].GetDouble());
}

KeyRecord ReadKey(const Value& obj)
{
    KeyRecord k;
    auto it = obj.FindMember("key_code");
    if (it != obj.MemberEnd() && it->value.IsInt()) k.keyCode = it->value.GetInt();
    it = obj.FindMember("scan_code");
    // Keeps the low 16 bits, so 0x10004 is stored as 4; a negative number is not a Uint and leaves
    // 0.
    if (it != obj.MemberEnd() && it->value.IsUint()) k.scanCode = uint16_t(it->value.GetUint() & 0xFFFFu);
    it = obj.FindMember("released");
    if (it != obj.MemberEnd() && it->value.IsBool()) k.released = it->value.GetBool();
    return k;
}

FrameRecord ReadFrame(const Value& obj)
{
    // A frame without a usable frame_id stays at frame 0.
    FrameRecord f(0);
    auto it = obj.FindMember("frame_id");
    if (it != obj.MemberEnd() && it->value.IsUint()) f.frameId = it->value.GetUint();
    ReadFloats(obj, "camera_pos", f.cameraPos, 3);
    ReadFloats(obj, "camera_rot", f.cameraRot, 4);
    it = obj.FindMember("key_strokes");
    if (it != obj.MemberEnd() && it->value.IsArray())
        for (const Value& k : it->value.GetArray())
            if (k.IsObject()) f.keyStrokes.push_back(ReadKey(k));
    it = obj.FindMember("text");
    // The length is passed along so that text holding a zero character is not cut short there.
    if (it != obj.MemberEnd() && it->value.IsString()) f.text.assign(it->value.GetString(), it->value.GetStringLength());
    it = obj.FindMember("mouse_moves");
    if (it != obj.MemberEnd() && it->value.IsArray())
        for (const Value& m : it->value.GetArray())
        {
            if (!m.IsObject()) continue;
            MouseMoveRecord r;
            // Pairs each key with the field it fills; a missing or non-integer member leaves that
            // field at 0, and the move is still recorded.
            for (auto [key, out] : {std::pair<const char*, int*>{"x", &r.x}, {"y", &r.y}, {"dx", &r.dx}, {"dy", &r.dy}})
            {
                auto k = m.FindMember(key);
                if (k != m.MemberEnd() && k->value.IsInt()) *out = k->value.GetInt();
            }
            f.mouseMoves.push_back(r);
        }
    it = obj.FindMember("mouse_buttons");
    if (it != obj.MemberEnd() && it->value.IsArray())
        for (const Value& m : it->value.GetArray())
        {
            if (!m.IsObject()) continue;
            MouseRecord r;
            auto geti = [&](const char* key, int& out) {
                auto k = m.FindMember(key);
                if (k != m.MemberEnd() && k->value.IsInt()) out = k->value.GetInt();
            };
            geti("x", r.x), geti("y", r.y), geti("button", r.button);
            // Keeps the button within SDL's numbers 1 to 5: 0 becomes 1 and 9 becomes 5.
            r.button = std::clamp(r.button, 1, 5);
            auto rel = m.FindMember("released");
            if (rel != m.MemberEnd() && rel->value.IsBool()) r.released = rel->value.GetBool();
            f.mouseButtons.push_back(r);
        }
    it = obj.FindMember("joystick_plug");
    // Absent or not a boolean leaves -1, which means no plug event in this frame.
    if (it != obj.MemberEnd() && it->value.IsBool()) f.joystickPlug = it->value.GetBool() ? 1 : 0;
    // An entry counts only when both its numbers are integers, since half a position has no use.
    // Values are clamped to the axis range, so 40000 becomes 32767.
    it = obj.FindMember("joystick_axes");
    if (it != obj.MemberEnd() && it->value.IsArray())
        for (const Value& a : it->value.GetArray())
            if (a.IsObject() && a.HasMember("axis") && a["axis"].IsInt() && a.HasMember("value") && a["value"].IsInt())
                f.joystickAxes.push_back({a["axis"].GetInt(), std::clamp(a["value"].GetInt(), -32768, 32767)});
    it = obj.FindMember("targets");
    if (it != obj.MemberEnd() && it->value.IsArray())
        for (const Value& t : it->value.GetArray())
            if (t.IsString()) f.targets.emplace_back(t.GetString(), t.GetStringLength());
    it = obj.FindMember("screenshot_render_window");
    if (it != obj.MemberEnd() && it->value.IsBool()) f.screenshotRenderWindow = it->value.GetBool();
    return f;
}
}  // namespace

InputRecording ParseRecordingJson(const std::string& text, const std::string& path)
{
    InputRecording rec;
    // no object at the top (a scalar, a list): nothing recorded
    const size_t first = text.find_first_not_of(" \t\r\n");
    // Text such as [] or 5 gives a default recording without an error. Empty or blank text does
    // not return here but goes on to the parser.
    if (first != std::string::npos && text[first] != '{') return rec;
    rapidjson::Document doc;
    std::string why;
    size_t at = 0;
    if (!vl::ParseJsonObject(doc, text, why, &at))
        OGRE_EXCEPT(Ogre::Exception::ERR_INVALIDPARAMS,
                    "Invalid JSON string in file " + path + " at line " + std::to_string(at) + " Reason: " + why,
                    "UnitTest::loadFromJson");
    auto it = doc.FindMember("framerate");
    if (it != doc.MemberEnd() && it->value.IsDouble())
    {
        const double rate = it->value.GetDouble();
        // A rate of 30.0 gives 1/30 s per frame. A rate written as an integer is not a double, so
        // it never gets here and the default of 1/60 s stays.
        rec.frameTime = 1.0 / (rate > 0.0 ? rate : 60.0); // 0 (or nonsense) plays at 60
    }
    it = doc.FindMember("num_frames");
    if (it != doc.MemberEnd() && it->value.IsUint()) rec.frameCount = it->value.GetUint();
    it = doc.FindMember("real_time");
    rec.realTime = it != doc.MemberEnd() && it->value.IsBool() && it->value.GetBool();
    it = doc.FindMember("hold_at");
    if (it != doc.MemberEnd() && it->value.IsUint()) rec.holdAt = it->value.GetUint();
    it = doc.FindMember("frame_activity");
    if (it != doc.MemberEnd() && it->value.IsArray())
    {
        // The size is an upper bound, as entries that are not objects are skipped. Records keep
        // the order of the file and are not sorted by id.
        rec.records.reserve(it->value.Size());
        for (const Value& f : it->value.GetArray())
            if (f.IsObject()) rec.records.push_back(ReadFrame(f));
    }
    return rec;
}

/*
 * Checks the JSON form of an input recording in both directions. Most tests fill FrameRecord
 * entries, turn them into text with BuildRecordingJson and parse that text again; others feed
 * handwritten JSON to see what the reader does with odd values. PrepareForSave comes before
 * writing when frame ids or the frame count must be derived from the records; tests that skip it
 * set frameCount by hand. The reader is strict about syntax, where it throws, but lenient about
 * content, where a value of the wrong type leaves the default or drops the entry.
 */
#include "OgreCommon/InputRecording.h"
#include <OgreException.h>
#include <gtest/gtest.h>

namespace
{
// The second argument is only a label for error messages; the bad JSON test expects to find it
// there.
InputRecording Parse(const std::string& text) { return ParseRecordingJson(text, "test.json"); }
}  // namespace

TEST(InputRecording, WritesTheExactLayout)
{
    InputRecording rec;
    FrameRecord a(0);
    a.cameraPos[0] = 1.5f;
    a.keyStrokes.push_back({13, 40, false});
    a.keyStrokes.push_back({13, 40, true});
    FrameRecord b(3);
    b.cameraRot[0] = 0.5f;
    b.targets = {"PrvView", "Hud\"x"};
    b.screenshotRenderWindow = true;
    rec.records = {a, b};
    // Sets frameCount from the last record, 3 + 1 = 4, which is the num_frames expected below.
    rec.PrepareForSave(false);

    // Compared byte for byte, so any change to tabs, key order or number format fails here. Empty
    // lists are left out: frame 0 has no targets key and frame 3 has no key_strokes. The untouched
    // camera_rot of frame 0 shows the default rotation 1, 0, 0, 0. The bracket closing targets
    // stands on its own line, unlike those of the camera arrays.
    const std::string expected = "{\n"
                                 "\t\"framerate\" : 60.000000,\n"
                                 "\t\"num_frames\" : 4,\n"
                                 "\t\"frame_activity\" :\n"
                                 "\t[\n"
                                 "\t\t{\n"
                                 "\t\t\t\"frame_id\" : 0,\n"
                                 "\t\t\t\"camera_pos\" : [1.500000, 0.000000, 0.000000],\n"
                                 "\t\t\t\"camera_rot\" : [1.000000, 0.000000, 0.000000, 0.000000],\n"
                                 "\t\t\t\"key_strokes\" :\n"
                                 "\t\t\t[\n"
                                 "\t\t\t\t{ \"key_code\" : 13, \"scan_code\" : 40, \"released\" : false },\n"
                                 "\t\t\t\t{ \"key_code\" : 13, \"scan_code\" : 40, \"released\" : true }\n"
                                 "\t\t\t],\n"
                                 "\t\t\t\"screenshot_render_window\" : false\n"
                                 "\t\t},\n"
                                 "\t\t{\n"
                                 "\t\t\t\"frame_id\" : 3,\n"
                                 "\t\t\t\"camera_pos\" : [0.000000, 0.000000, 0.000000],\n"
                                 "\t\t\t\"camera_rot\" : [0.500000, 0.000000, 0.000000, 0.000000],\n"
                                 "\t\t\t\"targets\" : [\"PrvView\", \"Hud\\\"x\"\n"
                                 "\t\t\t],\n"
                                 "\t\t\t\"screenshot_render_window\" : true\n"
                                 "\t\t}\n"
                                 "\t]\n"
                                 "}";
    EXPECT_EQ(BuildRecordingJson(rec, 1.0 / 60.0), expected);

    // What it wrote reads back as it was.
    const InputRecording back = Parse(expected);
    ASSERT_EQ(back.records.size(), 2u);
    EXPECT_EQ(back.frameCount, 4u);
    EXPECT_DOUBLE_EQ(back.frameTime, 1.0 / 60.0);
    EXPECT_EQ(back.records[0].keyStrokes.size(), 2u);
    EXPECT_TRUE(back.records[0].keyStrokes[1].released);
    EXPECT_FLOAT_EQ(back.records[0].cameraPos[0], 1.5f);
    EXPECT_EQ(back.records[1].frameId, 3u);
    EXPECT_EQ(back.records[1].targets, b.targets);
    EXPECT_TRUE(back.records[1].screenshotRenderWindow);
}

TEST(InputRecording, EmptyRecordingHasOnlyRateAndCount)
{
    InputRecording rec;
    // With no records there is no last id to count from, so PrepareForSave must leave this value
    // alone.
    rec.frameCount = 7;
    rec.PrepareForSave(false);
    const std::string text = BuildRecordingJson(rec, 1.0 / 30.0);
    EXPECT_EQ(text, "{\n\t\"framerate\" : 30.000000,\n\t\"num_frames\" : 7\n}");
    const InputRecording back = Parse(text);
    EXPECT_EQ(back.frameCount, 7u);
    EXPECT_TRUE(back.records.empty());
}

TEST(InputRecording, CompressRenumbersFromTwo)
{
    InputRecording rec;
    rec.records = {FrameRecord(10), FrameRecord(50), FrameRecord(51)};
    // Copied before the first PrepareForSave, which changes the records in place, so both modes
    // start from ids 10, 50 and 51.
    InputRecording plain = rec;

    rec.PrepareForSave(true);
    EXPECT_EQ(rec.records[0].frameId, 2u);
    EXPECT_EQ(rec.records[1].frameId, 3u);
    EXPECT_EQ(rec.records[2].frameId, 4u);
    // Compressing closes the gaps between ids and counts two past the last one, 4 + 2 = 6. The
    // plain mode below keeps the ids and counts one past the last, 51 + 1 = 52.
    EXPECT_EQ(rec.frameCount, 6u);

    plain.PrepareForSave(false);
    EXPECT_EQ(plain.records[2].frameId, 51u);
    EXPECT_EQ(plain.frameCount, 52u);
}

TEST(InputRecording, FramerateNeedsADecimalPoint)
{
    // The rate is inverted into a frame time, so 30.0 gives 1/30. An exponent also makes a JSON
    // number floating point, which is why 3e1 passes and 30 does not. Zero, negative and quoted
    // rates fall back to 1/60, which also avoids a division by zero.
    struct Case
    {
        const char* json;
        double frameTime;
    } cases[] = {
        {R"({"framerate": 30})", 1.0 / 60.0},  // an integer is not taken
        {R"({"framerate": 30.0})", 1.0 / 30.0},
        {R"({"framerate": 3e1})", 1.0 / 30.0},
        {R"({"framerate": 0.0})", 1.0 / 60.0},
        {R"({"framerate": -5.0})", 1.0 / 60.0},
        {R"({"framerate": "30.0"})", 1.0 / 60.0},
    };
    for (const Case& c : cases) EXPECT_DOUBLE_EQ(Parse(c.json).frameTime, c.frameTime) << c.json;
}

TEST(InputRecording, WrongTypesKeepDefaults)
{
    // One document holds many mistakes at once, to show that a bad member affects neither its
    // neighbours nor the rest of the file.
    const InputRecording rec = Parse(R"({
        "num_frames": -3, "unknown": [1, 2],
        "frame_activity": [
            {"frame_id": 4, "camera_pos": [1.0, 2.0], "camera_rot": [0.5, 0.5, 0.5, 1],
             "key_strokes": [{"key_code": -7, "scan_code": 65540, "released": 1}, 5],
             "targets": ["a", 3, "b"], "screenshot_render_window": "yes"},
            "not an object",
            {"camera_pos": [1.0, 2.0, 3.0], "frame_id": 1.0}
        ]})");
    EXPECT_EQ(rec.frameCount, 0u);
    // Three array entries give two records, because the bare string is skipped without leaving an
    // empty record in its place.
    ASSERT_EQ(rec.records.size(), 2u);
    const FrameRecord& a = rec.records[0];
    EXPECT_EQ(a.frameId, 4u);
    // Arrays are taken whole or not at all: the first element is a valid 1.0, yet the position
    // stays at its default.
    EXPECT_EQ(a.cameraPos[0], 0.f) << "two elements";
    // The default 1 remains, not the 0.5 given, because the last of the four elements is written
    // without a decimal point.
    EXPECT_EQ(a.cameraRot[0], 1.f) << "an integer element";
    ASSERT_EQ(a.keyStrokes.size(), 1u);
    EXPECT_EQ(a.keyStrokes[0].keyCode, -7);
    // 65540 is 65536 + 4, so 4 is left. The negative key code above is kept as it is.
    EXPECT_EQ(a.keyStrokes[0].scanCode, 4u) << "low 16 bits";
    EXPECT_FALSE(a.keyStrokes[0].released);
    EXPECT_EQ(a.targets, (std::vector<std::string>{"a", "b"}));
    EXPECT_FALSE(a.screenshotRenderWindow);
    const FrameRecord& b = rec.records[1];
    // The id 1.0 is refused because it is not an integer, the reverse of the rule for framerate
    // and camera values. The record itself is kept, with id 0.
    EXPECT_EQ(b.frameId, 0u);
    EXPECT_EQ(b.cameraPos[2], 3.f);
}

TEST(InputRecording, BadJsonNamesFileOffsetAndReason)
{
    // In order: a trailing comma, text after the root value, a comment and an empty input. A
    // looser parser setting could let some of these through.
    for (const char* bad : {"{\"framerate\": 60.0,}", "{} x", "{\"a\": 1 // note\n}", ""})
    {
        try
        {
            Parse(bad);
            // Records the failure without leaving the loop, so the remaining inputs are still
            // tried.
            ADD_FAILURE() << "accepted: " << bad;
        }
        catch (const Ogre::InvalidParametersException& e)
        {
            // Searching backwards from position 0 can only match at the very start, so a result of
            // 0 means the description begins with this text.
            EXPECT_EQ(e.getDescription().rfind("Invalid JSON string in file test.json at line ", 0), 0u)
                << e.getDescription();
            EXPECT_NE(e.getDescription().find(" Reason: "), std::string::npos);
            EXPECT_EQ(e.getSource(), "UnitTest::loadFromJson");
        }
    }
    EXPECT_NO_THROW(Parse("{}  \n\t"));  // whitespace after the root is fine
}

TEST(InputRecording, JoystickPlugAndAxesRoundTrip)
{
    InputRecording rec;
    rec.frameCount = 9;
    rec.records.emplace_back(3);
    // The plug state has three values: 1 and 0 are the two states that are written, and -1 means
    // the frame says nothing about it. A plain bool could not tell the last two apart.
    rec.records.back().joystickPlug = 1;
    rec.records.emplace_back(5);
    rec.records.back().joystickAxes = {{0, -32768}, {2, 1200}};
    rec.records.emplace_back(7);
    rec.records.back().joystickPlug = 0;
    const InputRecording back = ParseRecordingJson(BuildRecordingJson(rec, 1.0 / 15.0), "x.json");
    ASSERT_EQ(back.records.size(), 3u);
    EXPECT_EQ(back.records[0].joystickPlug, 1);
    EXPECT_EQ(back.records[1].joystickPlug, -1) << "neither";
    ASSERT_EQ(back.records[1].joystickAxes.size(), 2u);
    EXPECT_EQ(back.records[1].joystickAxes[0].value, -32768);
    EXPECT_EQ(back.records[1].joystickAxes[1].axis, 2);
    EXPECT_EQ(back.records[2].joystickPlug, 0);

    // Out of range values are held to the axis range; entries without both numbers are dropped.
    const InputRecording odd = Parse(R"({"frame_activity": [{"frame_id": 1, "joystick_plug": 1,
        "joystick_axes": [{"axis": 1, "value": 99999}, {"axis": 1}, {"value": 3}]}]})");
    // The plug value 1 is an integer, so it is ignored and the state stays -1, while the axes of
    // the same frame are still read.
    ASSERT_EQ(odd.records.size(), 1u);
    EXPECT_EQ(odd.records[0].joystickPlug, -1) << "not a bool";
    ASSERT_EQ(odd.records[0].joystickAxes.size(), 1u);
    EXPECT_EQ(odd.records[0].joystickAxes[0].value, 32767);
}

// Mouse buttons come back as written; a button beyond SDL's five is brought into range.
TEST(InputRecording, MouseButtonsRoundTrip)
{
    InputRecording rec;
    FrameRecord f(4);
    // The members are x, y, button and released. The two entries differ in each of them, so a
    // mix-up of members or of order would show.
    f.mouseButtons.push_back({320, 180, 1, false});
    f.mouseButtons.push_back({10, 20, 3, true});
    rec.records.push_back(f);
    rec.frameCount = 6;
    const InputRecording back = Parse(BuildRecordingJson(rec, 1.0 / 15.0));
    ASSERT_EQ(back.records.size(), 1u);
    ASSERT_EQ(back.records[0].mouseButtons.size(), 2u);
    const MouseRecord& a = back.records[0].mouseButtons[0];
    const MouseRecord& b = back.records[0].mouseButtons[1];
    EXPECT_EQ(a.x, 320);
    EXPECT_EQ(a.y, 180);
    EXPECT_EQ(a.button, 1);
    EXPECT_FALSE(a.released);
    EXPECT_EQ(b.button, 3);
    EXPECT_TRUE(b.released);
    const InputRecording odd =
        Parse(R"({"frame_activity":[{"frame_id":2,"mouse_buttons":[{"x":1,"y":2,"button":99},7]}]})");
    // The bare 7 is dropped, while the object without a released member is kept.
    ASSERT_EQ(odd.records[0].mouseButtons.size(), 1u);
    EXPECT_EQ(odd.records[0].mouseButtons[0].button, 5);
}

// Mouse moves come back as written, in order; members that are no numbers stay 0.
TEST(InputRecording, MouseMovesRoundTrip)
{
    InputRecording rec;
    FrameRecord f(3);
    // The members are x, y, dx and dy. The negative dx checks that the sign survives.
    f.mouseMoves.push_back({300, 170, -4, 2});
    f.mouseMoves.push_back({302, 171, 2, 1});
    rec.records.push_back(f);
    rec.frameCount = 5;
    const InputRecording back = Parse(BuildRecordingJson(rec, 1.0 / 15.0));
    ASSERT_EQ(back.records.size(), 1u);
    ASSERT_EQ(back.records[0].mouseMoves.size(), 2u);
    const MouseMoveRecord& a = back.records[0].mouseMoves[0];
    EXPECT_EQ(a.x, 300);
    EXPECT_EQ(a.y, 170);
    EXPECT_EQ(a.dx, -4);
    EXPECT_EQ(a.dy, 2);
    EXPECT_EQ(back.records[0].mouseMoves[1].dx, 2);
    const InputRecording odd = Parse(R"({"frame_activity":[{"frame_id":2,"mouse_moves":[{"x":"a","dy":3},1]}]})");
    // Only the bare 1 is dropped. The object stays although its x is a string and y and dx are
    // absent, unlike a joystick axis entry, which needs both of its numbers.
    ASSERT_EQ(odd.records[0].mouseMoves.size(), 1u);
    EXPECT_EQ(odd.records[0].mouseMoves[0].x, 0);
    EXPECT_EQ(odd.records[0].mouseMoves[0].dy, 3);
}

TEST(InputRecording, RealTimeIsWrittenOnlyWhenSetAndReadsBack)
{
    InputRecording rec;
    rec.frameCount = 3;
    // The key is left out entirely when the flag is off, and reading a file without it gives false
    // again.
    EXPECT_EQ(BuildRecordingJson(rec, 1.0 / 20.0).find("real_time"), std::string::npos);
    EXPECT_FALSE(Parse(BuildRecordingJson(rec, 1.0 / 20.0)).realTime);
    rec.realTime = true;
    const std::string text = BuildRecordingJson(rec, 1.0 / 20.0);
    EXPECT_EQ(text, "{\n\t\"framerate\" : 20.000000,\n\t\"num_frames\" : 3,\n\t\"real_time\" : true\n}");
    EXPECT_TRUE(Parse(text).realTime);
    EXPECT_FALSE(Parse("{\"framerate\": 20.0, \"num_frames\": 3, \"real_time\": 1}").realTime) << "only a bool";
}

// The hold frame is written only when set, reads back, and takes only a count.
TEST(InputRecording, HoldFrameIsWrittenOnlyWhenSetAndReadsBack)
{
    InputRecording rec;
    rec.frameCount = 9;
    EXPECT_EQ(BuildRecordingJson(rec, 1.0 / 20.0).find("hold_at"), std::string::npos);
    rec.holdAt = 4;
    const std::string text = BuildRecordingJson(rec, 1.0 / 20.0);
    EXPECT_EQ(text, "{\n\t\"framerate\" : 20.000000,\n\t\"num_frames\" : 9,\n\t\"hold_at\" : 4\n}");
    EXPECT_EQ(Parse(text).holdAt, 4u);
    // Negative, fractional, quoted and boolean values all leave 0, while the rest of the document
    // still parses.
    for (const char* bad : {"-4", "4.5", "\"4\"", "true"})
        EXPECT_EQ(Parse(std::string("{\"num_frames\": 9, \"hold_at\": ") + bad + "}").holdAt, 0u) << bad;
}

// Typed text comes back byte for byte, quotes, control characters and all.
TEST(InputRecording, TypedTextRoundTrip)
{
    InputRecording rec;
    FrameRecord f(3);
    // Quotes, the backslash and control characters need escaping in JSON. The last two bytes are
    // one UTF-8 character, which must not come back as two.
    f.text = "Test1-Flat_\"best\"\\ \x01\n\xC3\xA9";
    rec.records.push_back(f);
    rec.frameCount = 5;
    const InputRecording back = Parse(BuildRecordingJson(rec, 1.0 / 15.0));
    ASSERT_EQ(back.records.size(), 1u);
    EXPECT_EQ(back.records[0].text, f.text);
    EXPECT_EQ(Parse(R"({"frame_activity":[{"frame_id":2,"text":7}]})").records[0].text, "") << "not a text";
    EXPECT_EQ(BuildRecordingJson(InputRecording{}, 1.0).find("text"), std::string::npos);
}

// SDL's text event holds 31 bytes: longer text goes in pieces, none splitting a character.
TEST(InputRecording, TextPiecesKeepCharactersWhole)
{
    const std::string e = "\xC3\xA9"; // two bytes
    // Sizes are in bytes. Thirty letters and the two-byte character make 32: a cut at 31 would
    // fall inside the character, so the first piece stops at 30. With 29 letters the character
    // ends exactly at 31 and only the b moves on. Bytes of 0x80 are all continuation bytes, so
    // there is no start to step back to, and the cut stays at 31, leaving 9. Empty text gives no
    // pieces, not one empty piece.
    struct Case
    {
        std::string text;
        std::vector<size_t> sizes;
    } cases[] = {
        {"", {}},
        {"fast", {4}},
        {std::string(31, 'a'), {31}},
        {std::string(32, 'a'), {31, 1}},
        {std::string(30, 'a') + e, {30, 2}},
        {std::string(29, 'a') + e + "b", {31, 1}},
        {std::string(40, '\x80'), {31, 9}}, // no character starts: cut at the size
    };
    for (const Case& c : cases)
    {
        const std::vector<std::string> pieces = TextInputPieces(c.text);
        std::vector<size_t> sizes;
        std::string joined;
        for (const std::string& p : pieces) sizes.push_back(p.size()), joined += p;
        EXPECT_EQ(sizes, c.sizes) << c.text.size();
        // Sizes alone would not notice bytes changed or swapped between pieces, so the joined text
        // must equal the input too.
        EXPECT_EQ(joined, c.text);
    }
}

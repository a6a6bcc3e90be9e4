/*
 * Checks the controller file in both directions: XML text is read into controls, binders, channels
 * and filter curves, and saving turns that state back into text. Most tests write a file into a
 * temporary folder, load it through a new InputControlSystem, then query the system or save and
 * compare the bytes. The others feed it missing, foreign or bad files, or make the save fail, and
 * check that the system stays usable and an existing file keeps its content.
 */
#include "../common/LogCapture.h"
#include "TempFolder.h"
#include "input/InputControlSystem.h"
#include <SDL_keycode.h>
#include <gtest/gtest.h>
#include <chrono>
#include <future>

using namespace ICS;

namespace
{
// Matches a part of a line, so tests do not depend on whatever else the log puts around the
// message.
bool logged(const LogCapture& log, const std::string& part)
{
    for (const std::string& l : log.lines)
        if (l.find(part) != std::string::npos) return true;
    return false;
}

// Laid out exactly as the writer does it, because one test compares the saved file with this text
// byte for byte. Element order, indentation and attribute order all count. The first control
// leaves out axisBindable and inverted, and the writer must leave them out as well; the second
// sets both away from those defaults.
const char* const FULL = R"(<Controller>
    <ChannelFilter number="1">
        <Interval type="bezier" step="0.1" startX="0" startY="0" midX="0.25" midY="0.1" endX="0.5" endY="0.5"/>
    </ChannelFilter>
    <Global oneAxisThrottleBrake="true"/>
    <Control name="0" autoChangeDirectionOnLimitsAfterStop="false" autoReverseToInitialValue="true" initialValue="0.5" stepSize="0.1" stepsPerSeconds="30">
        <KeyBinder key="Right" direction="INCREASE"/>
        <KeyBinder key="Left" direction="DECREASE"/>
        <MouseBinder axis="X" direction="INCREASE"/>
        <MouseButtonBinder button="LEFT" direction="INCREASE"/>
        <MouseButtonBinder button="8" direction="DECREASE"/>
        <JoystickAxisBinder axis="2" direction="INCREASE" deviceId="0"/>
        <JoystickButtonBinder button="5" direction="DECREASE" deviceId="0"/>
        <JoystickPOVBinder pov="0" direction="INCREASE" deviceId="0" axis="EastWest"/>
        <Channel number="1" direction="DIRECT" percentage="1"/>
        <Channel number="2" direction="INVERSE" percentage="0.25"/>
    </Control>
    <Control name="1" autoChangeDirectionOnLimitsAfterStop="true" autoReverseToInitialValue="false" initialValue="0" stepSize="MAX" stepsPerSeconds="MAX" axisBindable="false" inverted="true">
        <KeyBinder key="A" direction="INCREASE"/>
        <Channel number="3" direction="DIRECT" percentage="1"/>
    </Control>
</Controller>
)";

// Builds a system with 100 channels from the file and then registers joysticks 0 up to the given
// count. Registration matters for saving: binders of a device that was not added are left out of
// the written file.
std::unique_ptr<InputControlSystem> load(const std::string& path, int joysticks = 1)
{
    auto ics = std::make_unique<InputControlSystem>(path, nullptr, 100);
    for (int j = 0; j < joysticks; ++j) ics->addJoystick(j);
    return ics;
}
} // namespace

TEST(ControllerFile, AFullFileIsWrittenBackAsItWasRead)
{
    TempFolder dir;
    writeText(dir.file("input.xml"), FULL);
    auto ics = load(dir.file("input.xml"));
    // Saving without a path writes over the file that was loaded, so the comparison below reads
    // the new text.
    ASSERT_TRUE(ics->save());
    EXPECT_EQ(readText(dir.file("input.xml")), FULL);
    // The text goes to a temporary file beside the target first; none may be left after a
    // successful save.
    EXPECT_FALSE(std::filesystem::exists(dir.file("input.xml.tmp")));
}

TEST(ControllerFile, ReadingGivesTheControlsBindersAndCurves)
{
    TempFolder dir;
    writeText(dir.file("input.xml"), FULL);
    auto ics = load(dir.file("input.xml"));
    EXPECT_TRUE(ics->isOneAxisThrottleBrake());
    // Controls keep the order of the file, which is why they can be picked by index below.
    ASSERT_EQ(ics->getControls().size(), 2u);
    Control* steer = ics->getControls()[0].get();
    Control* button = ics->getControls()[1].get();
    EXPECT_EQ(steer->getName(), "0");
    EXPECT_EQ(ics->getKeyBinding(steer, INCREASE), SDLK_RIGHT);
    EXPECT_EQ(ics->getKeyBinding(steer, DECREASE), SDLK_LEFT);
    EXPECT_EQ(ics->getMouseAxisBinding(steer, INCREASE), MOUSE_AXIS_X);
    // The name LEFT and the number 8 are both valid button spellings; LEFT reads as SDL's button
    // 1.
    EXPECT_EQ(ics->getMouseButtonBinding(steer, INCREASE), 1u);
    EXPECT_EQ(ics->getMouseButtonBinding(steer, DECREASE), 8u);
    EXPECT_EQ(ics->getJoystickAxisBinding(steer, 0, INCREASE), 2);
    EXPECT_EQ(ics->getJoystickButtonBinding(steer, 0, DECREASE), 5);
    EXPECT_EQ(ics->getJoystickPOVBinding(steer, 0, INCREASE), std::make_pair(0, EastWest));
    EXPECT_EQ(ics->getChannel(2)->getControlAttachment(steer).direction, INVERSE);
    EXPECT_EQ(ics->getChannel(2)->getControlAttachment(steer).percentage, 0.25f);
    // The channel's straight default becomes two intervals once the bezier covers its first half.
    EXPECT_EQ(ics->getChannel(1)->getIntervals().size(), 2u);
    EXPECT_EQ(button->getStepSize(), MAX_STEP);
    EXPECT_TRUE(button->getAutoChangeDirectionOnLimitsAfterStop());
    EXPECT_FALSE(button->isAxisBindable());
    EXPECT_TRUE(button->getInverted());
    // The file's capital A is the name of the key, and it maps to SDL's lower-case key code.
    EXPECT_EQ(ics->getKeyBinding(button, INCREASE), SDLK_a);
    EXPECT_EQ(ics->getChannel(3)->getRawValue(), 0.f); // channels follow their controls at load
    // No control is attached to channel 4, so it keeps the value of a fresh channel, while channel
    // 3 took the 0 of its control.
    EXPECT_EQ(ics->getChannel(4)->getRawValue(), 0.5f);
}

TEST(ControllerFile, WritingNormalisesWhatTheReaderAccepts)
{
    // Pairs what the reader accepts with what the writer makes of it. Values out of range are
    // replaced (120 steps become 60, a percentage of 1.5 becomes 1), and words must match exactly,
    // so "inverse" in small letters attaches nothing. With two keys for one direction, C (99) wins
    // over X (120) because its code is lower, not because of its place in the file.
    struct Case
    {
        const char* what;
        // Has to close the start tag itself, since the test adds just the opening before it and
        // the end tag after it.
        const char* control; // children and attributes after the name
        // Ends in "/>" when no child survives, as the writer then uses the short form of the
        // element.
        const char* written; // the Control element as saved
    } cases[] = {
        {"speed capped at 60",
         R"(autoChangeDirectionOnLimitsAfterStop="false" autoReverseToInitialValue="true" initialValue="0" stepSize="0.1" stepsPerSeconds="120">)",
         R"(autoChangeDirectionOnLimitsAfterStop="false" autoReverseToInitialValue="true" initialValue="0" stepSize="0.1" stepsPerSeconds="60"/>)"},
        {"lower-case inverse attachment dropped",
         R"(autoChangeDirectionOnLimitsAfterStop="false" autoReverseToInitialValue="true" initialValue="0" stepSize="0.1" stepsPerSeconds="30"><Channel number="1" direction="inverse" percentage="1"/>)",
         R"(autoChangeDirectionOnLimitsAfterStop="false" autoReverseToInitialValue="true" initialValue="0" stepSize="0.1" stepsPerSeconds="30"/>)"},
        {"binder without direction not written",
         R"(autoChangeDirectionOnLimitsAfterStop="false" autoReverseToInitialValue="true" initialValue="0" stepSize="0.1" stepsPerSeconds="30"><KeyBinder key="B" direction="UP"/>)",
         R"(autoChangeDirectionOnLimitsAfterStop="false" autoReverseToInitialValue="true" initialValue="0" stepSize="0.1" stepsPerSeconds="30"/>)"},
        {"unregistered joystick not written",
         R"(autoChangeDirectionOnLimitsAfterStop="false" autoReverseToInitialValue="true" initialValue="0" stepSize="0.1" stepsPerSeconds="30"><JoystickAxisBinder axis="1" direction="INCREASE" deviceId="3"/>)",
         R"(autoChangeDirectionOnLimitsAfterStop="false" autoReverseToInitialValue="true" initialValue="0" stepSize="0.1" stepsPerSeconds="30"/>)"},
        {"lower key code of one direction kept",
         R"(autoChangeDirectionOnLimitsAfterStop="false" autoReverseToInitialValue="true" initialValue="0" stepSize="0.1" stepsPerSeconds="30"><KeyBinder key="X" direction="INCREASE"/><KeyBinder key="C" direction="INCREASE"/>)",
         R"(autoChangeDirectionOnLimitsAfterStop="false" autoReverseToInitialValue="true" initialValue="0" stepSize="0.1" stepsPerSeconds="30">
        <KeyBinder key="C" direction="INCREASE"/>
    </Control>)"},
        {"bad percentage becomes 1",
         R"(autoChangeDirectionOnLimitsAfterStop="false" autoReverseToInitialValue="true" initialValue="0" stepSize="0.1" stepsPerSeconds="30"><Channel number="1" direction="DIRECT" percentage="1.5"/>)",
         R"(autoChangeDirectionOnLimitsAfterStop="false" autoReverseToInitialValue="true" initialValue="0" stepSize="0.1" stepsPerSeconds="30">
        <Channel number="1" direction="DIRECT" percentage="1"/>
    </Control>)"},
    };
    for (const Case& c : cases)
    {
        // A new folder for each case keeps one case's file from being read by the next.
        TempFolder dir;
        const std::string path = dir.file("input_p0.xml");
        writeText(path,
                  std::string("<Controller><Control name=\"n\" ") + c.control + "</Control></Controller>");
        load(path)->save();
        // The Global element is expected although the input has none: the writer puts it out even
        // at its default of false.
        const std::string expected =
            std::string("<Controller>\n    <Global oneAxisThrottleBrake=\"false\"/>\n"
                        "    <Control name=\"n\" ") +
            c.written + "\n</Controller>\n";
        EXPECT_EQ(readText(path), expected) << c.what;
    }
}

TEST(ControllerFile, AttachmentsBeyondTheCountGrowTheChannels)
{
    TempFolder dir;
    writeText(dir.file("a.xml"), R"(<Controller><Control name="a" initialValue="0">
        <Channel number="120" direction="DIRECT"/></Control></Controller>)");
    auto ics = load(dir.file("a.xml"));
    // Channel numbers start at 0, so number 120 needs 121 channels, more than the 100 asked for in
    // load.
    EXPECT_EQ(ics->getChannelCount(), 121);
    EXPECT_EQ(ics->getChannel(120)->getAttachments().size(), 1u);
    // The file gives no percentage for this attachment; it defaults to 1.
    EXPECT_EQ(ics->getChannel(120)->getAttachments()[0].percentage, 1.f);
}

TEST(ControllerFile, MissingOrForeignFilesLeaveAnEmptySystem)
{
    // Covers a path with no file and files whose content cannot serve as a controller file. Each
    // must leave the 100 requested channels in their fresh state, with no controls.
    for (const char* name : {"no_such_file.xml", "not_controller.xml", "truncated.xml", "no_element.xml"})
    {
        InputControlSystem ics(fixture(name), nullptr, 100);
        EXPECT_EQ(ics.getChannelCount(), 100) << name;
        EXPECT_TRUE(ics.getControls().empty()) << name;
        EXPECT_EQ(ics.getChannel(5)->getValue(), 0.5f) << name;
    }
}

TEST(ControllerFile, BadValuesLoadWithoutHangOrCrash)
{
    LogCapture log;
    // Loading runs on another thread so that the test can put a time limit on it; an interval that
    // is sampled without end would otherwise show up merely as a stuck run.
    auto loading = std::async(std::launch::async, [] { return load(fixture("bad_values.xml")); });
    ASSERT_EQ(loading.wait_for(std::chrono::seconds(20)), std::future_status::ready) << "loading hangs";
    auto ics = loading.get();

    // Refused numbers are logged rather than dropped silently, and the rest of the file is still
    // read.
    EXPECT_TRUE(logged(log, "channel number 1000 is out of range"));
    EXPECT_TRUE(logged(log, "channel number -3 is out of range"));
    EXPECT_TRUE(logged(log, "channel 2 refuses a filter interval"));
    EXPECT_FALSE(ics->isOneAxisThrottleBrake());
    // The limit also bounds how far a file can grow the channel list: 0 to 999 makes 1000.
    EXPECT_EQ(ics->getChannelCount(), 1000);                  // 999 is the highest accepted number
    EXPECT_EQ(ics->getChannel(2)->getIntervals().size(), 2u); // only the zero-width interval is sampled
    EXPECT_EQ(ics->getChannel(0)->getIntervals().size(), 1u);
    ASSERT_EQ(ics->getControls().size(), 2u);

    // Numbers that cannot be used fall back to 0 here, while the rate is cut to its maximum of 60.
    Control* huge = ics->getControls()[0].get();
    EXPECT_EQ(huge->getInitialValue(), 0.f);
    EXPECT_EQ(huge->getStepSize(), 0.f);
    EXPECT_EQ(huge->getStepsPerSecond(), 60.f);
    // Both attachments survive with their percentage set to 1; the one for channel 3 is refused
    // altogether.
    ASSERT_EQ(huge->getAttachedChannels().size(), 2u); // channels 4 and 5
    EXPECT_EQ(ics->getChannel(4)->getControlAttachment(huge).percentage, 1.f);
    EXPECT_EQ(ics->getChannel(5)->getControlAttachment(huge).percentage, 1.f);
    EXPECT_TRUE(ics->getChannel(3)->getAttachments().empty());
    // Negative device and button numbers are kept as they were read, so a lookup must use the same
    // -1 to find them.
    EXPECT_EQ(ics->getJoystickButtonBinding(huge, -1, DECREASE), -5);

    Control* unnamed = ics->getControls()[1].get();
    // A control without a name is still loaded, under an empty name, and its attachment to channel
    // 999 works.
    EXPECT_EQ(unnamed->getName(), "");
    EXPECT_EQ(unnamed->getInitialValue(), 0.f);
    EXPECT_EQ(ics->getChannel(999)->getControlAttachment(unnamed).percentage, 1.f);

    TempFolder dir; // what was accepted saves and loads again
    ASSERT_TRUE(ics->save(dir.file("again.xml")));
    auto again = load(dir.file("again.xml"));
    EXPECT_EQ(again->getControls().size(), 2u);
    // Channel 999 is still attached after the round trip, so the count grows from 100 to 1000
    // again.
    EXPECT_EQ(again->getChannelCount(), 1000);
}

TEST(ControllerFile, AFailedSaveIsReportedAndKeepsTheOldFile)
{
    TempFolder dir;
    LogCapture log;
    // An empty path gives a system without controls, which is enough to try saving.
    InputControlSystem ics("", nullptr, 10);
    EXPECT_FALSE(ics.save(dir.file("missing/input.xml")));
    EXPECT_TRUE(logged(log, "cannot save controller file " + dir.file("missing/input.xml")));
    // Saving does not create missing folders.
    EXPECT_FALSE(std::filesystem::exists(dir.file("missing")));

    const std::string path = dir.file("input.xml");
    writeText(path, FULL);
    // A folder in the place of the temporary file makes the save fail before the old file is
    // touched, so its text must be unchanged.
    std::filesystem::create_directory(path + ".tmp"); // the temporary file cannot be made
    EXPECT_FALSE(ics.save(path));
    EXPECT_EQ(readText(path), FULL);
}

TEST(ControllerFile, SavingWithoutAPathKeepsTheStoredOne)
{
    TempFolder dir;
    InputControlSystem ics(dir.file("first.xml"), nullptr, 10);
    // Uses the path given to the constructor, though no file was there to load.
    ASSERT_TRUE(ics.save());
    EXPECT_TRUE(std::filesystem::exists(dir.file("first.xml")));
    ASSERT_TRUE(ics.save(dir.file("second.xml")));
    // A path passed to save becomes the stored one, so a later save without a path would go to
    // second.xml.
    EXPECT_EQ(ics.getFilePath(), dir.file("second.xml"));
}

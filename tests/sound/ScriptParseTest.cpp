/*
 * Feeds script text to the parser and checks the templates and log lines that come out. A template
 * is a name line, a line with an opening brace, start and sound lines, and a closing brace. The
 * tests cover the rules for layers and how the parser goes on after bad lines, stray braces,
 * repeated names and a missing end. No device is opened, so the files named in the scripts need
 * not exist.
 */
#include "SoundTestUtil.h"
#include "sound/SoundScript.h"
#include "sound/SoundScriptManager.h"
#include <OgreException.h>
#include <gtest/gtest.h>
#include <sstream>

using namespace vl;
using vltest::LogCapture;

namespace
{
// The text is parsed on construction, and log is declared first so that it catches the lines
// written meanwhile.
struct Parsed
{
    explicit Parsed(const std::string& text)
    {
        std::istringstream in(text);
        mgr.parseScript(in);
    }
    LogCapture log;
    SoundScriptManager mgr; // parsing needs no device
};
} // namespace

TEST(SoundScriptParse, EngineBlockGivesStartAndTwoLayers)
{
    Parsed p("// engine sounds\nengine\n{\nstart engine/start.wav\nsound 0.5 engine/low.wav\n"
             "sound 1.0 engine/high.wav\n}\n");
    SoundScript* t = p.mgr.getTemplate("engine");
    ASSERT_TRUE(t);
    EXPECT_TRUE(t->hasStart);
    EXPECT_EQ(t->startFile, "engine/start.wav");
    ASSERT_EQ(t->layerCount, 2);
    EXPECT_FLOAT_EQ(t->layerPitches[0], 0.5f);
    EXPECT_FLOAT_EQ(t->layerPitches[1], 1.0f);
    EXPECT_EQ(t->layerFiles[1], "engine/high.wav");
    EXPECT_TRUE(p.log.has("@  SoundScript: Parsed: 1 templates."));
}

// In "a" the pitch 0.8 comes after 1.0, so that line is refused and two layers stay. In "b" the
// first pitch is 0, which sets freePitch and lifts the rule, so 2 followed by 1 is accepted.
TEST(SoundScriptParse, LayerPitchesMustRiseUnlessFree)
{
    Parsed p("a\n{\nsound 0.5 x.wav\nsound 1.0 y.wav\nsound 0.8 z.wav\n}\n"
             "b\n{\nsound 0 x.wav\nsound 2 y.wav\nsound 1 z.wav\n}\n");
    EXPECT_EQ(p.mgr.getTemplate("a")->layerCount, 2);
    EXPECT_TRUE(p.log.has("@  Bad SoundScript attribute line: 'sound 0.8 z.wav"));
    EXPECT_EQ(p.mgr.getTemplate("b")->layerCount, 3);
    EXPECT_TRUE(p.mgr.getTemplate("b")->freePitch);
}

TEST(SoundScriptParse, BadLinesAreLoggedAndSkipped)
{
    const char* bad[] = {"sound 1.0", "start", "Start x.wav", "loop x.wav", "stop"};
    std::string text = "t\n{\n";
    // The tab and the trailing blanks are not part of the text quoted in the log, since lines are
    // trimmed first.
    for (auto* l : bad) text += std::string("\t") + l + "  \n";
    text += "sound 1 ok.wav\n}\n";
    Parsed p(text);
    for (auto* l : bad) EXPECT_TRUE(p.log.has(std::string("@  Bad SoundScript attribute line: '") + l)) << l;
    EXPECT_EQ(p.mgr.getTemplate("t")->layerCount, 1);
    EXPECT_FALSE(p.mgr.getTemplate("t")->hasStart);
}

// The line past the limit is logged twice, once for the limit and once as a bad line, and the
// twelve layers before it stay.
TEST(SoundScriptParse, ThirteenthLayerIsRefused)
{
    std::string text = "t\n{\n";
    for (int i = 1; i <= 13; ++i) text += "sound " + std::to_string(i) + " l.wav\n";
    Parsed p(text + "}\n");
    EXPECT_EQ(p.mgr.getTemplate("t")->layerCount, 12);
    EXPECT_TRUE(p.log.has("@  SoundScript: Reached MAX_SOUNDS_PER_SCRIPT limit (12)"));
    EXPECT_TRUE(p.log.has("@  Bad SoundScript attribute line: 'sound 13 l.wav"));
}

// The whole trimmed line is the name, brace included. Lines are then skipped up to one that holds
// only the opening brace, so ignored.wav never becomes a layer.
TEST(SoundScriptParse, NameWithBraceSkipsToNextBraceLine)
{
    Parsed p("  wind {\t\nsound 1 ignored.wav\n{\nsound 1 w.wav\n}\n");
    SoundScript* t = p.mgr.getTemplate("wind {");
    ASSERT_TRUE(t);
    EXPECT_EQ(t->layerCount, 1);
    EXPECT_EQ(t->layerFiles[0], "w.wav");
}

// The stray brace is read as a name, "next" is skipped while looking for the opening brace, and
// the block with a.wav goes to the template "}". The parser is back in step at "last".
TEST(SoundScriptParse, StrayCloseBraceSwallowsNextName)
{
    Parsed p("}\nnext\n{\nsound 1 a.wav\n}\nlast\n{\n}\n");
    EXPECT_TRUE(p.mgr.getTemplate("}"));
    EXPECT_FALSE(p.mgr.getTemplate("next"));
    EXPECT_TRUE(p.mgr.getTemplate("last"));
    EXPECT_EQ(p.mgr.getTemplate("}")->layerCount, 1);
    EXPECT_TRUE(p.log.has("@  SoundScript: Parsed: 2 templates."));
}

TEST(SoundScriptParse, SummaryCountsTemplatesWithBadLinesAndOpenEnd)
{
    // Block "b" has no closing brace, yet it keeps its layer and is counted.
    Parsed p("a\n{\nbogus\n}\nb\n{\nsound 1 x.wav\n");
    EXPECT_TRUE(p.log.has("@  SoundScript: Parsed: 2 templates."));
    EXPECT_EQ(p.mgr.getTemplate("b")->layerCount, 1);
}

// One repeated name in a data file must not end the sound start-up: the first
// block stays, the later one is read past with a line naming it.
TEST(SoundScriptParse, DuplicateNameKeepsTheFirstAndGoesOn)
{
    Parsed p("engine\n{\nsound 1 a.wav\n}\nengine\n{\nsound 1 b.wav\nsound 2 c.wav\n}\nafter\n{\n}\n");
    EXPECT_TRUE(p.log.contains("@  SoundScript: Duplicate template name 'engine' in "));
    ASSERT_NE(p.mgr.getTemplate("engine"), nullptr);
    // The first block has one layer and the second two, so the count shows which was kept.
    EXPECT_EQ(p.mgr.getTemplate("engine")->layerCount, 1);
    EXPECT_NE(p.mgr.getTemplate("after"), nullptr);
}

TEST(SoundScriptParse, UnknownTemplateGivesNoInstance)
{
    // An empty block is still a template, so only the name asked for is at fault here.
    Parsed p("known\n{\n}\n");
    EXPECT_EQ(p.mgr.createInstance("unknown"), nullptr);
}

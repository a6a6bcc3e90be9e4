/*
 * Runs the whole translator on scratch trees and checks the template, log and console text it
 * leaves. Apart from the test that starts the built program, the tests prepare a tree in a
 * TempDir, call RunOn and then look at the output. The scratch path differs from run to run, so
 * console and log text are compared with the root replaced by "ROOT/". The tests that need msgfmt
 * or the VL-Translator program skip themselves when it isn't there.
 */
#include "GameRun.h"
#include "TempDir.h"
#include "Translator.h"

namespace fs = std::filesystem;
using vl::translator::Translator;
using vl::translator::TranslatorOptions;

namespace
{
// Handed to the translator as its date, so the dated output can be compared with fixed text.
const std::string dateText = "2026-01-02 03:04+0100";
const fs::path fixtures = fs::path(VL_TEST_DIR) / "fixtures";

std::string ReplaceAll(std::string text, const std::string& from, const std::string& to)
{
    // The search goes on behind the inserted text, so a `to` that contains `from` doesn't loop.
    // `from` must not be empty, since an empty string matches at each position and the loop would
    // not end.
    for (auto at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

// Runs the tool on `root`; returns the console text with the root shown as "ROOT/".
std::string RunOn(const TempDir& dir)
{
    std::ostringstream console;
    Translator({dir.Root(), dateText}, console).Run();
    return ReplaceAll(console.str(), dir.Root(), "ROOT/");
}

// The fixture tree copied, with an empty editor folder (git keeps no empty folders).
void CopyTree(const TempDir& dir)
{
    // The target folder already exists, so the contents of "tree" land directly in it, not in a
    // "tree" subfolder.
    fs::copy(fixtures / "tree", dir.Path(), fs::copy_options::recursive);
    fs::create_directories(dir.Path() / "src/editor");
    // The tool doesn't make this folder itself, as MissingLocaleFolderIsReportedAndRunGoesOn
    // shows; without it neither log nor template is written.
    fs::create_directories(dir.Path() / "locale");
}
} // namespace

TEST(TranslatorRun, FixtureTreeGivesExpectedTemplateLogAndConsole)
{
    TempDir dir;
    CopyTree(dir);
    const std::string console = RunOn(dir);

    // The template is compared without replacing the root, so a scratch path in it would fail the
    // test. The log does name full paths and needs the replacement.
    EXPECT_EQ(ReadFile(dir.Path() / "locale/vl.pot"), ReadFile(fixtures / "expected/vl.pot"));
    EXPECT_EQ(ReplaceAll(ReadFile(dir.Path() / "locale/vl.log"), dir.Root(), "ROOT/"),
              ReadFile(fixtures / "expected/vl.log"));
    EXPECT_EQ(console, ReadFile(fixtures / "expected/console.txt"));
}

TEST(TranslatorRun, TemplatePassesMsgfmtCheck)
{
    std::string out;
    // Asking for the version is only a probe for whether msgfmt can be run.
    if (gamerun::RunCommand("msgfmt", {"--version"}, out) != 0) GTEST_SKIP() << "msgfmt not installed";
    TempDir dir;
    CopyTree(dir);
    RunOn(dir);
    // Drops the version text, so that it isn't part of the failure message below.
    out.clear();
    EXPECT_EQ(gamerun::RunCommand("msgfmt", {"--check", "-o", "/dev/null", (dir.Path() / "locale/vl.pot").string()}, out), 0)
        << out;
}

TEST(TranslatorRun, EmptyTagFileLeavesEarlierTemplateUntouched)
{
    TempDir dir;
    // A readable file without a single Tag entry: the run has to stop before it opens the
    // template, or the earlier one would be lost.
    WriteFile(dir.Path() / "data/gui/core_language_en_tag.xml",
              "<?xml version=\"1.0\"?>\n<MyGUI>\n</MyGUI>\n");
    WriteFile(dir.Path() / "locale/vl.pot", "earlier template\n");
    const std::string console = RunOn(dir);

    EXPECT_NE(console.find("Tags Count: 0   Input: 0  Tips: 0  _: 0  Normal: 0\n\nNo tags !\n"),
              std::string::npos);
    // The end line is missing because the run stopped early.
    EXPECT_EQ(console.find("*** End ***"), std::string::npos);
    EXPECT_EQ(ReadFile(dir.Path() / "locale/vl.pot"), "earlier template\n");
    // The whole log is compared, so anything logged after "No tags !" would fail here.
    EXPECT_EQ(ReplaceAll(ReadFile(dir.Path() / "locale/vl.log"), dir.Root(), "ROOT/"),
              "\nDate: " + dateText + "\nReading xml: ROOT/data/gui/core_language_en_tag.xml\n\nNo tags !\n");
}

TEST(TranslatorRun, MissingTagFileEndsWithoutTemplate)
{
    TempDir dir;
    // The locale folder exists, so the log can be written and the tag file is the only thing
    // missing.
    fs::create_directories(dir.Path() / "locale");
    const std::string console = RunOn(dir);

    EXPECT_NE(console.find("Reading xml: ROOT/data/gui/core_language_en_tag.xml\nCan't open !\n"),
              std::string::npos);
    EXPECT_FALSE(fs::exists(dir.Path() / "locale/vl.pot"));
    EXPECT_NE(ReadFile(dir.Path() / "locale/vl.log").find("Can't open !\n"), std::string::npos);
}

TEST(TranslatorRun, MissingLocaleFolderIsReportedAndRunGoesOn)
{
    TempDir dir;
    CopyTree(dir);
    // Without the folder both output files fail to open. Each failure is reported on the console,
    // and the run still reaches its end line.
    fs::remove_all(dir.Path() / "locale");
    const std::string console = RunOn(dir);

    EXPECT_NE(console.find("Can't create: ROOT/locale/vl.log\n"), std::string::npos);
    EXPECT_NE(console.find("Can't create: ROOT/locale/vl.pot\n"), std::string::npos);
    EXPECT_NE(console.find("*** End ***"), std::string::npos);
    EXPECT_FALSE(fs::exists(dir.Path() / "locale"));
}

TEST(TranslatorRun, TagsOnlyWithNoLayoutsOrSourcesStillWritesTemplate)
{
    TempDir dir;
    WriteFile(dir.Path() / "data/gui/core_language_en_tag.xml",
              "<!-- Menu -->\n<Tag name=\"Back\">Back</Tag>\n");
    fs::create_directories(dir.Path() / "locale");
    const std::string console = RunOn(dir);

    // The count is 17 although this tree has no layout at all, so it isn't the number of files
    // found.
    EXPECT_NE(console.find("Source files: 0  gui: 17\n"), std::string::npos);
    EXPECT_NE(console.find("Can't open: ROOT/data/gui/MessageBox.layout\n"), std::string::npos);
    // The XML comment before the tag becomes the "#." note, the tag's name the msgctxt and its
    // text the msgid.
    EXPECT_NE(ReadFile(dir.Path() / "locale/vl.pot")
                  .find("#. Menu\nmsgctxt \"Back\"\nmsgid \"Back\"\nmsgstr \"\"\n"),
              std::string::npos);
    // Nothing in this tree uses the tag, so the log lists it as one without occurrences.
    EXPECT_NE(ReadFile(dir.Path() / "locale/vl.log").find("EMPTY tag occurrences for: \n  Back\n\n"),
              std::string::npos);
}

namespace
{
std::string WithoutCreationDate(const std::string& pot)
{
    const auto from = pot.find("\"POT-Creation-Date: ");
    if (from == std::string::npos) return pot;
    // Cuts from the header's opening quote up to the real line break, which stays. The backslash
    // and n written inside the quoted header are two other characters and don't match. The header
    // line must end in a line break.
    return pot.substr(0, from) + pot.substr(pot.find('\n', from));
}
} // namespace

TEST(TranslatorRun, ProgramReachesTheTreeTwoLevelsUp)
{
    const fs::path program = fs::path(VL_BIN_DIR) / "VL-Translator";
    if (!fs::exists(program)) GTEST_SKIP() << "VL-Translator not built";
    TempDir dir;
    CopyTree(dir);
    // The program gets no arguments and is started in build/bin, so it has to find the tree from
    // its working folder, two levels up.
    fs::create_directories(dir.Path() / "build/bin");
    std::string out;
    ASSERT_EQ(gamerun::RunCommand(program.string(), {}, out, {}, (dir.Path() / "build/bin").string()), 0) << out;
    // The program isn't given a date here, so the creation date is taken out of both sides before
    // comparing.
    EXPECT_EQ(WithoutCreationDate(ReadFile(dir.Path() / "locale/vl.pot")),
              WithoutCreationDate(ReadFile(fixtures / "expected/vl.pot")));
}

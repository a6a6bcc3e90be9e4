/*
 * Runs the platform helpers against the real system: the program's own path, a scratch folder, a
 * short sleep, locale variables and child processes started through sh. Files are made under
 * Scratch names and removed at the end of their test.
 */
#include "EnvGuard.h"
#include "platform/Clock.h"
#include "platform/ExePath.h"
#include "platform/FolderList.h"
#include "platform/Spawn.h"
#include "platform/SystemLocale.h"
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <unistd.h>

namespace fs = std::filesystem;

// Scratch names carry the process id: other test runs may share /tmp.
static fs::path Scratch(const std::string& name)
{
    return fs::temp_directory_path() / (name + "_" + std::to_string(::getpid()));
}
using namespace vl::platform;

TEST(ExePath, IsThisTestProgram)
{
    std::string exe = ExecutablePath();
    ASSERT_FALSE(exe.empty());
    EXPECT_EQ(exe[0], '/');
    // The name is that of the built test program, so renaming the build target means changing it
    // here.
    EXPECT_EQ(fs::path(exe).filename(), "test_platform");
}

TEST(FolderList, DotNamesAreHiddenAndFoldersListed)
{
    fs::path dir = Scratch("vl_folderlist");
    // A crashed run whose process id has come round again may have left files here, and they would
    // show up in the list.
    fs::remove_all(dir);
    fs::create_directories(dir / "sub");
    for (const char* n : {"a.xml", ".hidden.xml", "b.txt"}) std::ofstream(dir / n) << "x";
    auto names = ListFolder(dir.string());
    // The system lists a folder in no fixed order, so the names are sorted before the comparison.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"a.xml", "b.txt", "sub"}));
    EXPECT_TRUE(ListFolder((dir / "missing").string()).empty());
    fs::remove_all(dir);
}

TEST(Clock, MonotonicAndInMicroseconds)
{
    uint64_t a = MonotonicMicroseconds();
    struct timespec ts
    {
        0, 20 * 1000 * 1000
    };
    nanosleep(&ts, nullptr);
    uint64_t b = MonotonicMicroseconds();
    // The bounds also catch a wrong unit: 20 ms is 20000 microseconds, but would read as 20 in
    // milliseconds and 20000000 in nanoseconds. The upper one is wide so that a busy machine still
    // passes.
    EXPECT_GE(b - a, 19000u);
    EXPECT_LT(b - a, 5000000u);
}

TEST(SystemLocale, LanguageCodes)
{
    struct Case
    {
        const char* locale;
        const char* lang;
    };
    // The language ends at the first '_', '.' or '@'. The C and POSIX locales, an empty one and
    // text that is no language code give English.
    const Case cases[] = {{"de_DE.UTF-8", "de"}, {"pt_BR", "pt"},    {"fr", "fr"},
                          {"C", "en"},           {"POSIX", "en"},    {"", "en"},
                          {"C.UTF-8", "en"},     {"sr@latin", "sr"}, {"../x", "en"}};
    for (const auto& c : cases) EXPECT_EQ(LanguageOfLocale(c.locale), c.lang) << c.locale;
}

TEST(SystemLocale, LcAllWinsOverLang)
{
    EnvGuard all("LC_ALL", "pl_PL.UTF-8");
    EnvGuard lang("LANG", "de_DE.UTF-8");
    EXPECT_EQ(SystemLanguage(), "pl");
}

TEST(Spawn, ArgumentsReachTheProgramUninterpreted)
{
    fs::path out = Scratch("vl_spawn_out.txt");
    fs::remove(out);
    // A shell would expand $HOME and run the second command; an argument vector must not.
    const std::string tricky = "a b; touch /tmp/vl_spawn_pwned $HOME";
    // After the script, sh takes the next argument as $0, so tricky arrives as $1 and the output
    // path as $2.
    int pid = StartProgramWaitable("sh", {"-c", "printf '%s' \"$1\" > \"$2\"", "sh", tricky, out.string()});
    ASSERT_GT(pid, 0);
    // Waiting comes before reading, as the child may not have written the file yet.
    EXPECT_EQ(WaitProgram(pid), 0);
    std::ifstream in(out);
    std::string got((std::istreambuf_iterator<char>(in)), {});
    EXPECT_EQ(got, tricky);
    EXPECT_FALSE(fs::exists("/tmp/vl_spawn_pwned"));
    fs::remove(out);
}

TEST(Spawn, WorkingFolderAndMissingProgram)
{
    fs::path dir = Scratch("vl_spawn_dir");
    fs::create_directories(dir);
    // pwd -P prints the path with links resolved, hence the canonical path to compare with. The
    // child's exit code is the result: 0 when both are equal.
    int pid = StartProgramWaitable(
        "sh", {"-c", "test \"$(pwd -P)\" = \"$1\"", "sh", fs::canonical(dir).string()}, dir.string());
    EXPECT_EQ(WaitProgram(pid), 0);
    EXPECT_EQ(StartProgram("/nonexistent/vl-no-such-program", {}), -1);
    fs::remove_all(dir);
}

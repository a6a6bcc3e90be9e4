// Every language tag the game writes in its sources and layouts has an English
// text: a missing one shows to the player as "#{Tag}".
#include <gtest/gtest.h>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

namespace fs = std::filesystem;

namespace
{
std::string Read(const fs::path& p)
{
    // A file that can't be opened gives an empty text, not an error.
    std::ifstream f(p, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

std::set<std::string> Defined()
{
    const std::string text = Read(fs::path(VL_SOURCE_DIR) / "data" / "gui" / "core_language_en_tag.xml");
    const std::regex tag("<Tag name=\"([^\"]+)\">");
    std::set<std::string> names;
    // The iterator points into the text, so the text has to stay in a named variable while the
    // loop runs.
    for (std::sregex_iterator it(text.begin(), text.end(), tag), end; it != end; ++it) names.insert((*it)[1]);
    return names;
}
} // namespace

TEST(LanguageTags, EveryTagTheGameShowsHasItsText)
{
    const std::set<std::string> defined = Defined();
    // Stops early, since an empty set would report every used tag as missing.
    ASSERT_GT(defined.size(), 100u) << "the tag file was not read";
    const fs::path root(VL_SOURCE_DIR);
    // A tag starts with a letter, so "#{Players}: 3" yields "Players", while a "#{" directly
    // followed by a quote, as in code that joins a tag from pieces, is passed over.
    const std::regex used(R"(#\{([A-Za-z][A-Za-z0-9_. ]*)\})");
    auto check = [&](const fs::path& file)
    {
        const std::string text = Read(file);
        for (std::sregex_iterator it(text.begin(), text.end(), used), end; it != end; ++it)
            EXPECT_TRUE(defined.count((*it)[1])) << "#{" << (*it)[1] << "} in " << file.lexically_relative(root);
    };
    for (const char* folder : {"src/game", "src/common"})
        for (const auto& e : fs::recursive_directory_iterator(root / folder))
            if (e.path().extension() == ".cpp" || e.path().extension() == ".h") check(e.path());
    // Unlike the sources, layouts are taken from this folder alone, without subfolders, and only
    // when their name begins with "Game".
    for (const auto& e : fs::directory_iterator(root / "data" / "gui"))
        if (e.path().extension() == ".layout" && e.path().filename().string().rfind("Game", 0) == 0) check(e.path());
}

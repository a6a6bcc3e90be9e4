/*
 * Checks the reading of the resource list: sections become groups, their entries become locations
 * in file order, and the Hlms section gives the templates path instead of a location. Key and
 * value may be parted by an equals sign, a colon or a tab.
 */
#include "OgreCommon/ResourcesCfg.h"
#include <OgreException.h>
#include <gtest/gtest.h>
#include <cstdio>
#include <filesystem>
#include <fstream>

namespace
{
// The name holds only the process id, so a second call in the same process writes over the first
// file.
std::string WriteTemp(const std::string& text)
{
    const std::string path = (std::filesystem::temp_directory_path() /
                              ("vl_res_" + std::to_string(::getpid()) + ".cfg")).string();
    // The unnamed stream closes at the end of this statement, so the text is on disk before the
    // path is returned.
    std::ofstream(path) << text;
    return path;
}
}  // namespace

TEST(ResourcesCfg, GroupsInOrderWithoutTheHlmsSection)
{
    const std::string path = WriteTemp("[Essential]\n"
                                       "FileSystem=../../data/gui\n"
                                       "FileSystem = ../../data/fonts\n"
                                       "[General]\n"
                                       "FileSystem:../../data/materials\n"
                                       "Zip\t../../data/packs/a.zip\n"
                                       "[Hlms]\n"
                                       "Templates=../../data/\n");
    ResourcesCfg cfg = ReadResourcesCfg(path);
    // Removed ahead of the first ASSERT, which would leave the test early and the file behind.
    std::remove(path.c_str());
    ASSERT_EQ(cfg.locations.size(), 4u);
    EXPECT_EQ(cfg.locations[0].group, "Essential");
    EXPECT_EQ(cfg.locations[0].folder, "../../data/gui");
    EXPECT_EQ(cfg.locations[1].folder, "../../data/fonts");  // blanks trimmed
    EXPECT_EQ(cfg.locations[2].group, "General");
    EXPECT_EQ(cfg.locations[2].type, "FileSystem");
    EXPECT_EQ(cfg.locations[3].type, "Zip");
    EXPECT_EQ(cfg.templates, "../../data/");
}

TEST(ResourcesCfg, MissingFileIsTheRenderersError)
{
    EXPECT_THROW(ReadResourcesCfg("/nonexistent/vl/resources2.cfg"), Ogre::Exception);
}

TEST(ResourcesCfg, TemplatesRootGetsOneTrailingSlash)
{
    EXPECT_EQ(TemplatesRoot(""), "./");
    EXPECT_EQ(TemplatesRoot("../../data"), "../../data/");
    EXPECT_EQ(TemplatesRoot("../../data/"), "../../data/");
    const std::string path = WriteTemp("[General]\nFileSystem=x\n");
    EXPECT_EQ(TemplatesRoot(ReadResourcesCfg(path).templates), "./");
    std::remove(path.c_str());
}

// The names a resource script gives on its lines that start with a keyword, read through
// the renderer's resources into the common GUI's name list.
#include "FakeGuiHost.h"
#include "common/gui/CGuiCom.h"
#include <OgreDefaultHardwareBufferManager.h>
#include <OgreException.h>
#include <OgreResourceGroupManager.h>
#include <OgreRoot.h>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace
{
using Names = std::vector<std::string>;

class GetMaterialsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Ogre::ResourceGroupManager::getSingleton().addResourceLocation(
            std::string(VL_TEST_DIR) + "/gui/fixtures/particles", "FileSystem", "Scripts");
    }
    Ogre::DefaultHardwareBufferManager buffers;
    Ogre::Root root{""};
    FakeGuiHost host;
    CGuiCom com{&host};
};
} // namespace

// One name a line, in file order: the keyword in any case, a colon after it, blanks and
// tabs around; comments, bare keywords and words glued to it give none.
TEST_F(GetMaterialsTest, OneNameForEachLineThatStartsWithTheKeyword)
{
    com.GetMaterials("first.particle", true, "particle_system");
    EXPECT_EQ(com.resNames, (Names{"Sparks", "Shouted", "AfterAColon", "Tabbed"}));
}

// Without clear the files' names follow each other; with it only the last file's remain.
TEST_F(GetMaterialsTest, ClearDecidesWhetherNamesAccumulate)
{
    com.GetMaterials("second.particle", true, "particle_system");
    com.GetMaterials("first.particle", false, "particle_system");
    EXPECT_EQ(com.resNames, (Names{"Rain", "Snow", "Sparks", "Shouted", "AfterAColon", "Tabbed"}));
    com.GetMaterials("second.particle", true, "particle_system");
    EXPECT_EQ(com.resNames, (Names{"Rain", "Snow"}));
}

// A script in no resource group is the renderer's error, the names read before stay.
TEST_F(GetMaterialsTest, AMissingScriptRaisesAndKeepsTheList)
{
    com.GetMaterials("second.particle", true, "particle_system");
    EXPECT_THROW(com.GetMaterials("missing.particle", false, "particle_system"), Ogre::FileNotFoundException);
    EXPECT_EQ(com.resNames, (Names{"Rain", "Snow"}));
}

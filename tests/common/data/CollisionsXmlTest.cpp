/*
 * Checks the reading of collision shapes per mesh, the defaults behind them and the choice between
 * a game and a user file. One test reads the shared fixture, the other two write their own files
 * into the temporary folder and remove them at the end. Lookups go by mesh name, and values
 * missing in a shape come from defaults.
 */
#include "Fixture.h"
#include "common/data/CollisionsXml.h"
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <unistd.h>

using namespace vl;

TEST(CollisionsXml, ShapesDefaultsAndNoCollisionList)
{
    CollisionsXml cx;
    ASSERT_TRUE(cx.LoadFile(DataFixture("collisions.xml")));
    ASSERT_EQ(cx.objects.size(), 3u);

    const CollisionDef* tree = cx.Find("tree1");
    ASSERT_TRUE(tree);
    EXPECT_EQ(tree->shapes.size(), 1u); // the second "tree1" replaced the first
    EXPECT_FLOAT_EQ(tree->shapes[0].r, 9.f);
    EXPECT_EQ(tree->ofs, Ogre::Vector3::ZERO);

    const CollisionDef* rock = cx.Find("rock");
    ASSERT_TRUE(rock);
    EXPECT_EQ(rock->ofs, Ogre::Vector3::ZERO); // "1 2" is not three numbers
    ASSERT_EQ(rock->shapes.size(), 3u);
    EXPECT_EQ(rock->shapes[0].type, CollisionShape::Mesh);
    EXPECT_EQ(rock->shapes[1].type, CollisionShape::Sphere); // "Sphere" is unknown: default
    EXPECT_FLOAT_EQ(rock->shapes[1].restit, 0.f);
    EXPECT_EQ(rock->shapes[2].type, CollisionShape::Empty);

    EXPECT_TRUE(cx.Find("bare")->shapes.empty());
    EXPECT_EQ(cx.Find("nothing"), nullptr);
    // Find leaves its result in lastFind, so this line depends on the failed lookup just before
    // it.
    EXPECT_TRUE(cx.lastFind == cx.objects.end());

    EXPECT_FLOAT_EQ(cx.defaultShape.frict, 0.7f);
    EXPECT_FLOAT_EQ(cx.defaultShape.restit, 0.9f);
    // at() throws for a missing key, so this fails on an absent mesh as well as on a false value.
    EXPECT_TRUE(cx.noCollision.at("grass1.mesh"));
    EXPECT_EQ(cx.noCollision.size(), 1u);
}

TEST(CollisionsXml, CapsuleAndDampedShape)
{
    std::string text = "<c><object mesh=\"t\" ofs=\"0.5 -0.2 0\">"
                       "<shape type=\"capsZ\" r=\"0.4\" h=\"6\" ofs=\"0 0 3\" frict=\"0.5\"/>"
                       "<shape r=\"2\" damp=\"0.3\"/></object></c>";
    // The process id in the name keeps test processes running at the same time from sharing a
    // file.
    auto path = std::filesystem::temp_directory_path() / ("vl_col_" + std::to_string(getpid()) + ".xml");
    // The unnamed stream is closed at the end of this statement, so the text is on disk before
    // LoadFile opens it.
    std::ofstream(path) << text;
    CollisionsXml cx;
    ASSERT_TRUE(cx.LoadFile(path.string()));
    const CollisionDef* t = cx.Find("t");
    ASSERT_TRUE(t);
    EXPECT_EQ(t->ofs, Ogre::Vector3(0.5f, -0.2f, 0.f));
    EXPECT_EQ(t->shapes[0].type, CollisionShape::CapsZ);
    EXPECT_FLOAT_EQ(t->shapes[0].h, 6.f);
    EXPECT_EQ(t->shapes[0].ofs, Ogre::Vector3(0, 0, 3));
    // The first shape gives no restit, so it gets the default 0.9.
    EXPECT_FLOAT_EQ(t->shapes[0].restit, 0.9f);
    EXPECT_FLOAT_EQ(t->shapes[1].damp, 0.3f);
    std::filesystem::remove(path);
}

TEST(CollisionsXml, UserCopyWinsAndReloadLeavesNothingOver)
{
    auto root = std::filesystem::temp_directory_path() / ("vl_colu_" + std::to_string(getpid()));
    std::filesystem::create_directories(root / "game/models");
    std::filesystem::create_directories(root / "user/data/models");
    std::filesystem::copy_file(DataFixture("collisions.xml"), root / "game/models/collisions.xml");
    // The user copy holds a single object that the game file lacks, so the object count alone
    // shows which file was read.
    std::ofstream(root / "user/data/models/collisions.xml") << "<c><object mesh=\"mine\"/></c>";

    CollisionsXml cx;
    ASSERT_TRUE(cx.LoadXml((root / "game").string(), (root / "user").string()));
    EXPECT_EQ(cx.objects.size(), 1u);
    EXPECT_TRUE(cx.Find("mine"));
    // The user file names no defaults, so frict is 0.2 here and not the 0.7 that the fixture sets.
    EXPECT_FLOAT_EQ(cx.defaultShape.frict, 0.2f);

    std::filesystem::remove(root / "user/data/models/collisions.xml");
    ASSERT_TRUE(cx.LoadXml((root / "game").string(), (root / "user").string()));
    // Loading twice on the same object must replace the content. If "mine" were left over from the
    // user file, the count would be 4 instead of 3.
    ASSERT_TRUE(cx.LoadXml((root / "game").string(), (root / "user").string()));
    EXPECT_EQ(cx.objects.size(), 3u);
    EXPECT_FALSE(cx.Find("mine"));
    std::filesystem::remove_all(root);
}

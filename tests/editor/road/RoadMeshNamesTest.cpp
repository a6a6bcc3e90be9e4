// Point edits rebuild only the segments they touch, and every rebuilt segment's meshes take
// new names from the road's counter: a name once handed out is not given again while the
// road lives, and the meshes of the replaced build are gone.
#include "RoadTestPoints.h"
#include "common/road/SplineRoad.h"
#include <OgreDefaultHardwareBufferManager.h>
#include <OgreMaterialManager.h>
#include <OgreMeshManager.h>
#include <OgreRoot.h>
#include <OgreSceneManager.h>
#include <gtest/gtest.h>
#include <functional>
#include <map>
#include <set>
#include <string>

namespace
{
// A scene graph and mesh buffers in memory, without a renderer.
class RoadMeshNamesTest : public ::testing::Test
{
protected:
    RoadMeshNamesTest() : root("", "", "")
    {
        // No window is opened here, so the material manager is initialised by hand.
        Ogre::MaterialManager::getSingleton().initialise();
        sm = root.createSceneManager();
    }
    // The meshes each slot shows now, by segment and slot.
    static std::map<std::string, std::string> Shown(const SplineRoad& r)
    {
        // Keys read segment/kind/LOD, the kind being 0 for road, 1 for wall and 2 for blend: 3/1/0
        // is the wall of segment 3 at LOD 0. Slots without a mesh are left out.
        std::map<std::string, std::string> shown;
        for (size_t s = 0; s < r.vSegs.size(); ++s)
            for (int l = 0; l < RoadSeg::LODs; ++l)
            {
                const RoadSegSlot* slots[] = {&r.vSegs[s].road[l], &r.vSegs[s].wall[l], &r.vSegs[s].blend[l]};
                for (int k = 0; k < 3; ++k)
                    if (!slots[k]->meshV2.empty())
                        shown[std::to_string(s) + "/" + std::to_string(k) + "/" + std::to_string(l)] = slots[k]->meshV2;
            }
        return shown;
    }
    // Members are destroyed in reverse order, so this has to stay declared before root.
    Ogre::DefaultHardwareBufferManager buffers; // outlives the meshes the root frees
    Ogre::Root root;
    Ogre::SceneManager* sm = nullptr;
};
} // namespace

TEST_F(RoadMeshNamesTest, EditedSegmentsGetNamesNeverHandedOutBefore)
{
    auto& meshes = Ogre::MeshManager::getSingleton();
    SplineRoad r;
    r.Setup("", 1.f, nullptr, sm, nullptr, 0);
    r.isLooped = true;
    for (const Ogre::Vector3& p : {Ogre::Vector3(-60, 2, -40), Ogre::Vector3(60, 2, -40), Ogre::Vector3(70, 2, 40),
                                   Ogre::Vector3(0, 2, 70), Ogre::Vector3(-70, 2, 40)})
        AddPoint(r, p);
    r.RequestRebuild(true);
    ASSERT_TRUE(r.RebuildRoad());

    // The cases run in order on one road, each starting from the points the one before left.
    // Reordering them breaks the indices: the paste after point 2 puts its copies at 3 and 4,
    // which the next case selects and deletes.
    const struct
    {
        const char* name;
        std::function<void(SplineRoad&)> edit;
    } cases[] = {
        {"move a point", [](SplineRoad& x) { x.activePoint = 2, x.MoveSelected({0, 0, 8}); }},
        {"turn a point", [](SplineRoad& x) { x.activePoint = 3, x.AddYaw(1.f, 30.f, false); }},
        {"insert a point", [](SplineRoad& x) { x.activePoint = 0, x.templatePoint.pos = {0, 2, -55}, x.Insert(1); }},
        {"delete a point", [](SplineRoad& x) { x.activePoint = 1, x.DeleteChosen(); }},
        {"copy and paste two", [](SplineRoad& x) {
             x.selection = {0, 1}, x.CopySelected(), x.selection.clear();
             x.activePoint = 2, x.hitPos = {90, 2, 0}, x.hitValid = true, x.Paste(false);
         }},
        {"delete the pasted two", [](SplineRoad& x) { x.selection = {3, 4}, x.DeleteSelected(); }},
        {"rebuild all", [](SplineRoad& x) { x.RequestRebuild(true); }},
    };
    std::map<std::string, std::string> before = Shown(r);
    ASSERT_FALSE(before.empty());
    // Every mesh name seen since the first build; it is never reset, while before holds the last
    // build only.
    std::set<std::string> handed;
    for (const auto& [slot, mesh] : before) EXPECT_TRUE(handed.insert(mesh).second) << "one mesh in two slots: " << mesh;
    for (const auto& c : cases)
    {
        c.edit(r);
        r.RebuildRoad();
        const std::map<std::string, std::string> after = Shown(r);
        std::set<std::string> kept;
        int renamed = 0;
        for (const auto& [slot, mesh] : after)
        {
            EXPECT_TRUE(meshes.resourceExists(mesh)) << c.name << ": " << mesh;
            // A name not seen until now counts as renamed. One already seen must come from the
            // build just before: a name replaced by the first edit and back after the third fails,
            // since before no longer has it. A new name in two slots fails too, as its second
            // insert finds it in handed but not in before.
            if (handed.insert(mesh).second) ++renamed;
            else
            {
                // only a mesh the last build showed stays, and then in one slot
                bool shownBefore = false;
                for (const auto& b : before) shownBefore |= b.second == mesh;
                EXPECT_TRUE(shownBefore) << c.name << ": " << mesh << " handed out again";
                EXPECT_TRUE(kept.insert(mesh).second) << c.name << ": " << mesh << " in two slots";
            }
        }
        EXPECT_GT(renamed, 0) << c.name << ": the edited segments were built anew";
        for (const auto& [slot, mesh] : before)
        {
            // Compared by mesh name and not by slot key, because an inserted or deleted point
            // shifts the segment numbers and a kept mesh may then sit under another key.
            bool still = false;
            for (const auto& a : after) still |= a.second == mesh;
            if (!still) EXPECT_FALSE(meshes.resourceExists(mesh)) << c.name << ": the replaced " << mesh << " is left";
        }
        // Without this step the next case would measure against an older build and accept names
        // already replaced.
        before = after;
    }
    r.Destroy();
    // Covers the names of all the builds, so a mesh left over from an early edit is found here as
    // well.
    for (const std::string& mesh : handed) EXPECT_FALSE(meshes.resourceExists(mesh)) << mesh;
}

// The editor's lists of particle systems offer the names of the shipped particle scripts:
// the emitters' list those of "emitters.particle", the weather combos those of
// "weather.particle", the wheels' combos "tires.particle" and then the emitters' dust,
// mud and smoke; what is chosen is saved.
#include "EditorPress.h"
#include "common/scene/Scene.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace
{
class ParticleListsProgramTest : public EditorPressTest
{
};
} // namespace

TEST_F(ParticleListsProgramTest, ListsShowTheScriptsNamesAndTheChoiceIsSaved)
{
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display";
    OpenCopy("EdParticles", SmallWindow);
    LookAtTheSky();
    Press("particle_lists.press");
    const struct
    {
        const char* list;
        const char* rows;
    } lists[] = {{"ParticlesList", "#A0C0E0Dust|#904020Mud|#A0C0E0Smoke"}, // "mud" has its colour
                 {"RainCmb0", "|rain|snow"},                                  // an empty slot first
                 {"CmbParDust", "FluidWater|FluidMud|FluidMudSoft|Dust|Mud|Smoke"}};
    for (const auto& l : lists)
    {
        const std::vector<std::string> rows = Logged(log, std::string("rows ") + l.list);
        ASSERT_EQ(rows.size(), 1u) << l.list << Tail();
        EXPECT_EQ(rows[0], l.rows) << l.list;
    }
    vl::Scene s;
    ASSERT_TRUE(s.LoadXml((trk / "scene.xml").string()));
    EXPECT_EQ(s.sParDust, "FluidMud");
    EXPECT_EQ(s.sParSmoke, "Dust");
}

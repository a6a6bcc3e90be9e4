// The track's emitters follow the editor's emitter switch, but the preview camera shows
// the track as it is raced: with the switch off, entering it makes them and leaving it
// takes them away again.
#include "EditorPress.h"
#include "common/scene/Scene.h"
#include <gtest/gtest.h>
#include <cstdlib>
#include <string>

using EmitterPreviewProgramTest = EditorPressTest;

TEST_F(EmitterPreviewProgramTest, ThePreviewCameraShowsEmittersTheSwitchKeepsOff)
{
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display";
    OpenCopy("EdEmitPreview", SmallWindow);
    vl::Scene scene;
    ASSERT_TRUE(scene.LoadXml((trk / "scene.xml").string()));
    vl::SceneEmitter e;
    e.name = "Smoke", e.pos = Ogre::Vector3(30.f, 5.f, -20.f), e.rate = 5.f;
    scene.emitters.push_back(e);
    ASSERT_TRUE(scene.SaveXml((trk / "scene.xml").string()));
    SetEditorKeys({{"set.emitters", "off"}});
    Press("emitter_preview.press", {"CI=1"}, false);

    const size_t in = log.find("GUI press: key F7"), out = log.find("GUI press: key Escape");
    ASSERT_NE(in, std::string::npos) << Tail();
    ASSERT_NE(out, std::string::npos) << Tail();
    const std::string loaded = log.substr(0, in), previewed = log.substr(in, out - in), left = log.substr(out);
    ASSERT_NE(loaded.find("C--- create SkyDomes"), std::string::npos) << "the track was loaded" << Tail();
    EXPECT_EQ(loaded.find("C--- create Emitters"), std::string::npos) << "the switch is off";
    EXPECT_NE(previewed.find("C--- create Emitters"), std::string::npos) << Tail();
    EXPECT_NE(previewed.find("Emit dir "), std::string::npos) << "the smoke emitter is made" << Tail();
    EXPECT_NE(left.find("D--- destroy Emitters"), std::string::npos) << Tail();
    EXPECT_EQ(left.find("C--- create Emitters"), std::string::npos);
}

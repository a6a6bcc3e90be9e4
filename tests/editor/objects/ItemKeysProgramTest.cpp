// The gem and field keys: Shift+3 sets the picked gem's size back, Space picks the gem
// under the mouse, = and - step the next field's type before it is placed; saved.
#include "EditorPress.h"
#include "common/scene/Scene.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>

using ItemKeysProgramTest = EditorPressTest;


TEST_F(ItemKeysProgramTest, GemAndFieldKeysPickResizeAndStepTheType)
{
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display";
    OpenCopy("EdItemKeys", SmallWindow);
    vl::Scene before;
    ASSERT_TRUE(before.LoadXml((trk / "scene.xml").string()));
    ASSERT_GE(before.collects.size(), 2u);
    ASSERT_NE(before.collects[0].scale, 1.f) << "the shipped gem is not at size 1 yet";
    Press("item_keys.press");

    const std::string n = std::to_string(before.collects.size() + 1);
    const struct
    {
        const char* widget;
        std::vector<std::string> texts;
    } rows[] = {
        {"colTxt4", {"3.00", "1.00"}},             // Shift+3: the picked gem's size back to 1
        // added and picked; Page Down wraps to the first; Space picks the new one again
        {"colTxt0", {"Shown     " + n + " / " + n, "Shown     1 / " + n, "Shown     " + n + " / " + n}},
        {"fldTxt1", {"Type  Gravity", "Type  Accel", "Type  Damp"}}, // = on, - back twice wraps
    };
    for (const auto& r : rows) EXPECT_EQ(Texts(r.widget, true), r.texts) << r.widget << "\n" << Tail();

    vl::Scene saved;
    ASSERT_TRUE(saved.LoadXml((trk / "scene.xml").string())) << Tail();
    ASSERT_EQ(saved.collects.size(), before.collects.size() + 1);
    EXPECT_FLOAT_EQ(saved.collects[0].scale, 1.f);
    ASSERT_EQ(saved.fields.size(), before.fields.size() + 1);
    EXPECT_EQ(saved.fields.back().type, 3) << "placed with the stepped type";
}

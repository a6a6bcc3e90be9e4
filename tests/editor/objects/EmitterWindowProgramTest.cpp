// The particles window before anything is picked: the template of the next emitter,
// with the same rows as a picked one.
#include "EditorPress.h"
#include <gtest/gtest.h>
#include <string>

using EmitterWindowProgramTest = EditorPressTest;

TEST_F(EmitterWindowProgramTest, NothingPickedShowsEveryRowOfTheNextEmitter)
{
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display";
    OpenCopy("EdEmitTemplate", SmallWindow);
    Press("emitter_template.press", {"CI=1"}, false);
    const struct
    {
        const char* row;
        const char* has;
    } rows[] = {{"emtTxt1", "Smoke"},   {"emtTxt2", "0.0"},      {"emtTxt5", "1.00 *"},
                {"emtTxt6", "10"},      {"emtTxt7", "0"}};
    for (const auto& r : rows)
    {
        const auto texts = Texts(r.row, true);
        ASSERT_EQ(texts.size(), 1u) << r.row << Tail();
        EXPECT_NE(texts[0].find(r.has), std::string::npos) << r.row << ": " << texts[0];
    }
}

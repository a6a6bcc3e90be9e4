/*
 * Checks the layout of two dialogs against worked pixel values. The popup turns flags for edit
 * rows and buttons into rectangles indexed by slot. The message box has its style bits decoded
 * into buttons and an icon, and is sized from measured text, icon and buttons. Windows are centred
 * in the view; what they hold is placed relative to the window.
 */
#include "common/gui/MessageGeometry.h"
#include "common/gui/PopupGeometry.h"
#include <gtest/gtest.h>

using namespace vl;

static bool Same(const PopupRect& a, const PopupRect& b)
{
    return a.left == b.left && a.top == b.top && a.width == b.width && a.height == b.height;
}

TEST(PopupGeometry, RowsStackAndButtonsFollow)
{
    struct Case { std::array<bool, 4> rows, buttons; int height, buttonTop; };
    // A row adds 80 to a bare popup of height 140 with its buttons at 36: two rows give 140 + 160
    // = 300 and 36 + 160 = 196.
    const Case cases[] = {{{1, 1, 0, 0}, {1, 1, 0, 0}, 300, 196},
                          {{0, 0, 0, 0}, {1, 0, 0, 0}, 140, 36},
                          {{1, 1, 1, 1}, {1, 1, 1, 1}, 460, 356}};
    for (const auto& c : cases)
    {
        const auto g = PopupGeometry::Make(c.rows, c.buttons, 800, 600);
        EXPECT_TRUE(Same(g.window, {204, (600 - c.height) / 2, 392, c.height})) << c.height;
        for (int k = 0; k < 4; ++k)
        {
            if (c.buttons[k]) EXPECT_EQ(g.button[k].top, c.buttonTop);
        }
    }
    const auto two = PopupGeometry::Make({1, 1, 0, 0}, {1, 1, 0, 0}, 801, 601);
    EXPECT_EQ(two.label[0].top, 24);
    EXPECT_EQ(two.edit[0].top, 56);
    EXPECT_EQ(two.label[1].top, 104);
    // Odd remainders truncate: (801 - 392) / 2 = 204 and (601 - 300) / 2 = 150.
    EXPECT_TRUE(Same(two.window, {204, 150, 392, 300}));
    EXPECT_TRUE(Same(two.button[0], {196, 196, 160, 36}));  // first given is rightmost
    EXPECT_TRUE(Same(two.button[1], {20, 196, 160, 36}));
}

TEST(PopupGeometry, AbsentSlotsAreSkipped)
{
    // Slot 1 keeps its index but moves up to where slot 0 would have been, so an absent row leaves
    // no gap.
    const auto g = PopupGeometry::Make({0, 1, 0, 0}, {0, 1, 0, 0}, 800, 600);
    EXPECT_TRUE(Same(g.label[1], {16, 24, 352, 28}));
    EXPECT_TRUE(Same(g.edit[1], {16, 56, 352, 28}));
    EXPECT_EQ(g.label[0].width, 0);
    // A lone button covers two button widths and the gap between them: 160 + 16 + 160 = 336.
    EXPECT_TRUE(Same(g.button[1], {20, 116, 336, 36}));
    EXPECT_EQ(g.button[0].width, 0);
}

TEST(MessageStyle, BitsToButtonsAndIcons)
{
    const uint32_t ok = 1, yes = 2, no = 4, quest = 1u << 14, warning = 1u << 16;
    EXPECT_EQ(MessageStyle::ButtonIndex(0), -1);
    // The lowest set bit wins: yes is bit 1, no is bit 2.
    EXPECT_EQ(MessageStyle::ButtonIndex(no | yes), 1);
    EXPECT_EQ(MessageStyle::ButtonList(yes | no | quest), (std::vector<uint32_t>{yes, no}));
    // Bit 12 still counts as a button, bit 13 does not.
    EXPECT_EQ(MessageStyle::ButtonList(ok | (1u << 12) | (1u << 13)), (std::vector<uint32_t>{ok, 1u << 12}));
    EXPECT_EQ(MessageStyle::IconIndex(yes | no | quest), 1);
    EXPECT_EQ(MessageStyle::IconIndex(ok | warning), 3);
    EXPECT_EQ(MessageStyle::IconIndex(ok), -1);
    EXPECT_STREQ(MessageStyle::IconName(MessageStyle::IconIndex(quest)), "Quest");
    EXPECT_STREQ(MessageStyle::IconName(5), "");
    EXPECT_STREQ(MessageStyle::ButtonTag(8), "MessageBox_Continue");
    EXPECT_STREQ(MessageStyle::ButtonName(2), "No");
    EXPECT_STREQ(MessageStyle::ButtonName(9), "");
}

TEST(MessageGeometry, ButtonRowAndContentDecideTheWidth)
{
    MessageMeasures m;
    m.textWidth = 200, m.textHeight = 40;
    m.iconShown = true, m.iconWidth = 32, m.iconHeight = 64;
    m.buttons = 2, m.buttonWidth = 100, m.buttonHeight = 30;
    m.marginX = 10, m.marginY = 40;
    m.textMarginWidth = 20, m.textMarginHeight = 60;
    m.frameWidth = 8, m.frameHeight = 30;
    m.viewWidth = 800, m.viewHeight = 600;
    // inner = max(2*100 + 3*10, 20 + 3 + 232) = 255; height = 64 + 60 + 30
    auto g = MessageGeometry::Make(m);
    EXPECT_TRUE(Same(g.window, {(800 - 263) / 2, (600 - 154) / 2, 263, 154}));
    ASSERT_EQ(g.buttons.size(), 2u);
    // The buttons need 230 of the 255 inside, and half of the spare 25 truncates to 12. The top is
    // the inner height, 154 - 30 = 124, less marginY.
    EXPECT_TRUE(Same(g.buttons[0], {10 + 25 / 2, 124 - 40, 100, 30}));
    EXPECT_EQ(g.buttons[1].left, g.buttons[0].left + 110);

    m.iconShown = false, m.buttons = 4;  // the row is wider now: 4*100 + 5*10
    g = MessageGeometry::Make(m);
    EXPECT_EQ(g.window.width, 458);
    EXPECT_EQ(g.window.height, 130);
    EXPECT_EQ(g.buttons[0].left, 10);

    m.buttons = 0, m.textWidth = 0, m.textMarginWidth = 0;  // no buttons: the margin alone
    g = MessageGeometry::Make(m);
    EXPECT_EQ(g.window.width, 10 + 8);
    EXPECT_TRUE(g.buttons.empty());
}

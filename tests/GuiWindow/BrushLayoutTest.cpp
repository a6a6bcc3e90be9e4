// The editor's terrain brush window as shipped: every part inside the window's frame, no
// two parts over each other (but the brush grid and the sliders shown in its place), the
// rows clear of the picture and the buttons' captions whole.
#include "GuiFixture.h"

namespace
{
class BrushLayout : public GuiTest
{
};

bool Apart(const MyGUI::IntCoord& a, const MyGUI::IntCoord& b)
{
    return a.right() <= b.left || b.right() <= a.left || a.bottom() <= b.top || b.bottom() <= a.top;
}
bool Inside(const MyGUI::IntCoord& part, const MyGUI::IntSize& room)
{
    return part.left >= 0 && part.top >= 0 && part.right() <= room.width && part.bottom() <= room.height;
}
} // namespace

TEST_F(BrushLayout, PartsKeepInsideAndApart)
{
    Load("Editor_Brush.layout");
    auto* wnd = Find<MyGUI::Window>("BrushWnd");
    ASSERT_TRUE(wnd);
    wnd->setVisible(true);
    MyGUI::Widget* client = wnd->getClientWidget();
    const MyGUI::IntSize room = client->getSize();
    std::vector<MyGUI::Widget*> parts;
    for (size_t i = 0; i < client->getChildCount(); ++i) parts.push_back(client->getChildAt(i));
    ASSERT_GT(parts.size(), 30u);
    for (MyGUI::Widget* p : parts)
        EXPECT_TRUE(Inside(p->getCoord(), room)) << p->getName() << " " << p->getCoord().print() << " out of " << room.print();
    for (size_t i = 0; i < parts.size(); ++i)
        for (size_t k = i + 1; k < parts.size(); ++k)
        {
            const std::string a = parts[i]->getName(), b = parts[k]->getName();
            if ((a == "svBrushes" && b == "panBrushAdj") || (a == "panBrushAdj" && b == "svBrushes")) continue;
            EXPECT_TRUE(Apart(parts[i]->getCoord(), parts[k]->getCoord())) << a << " over " << b;
        }
    MyGUI::Widget* sliders = Find<MyGUI::Widget>("panBrushAdj");
    ASSERT_TRUE(sliders);
    for (size_t i = 0; i < sliders->getChildCount(); ++i)
    {
        MyGUI::Widget* p = sliders->getChildAt(i);
        EXPECT_TRUE(Inside(p->getCoord(), sliders->getSize())) << p->getName() << " " << p->getCoord().print();
    }
    for (MyGUI::Widget* p : parts)
        if (auto* b = p->castType<MyGUI::Button>(false); b && !b->getCaption().empty())
            EXPECT_LE(b->getTextSize().width, b->getTextRegion().width + 1) << p->getName() << " '" << b->getCaption() << "'";
}

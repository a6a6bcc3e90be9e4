// The paints page over the shipped palette: a paint is picked by its icon, edited with
// the sliders, and the palette is added to, reordered, deleted from, saved and loaded
// with the page's buttons; a save that can't be written says so and keeps the file.
#include "GamePage.h"
#include "common/gui/Slider.h"
#include "common/gui/SliderValue.h"
#include "common/settings/PaintsIni.h"
#include "common/settings/Settings.h"
#include "game/gui/GuiModes.h"
#include "game/gui/paint/PaintList.h"
#include <MyGUI.h>

namespace fs = std::filesystem;

namespace
{
class PaintsPage : public GamePage
{
protected:
    PaintsIni& Palette() { return *app->sc->data->paints; }
    MyGUI::Widget* Icon(size_t i) { return gui->paintIcons.at(i); }
    void Press(const char* button)
    {
        auto* b = Find<MyGUI::Button>(button);
        ASSERT_TRUE(b) << button;
        b->eventMouseButtonClick(b);
    }
    void ClickIcon(size_t i, bool shift = false, bool alt = false)
    {
        app->shiftHeld = shift, app->altHeld = alt;
        win->ClickWidget(Icon(i));
        app->shiftHeld = app->altHeld = false;
    }
    // A slider moved by the player to `pos` (0..1).
    void Slide(const char* name, float pos)
    {
        auto* s = Find<MyGUI::Slider>(name);
        ASSERT_TRUE(s) << name;
        s->setValue(pos);
        s->eventValueChanged(s, pos);
    }
    std::vector<float> Hues()
    {
        std::vector<float> h;
        for (const CarPaint& p : Palette().paints) h.push_back(p.type == 2 ? p.clr3[0][0] : p.clr[0][0]);
        return h;
    }
};
} // namespace

TEST_F(PaintsPage, PickEditAndTheListsButtons)
{
    gui->InitGui();
    ShowGameTab(TabPaints);
    PaintsIni& pal = Palette();
    const size_t n = pal.paints.size();
    ASSERT_GE(n, 8u) << "the shipped palette";
    ASSERT_EQ(gui->paintIcons.size(), n);
    win->SaveShot("paints_page.png");

    //  a paint picked by its icon becomes player 1's paint, in the played setup too
    ClickIcon(2);
    EXPECT_EQ(app->pSet->car_clr, 2);
    EXPECT_EQ(app->pSet->gui.paints[0].clr[0], pal.paints[2].clr[0]);
    EXPECT_EQ(app->pSet->game.paints[0].clr[0], pal.paints[2].clr[0]);
    ASSERT_TRUE(gui->imgPaintCur && gui->imgPaintCur->getVisible());
    EXPECT_EQ(gui->imgPaintCur->getLeft(), Icon(2)->getLeft() - 3);

    //  a slider edits the slot, the preview and the chosen palette paint
    Slide("PaintH", 0.5f);
    EXPECT_FLOAT_EQ(app->pSet->gui.paints[0].clr[0][0], 0.5f);
    EXPECT_FLOAT_EQ(pal.paints[2].clr[0][0], 0.5f);
    EXPECT_NE(gui->txPaintRgb->getCaption().asUTF8().find("RGB: "), std::string::npos);
    win->Render();
    win->SaveShot("paints_edited.png");

    //  add after the chosen one, move it with Shift, swap with Alt, delete
    Press("PaintAdd");
    ASSERT_EQ(pal.paints.size(), n + 1);
    EXPECT_FLOAT_EQ(pal.paints[3].clr[0][0], 0.5f);
    ASSERT_EQ(gui->paintIcons.size(), n + 1);
    const std::vector<float> before = Hues();
    const std::string group0 = pal.paints[0].group;
    ClickIcon(0, true); // the chosen paint (2) goes to the front; the group title stays first
    std::vector<float> moved = before;
    moved.insert(moved.begin(), moved[2]);
    moved.erase(moved.begin() + 3);
    EXPECT_EQ(Hues(), moved);
    EXPECT_EQ(pal.paints[0].group, group0);
    ClickIcon(5, false, true);
    std::swap(moved[2], moved[5]);
    EXPECT_EQ(Hues(), moved);
    EXPECT_EQ(app->pSet->car_clr, 2) << "reordering keeps the choice";
    Press("PaintDel");
    moved.erase(moved.begin() + 2);
    EXPECT_EQ(Hues(), moved);

    //  saved to the user folder; what is loaded back is what was saved
    Press("PaintSave");
    ASSERT_TRUE(fs::exists(user / "paints.ini"));
    Press("PaintLoadDef");
    EXPECT_EQ(pal.paints.size(), n) << "the game's palette";
    Press("PaintLoad");
    EXPECT_EQ(Hues(), moved) << "the user's palette";
    EXPECT_EQ(gui->paintIcons.size(), moved.size());
}

TEST_F(PaintsPage, FailedSaveWarnsAndKeepsTheFile)
{
    gui->InitGui();
    ShowGameTab(TabPaints);
    // a folder where the file should go: nothing can be written over it
    fs::create_directories(user / "paints.ini" / "kept");
    Press("PaintSave");
    win->Render();
    EXPECT_TRUE(Shows("Not saved")) << "the warning box";
    win->SaveShot("paints_save_failed.png");
    EXPECT_TRUE(fs::exists(user / "paints.ini" / "kept"));
    EXPECT_FALSE(fs::exists(user / "paints.ini.tmp"));
}

TEST_F(PaintsPage, RandomPaintPicksFromThePaletteOrMakesOne)
{
    gui->InitGui();
    ShowGameTab(TabPaints);
    const int n = int(Palette().paints.size());
    app->pSet->paintAdj = false;
    std::vector<bool> seen(size_t(n), false);
    for (int i = 0; i < 40 * n; ++i)
    {
        gui->RandomPaint();
        ASSERT_GE(app->pSet->car_clr, 0);
        ASSERT_LT(app->pSet->car_clr, n);
        seen[size_t(app->pSet->car_clr)] = true;
    }
    EXPECT_TRUE(seen.back()) << "the last paint is picked too";
    app->pSet->paintAdj = true;
    const int type = app->pSet->gui.paints[0].type;
    gui->RandomPaint();
    EXPECT_EQ(app->pSet->car_clr, -1);
    EXPECT_EQ(app->pSet->gui.paints[0].type, type);

    //  an empty palette: nothing to pick or step to
    Palette().paints.clear();
    app->pSet->paintAdj = false;
    app->pSet->car_clr = 3;
    gui->RandomPaint();
    gui->PaintListNext(1);
    gui->PaintListNext(-7);
    EXPECT_EQ(app->pSet->car_clr, 3);
}

TEST_F(PaintsPage, TheSlidersFollowThePlayerTab)
{
    gui->InitGui();
    ShowGameTab(TabPaints);
    Settings& s = *app->pSet;
    s.gui.paints[0].rough = 0.1f, s.gui.paints[2].rough = 0.4f;
    s.gui.paints[0].clr[0] = {0.0f, 1.f, 1.f}, s.gui.paints[2].clr[0] = {0.6f, 1.f, 1.f};
    gui->UpdatePaint(false);
    auto* tab = gui->tabPlayer;
    ASSERT_TRUE(tab && tab->getItemCount() > 2);
    const std::string rgb0 = gui->txPaintRgb->getCaption();

    //  the third player's tab: its paint on the sliders, the preview and the played setup
    tab->setIndexSelected(2);
    tab->eventTabChangeSelect(tab, 2);
    EXPECT_NE(gui->Sv("PaintRough").ValueText().find("0.4"), std::string::npos) << gui->Sv("PaintRough").ValueText();
    EXPECT_NE(gui->txPaintRgb->getCaption().asUTF8(), rgb0) << "the preview of the third player's colour";
    EXPECT_FLOAT_EQ(s.game.paints[2].clr[0][0], 0.6f);
    Slide("PaintRough", 1.f);
    EXPECT_GT(s.gui.paints[2].rough, 0.4f) << "the slider edits the third player's paint";
    EXPECT_FLOAT_EQ(s.gui.paints[0].rough, 0.1f) << "and not the first one's";

    //  back on the first tab the sliders are the first player's again
    tab->setIndexSelected(0);
    tab->eventTabChangeSelect(tab, 0);
    EXPECT_EQ(gui->txPaintRgb->getCaption().asUTF8(), rgb0);
    EXPECT_NE(gui->Sv("PaintRough").ValueText().find("0.1"), std::string::npos) << gui->Sv("PaintRough").ValueText();
}

TEST(PaintList, Steps)
{
    struct Case
    {
        int current, step, count, next;
    } cases[] = {{-1, 1, 5, 0}, {4, 1, 5, 0}, {0, -1, 5, 4}, {2, -12, 5, 0}, {1, 1, 0, -1}, {7, 1, 5, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(paintlist::Step(c.current, c.step, c.count), c.next) << c.current << " " << c.step << " " << c.count;
}

TEST(PaintList, AddStopsAtTheReadersLimit)
{
    std::vector<CarPaint> paints(size_t(PaintsIni::MaxPaints) - 1);
    EXPECT_TRUE(paintlist::Add(paints, -1, CarPaint{}));
    EXPECT_FALSE(paintlist::Add(paints, -1, CarPaint{}));
    EXPECT_EQ(paints.size(), size_t(PaintsIni::MaxPaints));
}

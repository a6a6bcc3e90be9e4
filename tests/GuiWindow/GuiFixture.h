/*
 * Gives GUI tests a shared base: a static window made once for a suite, a layout loaded by each
 * test, and a typed search for widgets by name.
 */
#pragma once
#include "GuiWindow.h"
#include <MyGUI.h>
#include <gtest/gtest.h>
#include <memory>

// One window per test program; each test loads its layouts and unloads them after.
class GuiTest : public ::testing::Test
{
public:
    static void SetUpTestSuite() { win = std::make_unique<GuiWindow>(); }
    static void TearDownTestSuite() { win.reset(); }

protected:
    void TearDown() override
    {
        if (!layout.empty()) MyGUI::LayoutManager::getInstance().unloadLayout(layout);
        layout.clear();
        // Parks the mouse in the corner, so the next test does not start with it resting on a
        // widget.
        win->Move(799, 599);
    }
    void Load(const std::string& file) { layout = MyGUI::LayoutManager::getInstance().loadLayout(file); }
    template <class T> T* Find(const std::string& name)
    {
        // Gives null both for a missing widget and for one of another type.
        MyGUI::Widget* w = win->gui->findWidgetT(name, false);
        return w ? w->castType<T>(false) : nullptr;
    }

    static inline std::unique_ptr<GuiWindow> win;
    MyGUI::VectorWidgetPtr layout;
};

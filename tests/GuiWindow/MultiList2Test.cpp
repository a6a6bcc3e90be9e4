/*
 * Drives a multi-column list in a test window and checks sorting state, selection, column edits
 * and error texts. SetUp loads the layout, adds two columns and then three rows, so each test
 * starts from the same 2 by 3 table. The tests act either by mouse, through pixel positions worked
 * out from those column widths, or by direct calls, and then read the state back from the list and
 * from its per-column lists. A header click changes sort fields and leaves the rows where they
 * are. The hard-coded pixel offsets and the expected index ranges depend on what SetUp builds.
 */
#include "GuiFixture.h"
#include "common/gui/MultiList2.h"
#include <functional>

namespace
{
class MultiList2Window : public GuiTest
{
protected:
    MyGUI::MultiList2* list = nullptr;
    void SetUp() override
    {
        // A failed ASSERT in SetUp makes GoogleTest skip the test body, so the tests use list
        // without checking it again.
        Load("Widgets.layout");
        list = Find<MyGUI::MultiList2>("List");
        ASSERT_TRUE(list);
        list->addColumn("Track", 200);
        list->addColumn("Time", 120);
        const char* rows[][2] = {
            {"Isl6-Flooded", "1:12.40"}, {"Des4-Canyon", "2:03.10"}, {"For2-Hills", "1:45.00"}};
        for (auto& r : rows)
        {
            // The row's data is made a std::string on purpose: it is read back below as
            // getSubItemDataAt<std::string>, and the stored type has to match the one asked for.
            list->addItem(r[0], std::string(r[0]));
            // The row must exist before its second cell can be set; a row just added is the last
            // one, hence count - 1.
            list->setSubItemAt(1, list->getItemCount() - 1, r[1]);
        }
        win->Render(1);
    }
    // Header centre of a column: the skin's header row starts 3 px in.
    void ClickHeader(int col)
    {
        // Offsets follow SetUp's widths of 200 and 120: column 0 is hit at 3 + 100 = 103, and any
        // other col at 3 + 200 + 2 + 60 = 265, past the first column and a 2 px gap.
        const MyGUI::IntCoord c = list->getAbsoluteCoord();
        const int x = col == 0 ? 3 + 100 : 3 + 200 + 2 + 60;
        win->Click(c.left + x, c.top + 3 + 12);
    }
    // Takes the first column's texts in row order, so comparing two results shows whether rows
    // moved.
    std::vector<std::string> Names()
    {
        std::vector<std::string> v;
        for (size_t r = 0; r < list->getItemCount(); ++r) v.push_back(list->getItemNameAt(r));
        return v;
    }
};
} // namespace

TEST_F(MultiList2Window, HeaderClicksSetTheSortStateButNeverMoveRows)
{
    const auto before = Names();
    // A first click on a column sorts upwards and each repeat flips the direction. Going from
    // column 1, left at down, back to column 0 starts upwards again instead of keeping the
    // direction.
    struct Step
    {
        int col;
        size_t column;
        bool up;
    } steps[] = {{0, 0, true}, {0, 0, false}, {0, 0, true}, {1, 1, true}, {1, 1, false}, {0, 0, true}};
    for (const Step& s : steps)
    {
        ClickHeader(s.col);
        EXPECT_EQ(list->sortColumn, s.column) << s.col;
        EXPECT_EQ(list->sortUp, s.up) << s.col;
        EXPECT_EQ(Names(), before);
    }
    EXPECT_EQ(list->sortColumnOld, MyGUI::ITEM_NONE); // the owner's to update
}

TEST_F(MultiList2Window, ClickedRowIsSelectedInEveryColumnAndReported)
{
    std::vector<size_t> reported;
    // The delegate holds a plain pointer to sink, which lives on the stack of this test, so the
    // event must not fire after the body returns.
    struct Sink
    {
        std::vector<size_t>* out;
        void On(MyGUI::MultiList2*, size_t i) { out->push_back(i); }
    } sink{&reported};
    list->eventListChangePosition += MyGUI::newDelegate(&sink, &Sink::On);

    // Taken from the second column's own list: 3 + 24 + 12 = 39 px down passes the 24 px first row
    // and lands in the middle of row 1.
    const MyGUI::IntCoord c = list->getSubItemAt(1)->getAbsoluteCoord();
    win->Click(c.left + 30, c.top + 3 + 24 + 12); // second row, in the time column
    EXPECT_EQ(list->getIndexSelected(), 1u);
    EXPECT_EQ(list->getSubItemAt(0)->getIndexSelected(), 1u);
    EXPECT_EQ(list->getSubItemAt(1)->getIndexSelected(), 1u);
    EXPECT_EQ(reported, std::vector<size_t>{1});
    EXPECT_EQ(*list->getSubItemDataAt<std::string>(0, 1), "Des4-Canyon");

    list->setIndexSelected(2); // by code: no event
    EXPECT_EQ(reported.size(), 1u);
    EXPECT_EQ(list->getSubItemAt(1)->getIndexSelected(), 2u);
    // Inserting above the selection moves its index from 2 to 3, so the same row, "For2-Hills",
    // stays selected.
    list->insertItemAt(0, "Test1-Flat");
    EXPECT_EQ(list->getIndexSelected(), 3u);
    EXPECT_EQ(list->getItemNameAt(3), "For2-Hills");
}

TEST_F(MultiList2Window, ColumnsAddedLaterGetEmptyCellsAndInsertSwapsPlaces)
{
    // Three rows exist already, so the new column must be filled with three empty cells to keep
    // all columns equally long.
    list->addColumn("Rating", 60);
    ASSERT_EQ(list->getSubItemAt(2)->getItemCount(), 3u);
    EXPECT_EQ(list->getSubItemNameAt(2, 2), "");
    // The newcomer changes places with the column at the index instead of shifting the rest: Track
    // goes from 0 to 3, while Time and Rating keep 1 and 2.
    list->insertColumnAt(0, "Ver", 40);
    std::vector<std::string> cols;
    for (size_t i = 0; i < list->getColumnCount(); ++i) cols.push_back(list->getColumnNameAt(i));
    EXPECT_EQ(cols, (std::vector<std::string>{"Ver", "Time", "Rating", "Track"}));

    // The click lands at x = 103 whatever the columns now are. Ver is 40 wide, so Time spans 45 to
    // 165 and takes it; the check therefore asks for some sort column, not for column 0.
    ClickHeader(0);
    EXPECT_NE(list->sortColumn, MyGUI::ITEM_NONE);
    // Column 3 is Track, not the one clicked, yet removing it still resets the sort state.
    list->removeColumnAt(3);
    EXPECT_EQ(list->sortColumn, MyGUI::ITEM_NONE);
    EXPECT_TRUE(list->sortUp);
}

TEST_F(MultiList2Window, IndexErrorsThrowTheGuisExceptionWithTheirTexts)
{
    // Valid indexes end at 1 for the two columns and at 2 for the three rows. The calls must leave
    // the table unchanged when they throw, because later entries expect the same ranges [2] and
    // [3].
    struct Case
    {
        std::function<void()> call;
        std::string text;
    } cases[] = {
        {[&] { list->getColumnNameAt(2); }, "MultiList2::getColumnNameAt : index number 2 out of range [2]"},
        {[&] { list->setColumnNameAt(5, "x"); },
         "MultiList2::setColumnNameAt : index number 5 out of range [2]"},
        {[&] { list->setColumnWidthAt(2, 10); },
         "MultiList2::setColumnWidthAt : index number 2 out of range [2]"},
        {[&] { list->removeColumnAt(9); }, "MultiList2::removeColumnAt : index number 9 out of range [2]"},
        {[&] { list->getSubItemAt(3); }, "MultiList2::getSubItemAt : index number 3 out of range [2]"},
        {[&] { list->_getItemAt(2); }, "MultiList2::_getItemAt : index number 2 out of range [2]"},
        {[&] { list->insertColumnAt(3, "x"); },
         "MultiList2::insertColumnAt : insert index number 3 out of range [2] or not ITEM_NONE"},
        {[&] { list->insertItemAt(4, "x"); },
         "MultiList2::insertItemAt : insert index number 4 out of range [3] or not ITEM_NONE"},
        {[&] { list->setSubItemAt(0, 3, "x"); },
         "MultiList2::setSubItemAt : index number 3 out of range [3]"},
        {[&] { list->getSubItemNameAt(1, 7); },
         "MultiList2::getSubItemNameAt : index number 7 out of range [3]"},
        {[&] { list->getSubItemDataAt<std::string>(0, 3); },
         "MultiList2::getSubItemDataAt : index number 3 out of range [3]"},
        {[&] { list->setIndexSelected(3); },
         "MultiList2::setIndexSelected : index number 3 out of range [3]"},
    };
    for (const Case& c : cases)
    {
        try
        {
            c.call();
            ADD_FAILURE() << "no exception: " << c.text;
        }
        catch (const MyGUI::Exception& e)
        {
            // The GUI's exception macro ends its description with a line break, which the table
            // leaves out.
            EXPECT_EQ(e.getDescription(), c.text + "\n");
            EXPECT_EQ(e.getSource(), "MyGUI");
        }
    }
    EXPECT_NO_THROW(list->setIndexSelected(MyGUI::ITEM_NONE));

    // Rows live in the columns, so without columns the count is 0, and both adding a row and
    // selecting row 0 must throw.
    list->removeAllColumns();
    EXPECT_EQ(list->getItemCount(), 0u);
    for (auto call : {std::function<void()>([&] { list->addItem("x"); }),
                      std::function<void()>([&] { list->setIndexSelected(0); })})
        EXPECT_THROW(call(), MyGUI::Exception);
}

// A selection follows its items when one of the list is deleted: the deleted one leaves
// it, those behind it move down, so a group edit acts on what was selected.
#include "objects/ItemSelection.h"
#include <gtest/gtest.h>
#include <vector>

namespace
{
std::vector<int> Of(const ItemSelection& s) { return {s.Items().begin(), s.Items().end()}; }
} // namespace

TEST(ItemSelection, DeletesRenumberTheSelection)
{
    struct Case
    {
        std::vector<int> selected;
        int erased;
        std::vector<int> after;
    };
    const Case cases[] = {
        {{1, 3, 5}, 3, {1, 4}},   // a selected item deleted
        {{1, 3, 5}, 0, {0, 2, 4}}, // one in front of all
        {{1, 3, 5}, 2, {1, 2, 4}}, // one between
        {{1, 3, 5}, 9, {1, 3, 5}}, // one behind all
        {{0}, 0, {}},             // the only one
        {{}, 4, {}},
    };
    for (const Case& c : cases)
    {
        ItemSelection s;
        for (int i : c.selected) s.Add(i);
        s.Erased(c.erased);
        EXPECT_EQ(Of(s), c.after) << "erased " << c.erased;
    }
}

TEST(ItemSelection, ToggleAllAndClear)
{
    ItemSelection s;
    s.Toggle(2);
    s.Toggle(4);
    s.Toggle(2);
    EXPECT_EQ(Of(s), std::vector<int>{4});
    s.All(3);
    EXPECT_EQ(Of(s), (std::vector<int>{0, 1, 2, 4}));
    s.Clear();
    EXPECT_TRUE(s.Empty());
}

/*
 * Edits a set of list indices; Erased renumbers into a second set, so {1, 3, 4} minus 3 becomes
 * {1, 3}.
 */
#include "objects/ItemSelection.h"

void ItemSelection::Toggle(int index)
{
    if (!items.erase(index)) items.insert(index);
}

void ItemSelection::All(int count)
{
    for (int i = 0; i < count; ++i) items.insert(i);
}

void ItemSelection::Erased(int index)
{
    std::set<int> moved;
    for (int i : items)
        if (i != index) moved.insert(i > index ? i - 1 : i);
    items.swap(moved);
}

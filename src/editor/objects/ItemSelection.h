#pragma once
#include <set>

// Indices of the selected items of one list. When an item is deleted its index leaves
// the selection and the indices behind it move down with their items, so a group
// edit never lands on an item that was not selected.
class ItemSelection
{
public:
    void Toggle(int index);
    void Add(int index) { items.insert(index); }
    void Clear() { items.clear(); }
    void All(int count); // 0 .. count - 1
    bool Has(int index) const { return items.count(index) != 0; }
    bool Empty() const { return items.empty(); }
    int Size() const { return int(items.size()); }
    void Erased(int index); // the item at index was removed from the list
    const std::set<int>& Items() const { return items; }

private:
    std::set<int> items; // ascending
};

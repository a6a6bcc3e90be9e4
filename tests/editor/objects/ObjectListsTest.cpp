/*
 * Feeds hand-written folders, rows and steps to MakeObjectListRows, CategoryRows and SteppedRow
 * and compares the results with the tables beside them. Lists are flattened by Joined first, so
 * one string checks content and order together. A failing case prints its label or inputs and the
 * remaining cases still run.
 */
#include "objects/ObjectLists.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace
{
// Only the exact name counts, so barrow, with the same first four letters, stays static.
bool BarrelIsDynamic(const std::string& n) { return n == "barrel"; }
// The bar goes only between entries: a and b give a|b.
std::string Joined(const std::vector<std::string>& v)
{
    std::string s;
    for (const std::string& e : v) s += (s.empty() ? "" : "|") + e;
    return s;
}
} // namespace

TEST(ObjectListRows, FoldersGiveDynamicStaticAndGroupRows)
{
    struct Case
    {
        const char* what;
        std::vector<ObjectFolderMeshes> folders;
        // The names and grouped lists hold bare names; the other three keep the colour code as
        // part of the row.
        const char *dynamic, *statics, *categories, *names, *grouped;
    };
    // In the last case abc comes twice yet is listed once and makes no group, while abcd1 and
    // abcd2 share abcd and become one category row.
    const Case cases[] = {
        {"a group of two and a single in one folder",
         {{"", {"lamp", "tree01", "tree02"}}},
         "", "#D0D0C8lamp", "#F0B0B0tree", "lamp|tree01|tree02", "tree01|tree02"},
        {"groups never span folders",
         {{"", {"rock_a"}}, {"#FFB060---- Rocks", {"rock_b"}}},
         "", "#D0D0C8rock_a|#D0D0C8rock_b", "#FFB060---- Rocks", "rock_a|rock_b", ""},
        {"the dynamic mesh is listed first and in no group; the sphere in none",
         {{"", {"barrel", "barrow", "cone", "sphere"}}},
         "#A0E0FFbarrel", "#D0D0C8barrow|#D0D0C8cone", "", "barrel|barrow|cone", ""},
        {"a name of another folder is listed once, as the first folder has it",
         {{"", {"barrel", "crate"}}, {"#FFB060---- Rocks", {"barrel", "crate", "rock_boulder", "rock_slab"}}},
         "#A0E0FFbarrel", "#D0D0C8crate", "#FFB060---- Rocks|#F0B0B0rock", "barrel|crate|rock_boulder|rock_slab",
         "rock_boulder|rock_slab"},
        {"short names are their own group key", {{"", {"abc", "abc", "abcd1", "abcd2"}}}, "", "#D0D0C8abc",
         "#F0B0B0abcd", "abc|abcd1|abcd2", "abcd1|abcd2"},
    };
    for (const Case& c : cases)
    {
        const ObjectListRows r = MakeObjectListRows(c.folders, BarrelIsDynamic);
        EXPECT_EQ(Joined(r.dynamic), c.dynamic) << c.what;
        EXPECT_EQ(Joined(r.statics), c.statics) << c.what;
        EXPECT_EQ(Joined(r.categories), c.categories) << c.what;
        EXPECT_EQ(Joined(r.names), c.names) << c.what;
        EXPECT_EQ(Joined(r.grouped), c.grouped) << c.what;
    }
}

TEST(ObjectListRows, CategoryRowListsItsGroupAndAHeadingNothing)
{
    const std::vector<std::string> grouped = {"rock_boulder", "rock_slab", "tree01", "tree02", "rock"};
    struct Case
    {
        const char *row, *rows;
    };
    // The row ending in roc finds nothing, although two grouped names begin with it.
    const Case cases[] = {
        {"#F0B0B0rock", "#E0E080rock_boulder|#E0E080rock_slab"}, // "rock" itself is too short
        {"#F0B0B0tree", "#E0E080tree01|#E0E080tree02"},
        {"#FFB060---- Rocks", ""}, // a heading chooses no group
        {"#F0B0B0roc", ""},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(Joined(CategoryRows(grouped, c.row)), c.rows) << c.row;
}

TEST(ObjectListRows, SteppedRowStaysWithinTheList)
{
    struct Case
    {
        int selected, step, count, row;
    };
    // 2 + 8 = 10 stops at the last row, 4, and 3 - 64 = -61 stops at 0; a list without rows gives
    // -1.
    const Case cases[] = {
        {0, 1, 5, 1}, {4, 1, 5, 4}, {0, -1, 5, 0}, {2, 8, 5, 4}, {3, -64, 5, 0}, {0, 1, 0, -1}, {0, 0, 1, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SteppedRow(c.selected, c.step, c.count), c.row) << c.selected << " " << c.step << " " << c.count;
}

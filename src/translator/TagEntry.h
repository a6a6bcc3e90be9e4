#pragma once
#include <string>

namespace vl::translator
{
// One accepted tag of the English tag file, with where it is used.
struct TagEntry
{
    std::string comment; // the comment current when the tag was read
    std::string name;
    std::string text; // as written in the tag file, entities untouched
    std::string layoutRefs;
    std::string sourceRefs;
};
} // namespace vl::translator

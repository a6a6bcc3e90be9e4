#pragma once
#include "LogFile.h"
#include "TagEntry.h"

#include <ostream>
#include <string>
#include <vector>

namespace vl::translator
{
// Writes the gettext template and gathers the tags the log lists at the end.
class PotWriter
{
public:
    PotWriter(std::ostream& out, LogFile& log) : out_(out), log_(log) {}
    void Header(const std::string& dateText);
    void Entry(const TagEntry& entry);

    // "  name" lines of tags used nowhere, "  name length" lines of tags with
    // very long references.
    const std::string& Unused() const { return unused_; }
    const std::string& Long() const { return long_; }

private:
    void Note(const TagEntry& entry);

    std::ostream& out_;
    LogFile& log_;
    std::string unused_;
    std::string long_;
};

// Tags that are built in code from a prefix and are not expected in any file.
bool IsComposedName(const std::string& name);
} // namespace vl::translator

#pragma once
#include "Caption.h"
#include "LogFile.h"
#include "TagEntry.h"

#include <cstdint>
#include <istream>
#include <set>
#include <utility>
#include <vector>

namespace vl::translator
{
// What the tag file yields: the entries in file order and the counts shown on
// the console.
struct TagList
{
    std::vector<TagEntry> entries;
    TagTextMap texts;
    std::int32_t inputs = 0;      // names beginning with "Input"
    std::int32_t tips = 0;        // names beginning with "Tip"
    std::int32_t underscores = 0; // names holding "_"
};

// Reads the tag file line by line as text; problems go to the log.
class TagFileReader
{
public:
    explicit TagFileReader(LogFile& log) : log_(log) {}
    TagList Read(std::istream& in);

private:
    void ReadComment(const std::string& line);
    void ReadTag(const std::string& line);
    void Accept(const std::string& name, const std::string& text);
    void CheckDuplicateText(const std::string& name, const std::string& text);

    LogFile& log_;
    TagList tags_;
    std::string comment_;
    std::map<std::string, std::string> textOwners_;          // English text to its first tag
    std::set<std::pair<std::string, std::string>> accepted_; // name and text of every entry
};
} // namespace vl::translator

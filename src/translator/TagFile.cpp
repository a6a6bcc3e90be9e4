/*
 * Picks tags out of the XML by plain text search, one line at a time, so a tag has to stand whole
 * on its line. A comment line sets comment_, which later accepted tags copy until another comment
 * replaces it. ReadTag filters the line, Accept drops exact repeats and records the rest, and
 * CheckDuplicateText merely warns.
 */
#include "TagFile.h"
#include "Text.h"
#include "TextFile.h"

namespace vl::translator
{
static bool BeginsWith(const std::string& text, const std::string& start)
{
    return text.rfind(start, 0) == 0;
}

TagList TagFileReader::Read(std::istream& in)
{
    std::string line;
    while (ReadLine(in, line))
    {
        if (line.empty()) continue;
        // A line holding both a comment and a tag counts as a comment, and its tag is not read.
        if (Contains(line, "<!--"))
            ReadComment(line);
        else
            ReadTag(line);
    }
    // The result is moved out while comment_, textOwners_ and accepted_ stay filled, so use a new
    // reader for each file.
    return std::move(tags_);
}

void TagFileReader::ReadComment(const std::string& line)
{
    // Separator lines of dashes keep the heading above them.
    const std::string comment = TextBetween(line, "<!--", "-->");
    if (HasLetterOrDigit(comment)) comment_ = TrimBlanks(comment);
}

void TagFileReader::ReadTag(const std::string& line)
{
    const std::string name = TextBetween(line, "<Tag name=\"", "\">");
    if (name.empty()) return; // declaration, root element, closing lines
    const std::string text = TextBetween(line, "\">", "</");
    if (text.empty())
    {
        log_.Line("ERR: tag text empty !");
        return;
    }
    if (Contains(name, "LANG_") || name == "GameVersion" || name == "PageURL") return;
    Accept(name, text);
}

void TagFileReader::Accept(const std::string& name, const std::string& text)
{
    // A second entry with the same context and text would make the template
    // invalid for msgfmt.
    if (!accepted_.insert({name, text}).second)
    {
        log_.Line("WARN: duplicate tag: " + name);
        return;
    }
    tags_.entries.push_back({comment_, name, text, {}, {}});
    // The same name with another text gets this far too: both entries stay, while texts keeps the
    // later one.
    tags_.texts[name] = text;
    // The counts can overlap: Input_Jump adds to inputs and to underscores.
    if (BeginsWith(name, "Input")) ++tags_.inputs;
    if (BeginsWith(name, "Tip")) ++tags_.tips;
    if (Contains(name, "_")) ++tags_.underscores;
    CheckDuplicateText(name, text);
}

void TagFileReader::CheckDuplicateText(const std::string& name, const std::string& text)
{
    const auto owner = textOwners_.find(text);
    if (owner == textOwners_.end())
    {
        textOwners_.emplace(text, name);
        return;
    }
    if (Contains(name, "Hint-")) return;
    log_.Line("WARN: duplicate tag text: " + text);
    log_.Line("   for tag: " + name);
    log_.Line("   is in: " + owner->second);
}
} // namespace vl::translator

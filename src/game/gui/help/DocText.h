#pragma once
#include <istream>
#include <string>
#include <vector>

// The help window's documents as the GUI's coloured text: headings in their own
// colour, Markdown's '#' and "**" marks dropped.
namespace doctext
{
constexpr const char* HeadingColour = "#B0D0FF";
constexpr const char* BodyColour = "#C8D0D8";

// The page text of a document; with fromLinks only its "## Links" line and what follows.
std::string Page(std::istream& in, bool fromLinks);
// Outside text for a colour-parsing widget: every '#' doubled, so that none starts a colour.
std::string Plain(const std::string& s);
// The credits: each car's about.txt, then the "_*txt" notice files of the folders.
std::string Credits(const std::string& dataDir, const std::vector<std::string>& cars);
// The folders whose notice files the credits show, each with its full path.
std::vector<std::string> CreditFolders(const std::string& dataDir);
} // namespace doctext

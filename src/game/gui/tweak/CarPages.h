#pragma once
#include <array>
#include <string>
#include <vector>

// The car file in the tweak window: its lines spread over twelve edit pages,
// one run of sections a page, and back.
namespace carpages
{
constexpr int Pages = 12;
using PageTexts = std::array<std::string, Pages>;

// A file line as an edit box shows it: line break added, '#' doubled. The pages are
// read back with the edit box's plain text, which undoes the doubling and holds
// no colour of the edit box, so a file's own colour-like text stays as it was.
std::string ToEdit(std::string line);
// The pages of the lines (each already made by ToEdit).
PageTexts Split(const std::vector<std::string>& lines);
} // namespace carpages

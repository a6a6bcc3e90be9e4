#pragma once

// The project's web site and the pages the programs link to.
namespace vl
{
inline constexpr const char* HelpSite = "https://vellora3.example.org";
inline constexpr const char* EditorDocsPage = "/docs/editor"; // the track editor's documentation
} // namespace vl

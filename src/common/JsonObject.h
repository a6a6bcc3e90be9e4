#pragma once
#include <rapidjson/document.h>
#include <string>

namespace vl
{
// Parses text that must hold one JSON object. rapidjson 1.1.0 steps a null
// pointer when the top level is a scalar, so the shape is checked first: text
// whose first non-blank character is not '{' never reaches the parser.
// On false, error holds "not a JSON object" or the parser's message and offset.
bool ParseJsonObject(rapidjson::Document& doc, const std::string& text, std::string& error);
}  // namespace vl

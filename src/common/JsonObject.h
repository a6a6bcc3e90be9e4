#pragma once
#include <rapidjson/document.h>
#include <string>

namespace vl
{
// Parses text that must hold one JSON object, nested at most 512 deep, into doc
// (its allocator). rapidjson 1.1.0 offsets a null pointer in its building stacks
// and on a top-level scalar, so the shape is checked first and the tree is built
// from the reader's events without those stacks. On false, error holds
// "not a JSON object", the depth, or the parser's message and offset; with
// offset given, the offset goes there (0 when none) and error holds the reason only.
bool ParseJsonObject(rapidjson::Document& doc, const std::string& text, std::string& error,
                     size_t* offset = nullptr);
}  // namespace vl

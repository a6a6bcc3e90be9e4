#include "common/JsonObject.h"
#include <rapidjson/error/en.h>

namespace vl
{
bool ParseJsonObject(rapidjson::Document& doc, const std::string& text, std::string& error)
{
    const size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos || text[first] != '{')
    {
        error = "not a JSON object";
        return false;
    }
    doc.Parse(text.c_str(), text.size());
    if (doc.HasParseError())
    {
        error = std::string(rapidjson::GetParseError_En(doc.GetParseError())) + " at offset " +
                std::to_string(doc.GetErrorOffset());
        return false;
    }
    return true;
}
}  // namespace vl

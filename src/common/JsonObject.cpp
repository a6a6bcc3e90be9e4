#include "common/JsonObject.h"
#include <rapidjson/error/en.h>
#include <rapidjson/reader.h>
#include <utility>
#include <vector>

namespace vl
{
namespace
{
// Builds the document from the reader's events on a stack of its own: the
// document's own building stack (rapidjson 1.1.0) offsets a null pointer on its
// first push, for every text.
class TreeBuilder
{
public:
    explicit TreeBuilder(rapidjson::Document::AllocatorType& alloc) : alloc_(alloc) {}

    bool Null() { return Add(rapidjson::Value()); }
    bool Bool(bool b) { return Add(rapidjson::Value(b)); }
    bool Int(int i) { return Add(rapidjson::Value(i)); }
    bool Uint(unsigned u) { return Add(rapidjson::Value(u)); }
    bool Int64(int64_t i) { return Add(rapidjson::Value(i)); }
    bool Uint64(uint64_t u) { return Add(rapidjson::Value(u)); }
    bool Double(double d) { return Add(rapidjson::Value(d)); }
    bool RawNumber(const char* s, rapidjson::SizeType n, bool) { return String(s, n, true); }
    bool String(const char* s, rapidjson::SizeType n, bool) { return Add(rapidjson::Value(s, n, alloc_)); }
    bool Key(const char* s, rapidjson::SizeType n, bool c) { return String(s, n, c); }
    bool StartObject() { return true; }
    bool StartArray() { return true; }

    bool EndObject(rapidjson::SizeType members)
    {
        rapidjson::Value obj(rapidjson::kObjectType);
        const size_t first = values_.size() - 2 * size_t(members); // key, value pairs
        for (size_t i = first; i < values_.size(); i += 2) obj.AddMember(values_[i], values_[i + 1], alloc_);
        values_.resize(first);
        return Add(std::move(obj));
    }

    bool EndArray(rapidjson::SizeType elements)
    {
        rapidjson::Value arr(rapidjson::kArrayType);
        const size_t first = values_.size() - size_t(elements);
        arr.Reserve(elements, alloc_);
        for (size_t i = first; i < values_.size(); ++i) arr.PushBack(values_[i], alloc_);
        values_.resize(first);
        return Add(std::move(arr));
    }

    rapidjson::Value& Root() { return values_.back(); }

private:
    bool Add(rapidjson::Value&& v)
    {
        values_.push_back(std::move(v));
        return true;
    }

    rapidjson::Document::AllocatorType& alloc_;
    std::vector<rapidjson::Value> values_;
};

// The reader descends one call per level: a text of brackets would end the
// program on its stack, so depth is counted first (outside strings).
constexpr int kMaxDepth = 512;

size_t TooDeep(const std::string& text)
{
    int depth = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i)
    {
        const char c = text[i];
        if (inString)
        {
            if (c == '\\') ++i;
            else if (c == '"') inString = false;
        }
        else if (c == '"') inString = true;
        else if (c == '{' || c == '[')
        {
            if (++depth > kMaxDepth) return i;
        }
        else if (c == '}' || c == ']') --depth;
    }
    return std::string::npos;
}
}  // namespace

namespace
{
bool Fail(std::string& error, size_t* offset, std::string reason, size_t at)
{
    if (offset) *offset = at;
    error = offset ? std::move(reason) : reason + " at offset " + std::to_string(at);
    return false;
}
}  // namespace

bool ParseJsonObject(rapidjson::Document& doc, const std::string& text, std::string& error, size_t* offset)
{
    const size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos || text[first] != '{')
    {
        if (offset) *offset = 0;
        error = "not a JSON object";
        return false;
    }
    if (const size_t at = TooDeep(text); at != std::string::npos)
        return Fail(error, offset, "nested deeper than " + std::to_string(kMaxDepth), at);
    // parsed in place (the reader then needs no stack of its own either): a copy
    std::vector<char> buffer(text.begin(), text.end());
    buffer.push_back('\0');
    rapidjson::InsituStringStream in(buffer.data());
    rapidjson::Reader reader;
    TreeBuilder builder(doc.GetAllocator());
    const rapidjson::ParseResult ok = reader.Parse<rapidjson::kParseInsituFlag>(in, builder);
    if (!ok) return Fail(error, offset, rapidjson::GetParseError_En(ok.Code()), ok.Offset());
    static_cast<rapidjson::Value&>(doc) = builder.Root(); // moves the tree into the document
    return true;
}
}  // namespace vl

#include "common/config/CfgFile.h"
#include "common/log/Log.h"
#include <algorithm>
#include <charconv>
#include <fstream>
#include <set>

CfgFile::CfgFile() : buckets(bucketCount) {}
CfgFile::~CfgFile() = default;

uint32_t CfgFile::BucketOf(const std::string& key)
{
    uint32_t h = 5381;
    for (char c : key) h = h * 33u + static_cast<uint32_t>(static_cast<int32_t>(static_cast<signed char>(c)));
    return (h & 0x7FFFFFFFu) % bucketCount;
}

std::string CfgFile::StripChar(std::string s, char c)
{
    size_t p = s.find(c);
    if (p != std::string::npos) s.erase(p, 1);
    return s;
}

bool CfgFile::Load(std::string path)
{
    fileName = path;
    std::ifstream in(path);
    if (!in) return false;
    return Read(in);
}

bool CfgFile::Read(std::istream& in)
{
    std::string section, line;
    // Lines of any length: a long line must not hide the keys after it.
    while (std::getline(in, line))
    {
        size_t nul = line.find('\0');
        if (nul != std::string::npos) line.resize(nul);
        ParseLine(section, line);
    }
    return true;
}

void CfgFile::ParseLine(std::string& section, std::string line)
{
    // Every '\r' goes (files saved on other systems), so no value keeps one a save would drop.
    line.erase(std::remove_if(line.begin(), line.end(), [](char c) { return c == '\r' || c == '\n'; }),
               line.end());
    line = Trim(std::move(line));
    size_t hash = line.find('#');
    if (hash != std::string::npos) line.resize(hash);
    line = Trim(line);
    if (line.empty()) return;

    size_t eq = line.find('=');
    if (eq != std::string::npos)
    {
        std::string name = Trim(line.substr(0, eq)), value = Trim(line.substr(eq + 1));
        if (name.empty() || value.empty()) return;
        CfgValue v;
        v.section = section;
        v.name = name;
        v.Parse(value);
        Store(section.empty() ? name : section + "." + name, v);
        return;
    }
    // The first '[' and the last ']': a name holding brackets reads back as it was written.
    if (size_t open = line.find('['); open != std::string::npos) line.erase(open, 1);
    if (size_t close = line.rfind(']'); close != std::string::npos) line.erase(close, 1);
    section = Trim(line);
}

CfgValue& CfgFile::Store(const std::string& key, const CfgValue& value)
{
    CfgValue& slot = buckets[BucketOf(key)][key];
    slot = value;
    return slot;
}

const CfgValue* CfgFile::Find(std::string key) const
{
    if (!key.empty() && key[0] == '.') key.erase(0, 1);
    const Bucket& b = buckets[BucketOf(key)];
    auto it = b.find(key);
    return it == b.end() ? nullptr : &it->second;
}

void CfgFile::Clear()
{
    fileName.clear();
    for (Bucket& b : buckets) b.clear();
}

bool CfgFile::Get(std::string key, int& out) const
{
    const CfgValue* v = Find(std::move(key));
    if (v) out = v->intValue;
    return v != nullptr;
}
bool CfgFile::Get(std::string key, float& out) const
{
    const CfgValue* v = Find(std::move(key));
    if (v) out = v->floatValue;
    return v != nullptr;
}
bool CfgFile::Get(std::string key, std::string& out) const
{
    const CfgValue* v = Find(std::move(key));
    if (v) out = v->text;
    return v != nullptr;
}
bool CfgFile::Get(std::string key, bool& out) const
{
    const CfgValue* v = Find(std::move(key));
    if (v) out = v->boolValue;
    return v != nullptr;
}
bool CfgFile::Get(std::string key, std::array<float, 3>& out) const
{
    const CfgValue* v = Find(std::move(key));
    if (v) out = v->vecValue;
    return v != nullptr;
}

template <class T> bool CfgFile::GetRequiredT(std::string key, T& out) const
{
    if (Get(key, out)) return true;
    LogO("CFG Error: no parameter \"" + key + "\" in file: " + fileName);
    return false;
}
bool CfgFile::GetRequired(std::string key, int& out) const
{
    return GetRequiredT(std::move(key), out);
}
bool CfgFile::GetRequired(std::string key, float& out) const
{
    return GetRequiredT(std::move(key), out);
}
bool CfgFile::GetRequired(std::string key, std::array<float, 3>& out) const
{
    return GetRequiredT(std::move(key), out);
}

bool CfgFile::Set(std::string key, std::string value)
{
    CfgValue v;
    size_t dot = key.find('.');
    if (dot == std::string::npos)
        v.name = key;
    else
    {
        v.section = key.substr(0, dot);
        v.name = key.substr(dot + 1);
    }
    v.Parse(std::move(value));
    Store(key, v);
    return true;
}

bool CfgFile::Set(std::string key, int value)
{
    return Set(std::move(key), std::to_string(value));
}

bool CfgFile::Set(std::string key, float value)
{
    // Fixed notation with six decimals, independent of the process locale.
    char buf[64];
    auto res = std::to_chars(buf, buf + sizeof buf, static_cast<double>(value), std::chars_format::fixed, 6);
    return Set(std::move(key), std::string(buf, res.ptr));
}

bool CfgFile::Set(std::string key, bool value)
{
    return Set(std::move(key), std::string(value ? "on" : "off"));
}

void CfgFile::ListKeys(std::vector<std::string>& out, std::string section) const
{
    out.clear();
    std::set<std::string> names;
    for (const Bucket& b : buckets)
        for (const auto& kv : b)
        {
            const CfgValue& v = kv.second;
            if (section.empty())
                names.insert(v.section + "." + v.name);
            else if (v.section == section)
                names.insert(v.name);
        }
    out.assign(names.begin(), names.end());
}

void CfgFile::ListSections(std::vector<std::string>& out) const
{
    out.clear();
    std::set<std::string> names;
    for (const Bucket& b : buckets)
        for (const auto& kv : b) names.insert(kv.second.section);
    out.assign(names.begin(), names.end());
}

void CfgFile::GetPointList(std::string section, std::string prefix,
                           std::vector<std::pair<double, double>>& out) const
{
    std::vector<std::string> names;
    ListKeys(names, section);
    for (const std::string& n : names)
    {
        if (n.compare(0, prefix.size(), prefix) != 0) continue;
        std::array<float, 3> p{0.f, 0.f, 0.f};
        Get(section + "." + n, p);
        out.emplace_back(p[0], p[1]);
    }
}

bool CfgFile::Write(std::string path) const
{
    std::ofstream out(path, std::ios::trunc);
    if (!out) return false;
    std::vector<CfgValue> all;
    for (const Bucket& b : buckets)
        for (const auto& kv : b) all.push_back(kv.second);
    // Values without a section go first, so they never land under a section's header
    // (a section whose name sorts before "." would otherwise take them over on reading).
    std::stable_sort(all.begin(), all.end(),
                     [](const CfgValue& a, const CfgValue& b)
                     {
                         if (a.section.empty() != b.section.empty()) return a.section.empty();
                         return a < b;
                     });
    std::string last;
    for (const CfgValue& v : all)
    {
        if (!v.section.empty() && v.section != last)
        {
            out << "\n[ " << v.section << " ]\n";
            last = v.section;
        }
        out << v.name << " = " << v.text << "\n";
    }
    out.close();
    return !out.fail();
}

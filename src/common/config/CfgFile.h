#pragma once
#include "common/config/CfgValue.h"
#include <array>
#include <iosfwd>
#include <map>
#include <string>
#include <utility>
#include <vector>

// A text configuration file in memory: "[section]" lines, "name = value" lines and
// '#' comments. Values are addressed as "section.name" and written back sorted by key.
class CfgFile
{
public:
    static constexpr uint32_t bucketCount = 256;
    std::string fileName; // path of the last Load; named by GetRequired's error line

    CfgFile();
    ~CfgFile();

    bool Load(std::string path);        // merges into what is held; false when it can't be opened
    bool Write(std::string path) const; // every value, sorted; false when it can't be written
    void Clear();

    bool Get(std::string key, int& out) const;
    bool Get(std::string key, float& out) const;
    bool Get(std::string key, std::string& out) const;
    bool Get(std::string key, bool& out) const;
    bool Get(std::string key, std::array<float, 3>& out) const;

    // As Get, and logs "CFG Error: no parameter" naming the key and the file when absent.
    bool GetRequired(std::string key, int& out) const;
    bool GetRequired(std::string key, float& out) const;
    bool GetRequired(std::string key, std::array<float, 3>& out) const;

    bool Set(std::string key, std::string value);
    bool Set(std::string key, const char* value) { return Set(std::move(key), std::string(value)); }
    bool Set(std::string key, int value);
    bool Set(std::string key, float value);
    bool Set(std::string key, bool value);

    // Names of one section (or full keys of all sections for an empty one), sorted.
    void ListKeys(std::vector<std::string>& out, std::string section) const;
    void ListSections(std::vector<std::string>& out) const;
    // Appends (x, y) of every name of the section that begins with the prefix, in name order.
    void GetPointList(std::string section, std::string prefix,
                      std::vector<std::pair<double, double>>& out) const;

    static std::string Trim(std::string s) { return CfgValue::Trim(std::move(s)); }
    static std::string StripChar(std::string s, char c); // removes the first occurrence only

private:
    using Bucket = std::map<std::string, CfgValue>;
    std::vector<Bucket> buckets; // bucketCount maps from full key to value

    bool Read(std::istream& in);
    void ParseLine(std::string& section, std::string line);
    CfgValue& Store(const std::string& key, const CfgValue& value);
    const CfgValue* Find(std::string key) const;
    static uint32_t BucketOf(const std::string& key);
    template <class T> bool GetRequiredT(std::string key, T& out) const;
};

// Any bytes as a configuration file: loads, writes, loads again and demands the
// same keys with the same values, so a save never changes what was read.
#include "FuzzInput.h"
#include "common/config/CfgFile.h"
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace
{
void Demand(bool ok, const std::string& what)
{
    if (ok)
        return;
    std::fprintf(stderr, "round trip changed: %s\n", what.c_str());
    std::abort();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    vl::fuzz::QuietLog();
    CfgFile first, second;
    first.Load(vl::fuzz::WriteInput(data, size, "in.cfg"));
    const std::string saved = vl::fuzz::Folder() + "/saved.cfg";
    Demand(first.Write(saved), "write failed");
    second.Load(saved);

    std::vector<std::string> keys1, keys2;
    first.ListKeys(keys1, "");
    second.ListKeys(keys2, "");
    Demand(keys1 == keys2, "key set (" + std::to_string(keys1.size()) + " then " + std::to_string(keys2.size()) + ")");
    for (const std::string& k : keys1)
    {
        std::string a, b;
        first.Get(k, a);
        second.Get(k, b);
        Demand(a == b, "value of " + k + ": \"" + a + "\" then \"" + b + "\"");
    }
    return 0;
}

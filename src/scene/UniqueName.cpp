#include "UniqueName.h"
#include <atomic>

std::string UniqueName(const std::string& prefix)
{
    static std::atomic<unsigned> counter{0};
    return prefix + "#" + std::to_string(counter++);
}

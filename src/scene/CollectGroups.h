#pragma once

namespace vl
{
// A gem belongs to the played collection when bit (group mod 32) of the
// collection's group mask is set; negative groups wrap the same way.
inline bool InCollectionGroups(int group, int mask)
{
    return (static_cast<unsigned>(mask) >> (((group % 32) + 32) % 32)) & 1u;
}
} // namespace vl

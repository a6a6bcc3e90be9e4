#pragma once
#include <cstdint>
#include <cstdio>
#include <string>

// 64-bit FNV-1a of the name's bytes: the same track name always gives the same id.
inline uint64_t Fnv1a64(const std::string& s)
{
    uint64_t h = 14695981039346656037ull;
    for (unsigned char c : s) h = (h ^ c) * 1099511628211ull;
    return h;
}

// The low 48 bits as 12 upper-case hexadecimal digits, the last part of the descriptor's GUID.
inline std::string TrackNameHash(const std::string& name)
{
    char buf[16];
    std::snprintf(buf, sizeof buf, "%012llX", static_cast<unsigned long long>(Fnv1a64(name) & 0xFFFFFFFFFFFFull));
    return buf;
}

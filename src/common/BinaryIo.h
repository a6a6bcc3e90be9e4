#pragma once
#include <cstdint>
#include <cstring>
#include <istream>
#include <ostream>
#include <string>
#include <type_traits>

namespace vl
{
// Little-endian binary fields; the game only runs on little-endian machines.
static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "binary files are little-endian");

template <class T> void PutRaw(std::ostream& os, const T& v)
{
    static_assert(std::is_trivially_copyable<T>::value, "plain values only");
    os.write(reinterpret_cast<const char*>(&v), sizeof(T));
}

template <class T> bool GetRaw(std::istream& is, T& v)
{
    static_assert(std::is_trivially_copyable<T>::value, "plain values only");
    T tmp;
    if (!is.read(reinterpret_cast<char*>(&tmp), sizeof(T))) return false;
    v = tmp;
    return true;
}

// A string is a length byte and its characters; longer names are cut, never wrapped.
inline void PutShortString(std::ostream& os, const std::string& s)
{
    const size_t n = s.size() > 255 ? 255 : s.size();
    PutRaw(os, static_cast<uint8_t>(n));
    os.write(s.data(), static_cast<std::streamsize>(n));
}

inline bool GetShortString(std::istream& is, std::string& s)
{
    uint8_t n = 0;
    if (!GetRaw(is, n)) return false;
    std::string tmp(n, '\0');
    if (n && !is.read(&tmp[0], n)) return false;
    s = tmp;
    return true;
}
} // namespace vl

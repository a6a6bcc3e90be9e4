#pragma once
// The lobby password never travels or stays in clear: players compare a salted
// digest, 15 hexadecimal digits so that it fits the handshake's text field.
#include <string>

namespace net
{
// Empty for an empty password (a game without one), else the digest.
std::string PasswordDigest(const std::string& clear);
// SHA-256 of the bytes, as 64 lower-case hexadecimal digits.
std::string Sha256Hex(const std::string& bytes);
} // namespace net

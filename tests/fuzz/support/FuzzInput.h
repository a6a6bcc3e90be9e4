#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

// Helpers every fuzz target shares: the readers take paths, so an input
// becomes a file in this process's own scratch folder.
namespace vl::fuzz
{
void QuietLog();                 // readers log each bad value: keep it out of the fuzzer's output
const std::string& Folder();     // this process's scratch folder, made on first use
std::string WriteInput(const uint8_t* data, size_t size, const std::string& name); // path of the file
std::string WriteInput(const std::string& bytes, const std::string& name);
}  // namespace vl::fuzz

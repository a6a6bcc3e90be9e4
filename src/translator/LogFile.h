#pragma once
#include <fstream>
#include <string>

namespace vl::translator
{
// The tool's log: one line at a time, flushed at once so an early end keeps
// what was written. A log that can't be created swallows its lines.
class LogFile
{
public:
    explicit LogFile(const std::string& path);
    bool IsOpen() const { return out_.is_open(); }
    void Line(const std::string& text = {});
    // Text that already holds its own line ends.
    void Text(const std::string& text);

private:
    std::ofstream out_;
};
} // namespace vl::translator

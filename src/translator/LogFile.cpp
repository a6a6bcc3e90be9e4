/*
 * Writes to a file emptied on opening, in binary mode so that '\n' is not changed to a platform's
 * line end.
 */
#include "LogFile.h"

namespace vl::translator
{
LogFile::LogFile(const std::string& path) : out_(path, std::ios::binary | std::ios::trunc) {}

void LogFile::Line(const std::string& text)
{
    if (!out_) return;
    out_ << text << '\n';
    out_.flush();
}

void LogFile::Text(const std::string& text)
{
    if (!out_) return;
    out_ << text;
    out_.flush();
}
} // namespace vl::translator

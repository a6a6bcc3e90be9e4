#pragma once
#include <string>

namespace vl
{
// One line to the renderer's log at the normal level; to standard error when
// no log manager exists yet (headless tools and tests before set-up).
void LogO(const std::string& line);
}  // namespace vl
using vl::LogO;

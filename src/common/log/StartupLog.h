#pragma once
#include <sstream>

// The start-up report: the path manager writes its paths block here, the settings
// loading and the system creation print it to standard output.
extern std::stringstream StartupLog;

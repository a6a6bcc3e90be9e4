#include "StartupLog.h"

std::stringstream StartupLog;

/*
 * Holds the single definition of the stream that the header declares.
 */
#include "common/log/StartupLog.h"

std::stringstream StartupLog;

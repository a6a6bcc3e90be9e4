#pragma once
#include <string>

namespace ICS
{
class InputControlSystem;

// Controller files: the XML document with root "Controller" that holds a
// system's channel filters, the "Global" flag and its controls with binders.
// A missing or broken file leaves the system as it is (a log line tells why).
void loadControllerFile(InputControlSystem& ics, const std::string& path);

// Writes through a temporary file and a rename, so a crash never leaves half
// a file. False (logged) when it could not be written.
bool saveControllerFile(const InputControlSystem& ics, const std::string& path);
} // namespace ICS

#pragma once
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

// SDL key code -> MyGUI key code (DirectInput scan code numbers) for the keys
// the GUI needs as keys; everything else reaches it as text.
using SdlKeyMap = std::unordered_map<int32_t, int32_t>;
void FillSdlKeyToMyGui(SdlKeyMap& map);
// The key code of the table, 0 (none) for a key outside it.
int32_t LookupSdlKey(const SdlKeyMap& map, int32_t sdlKey);

// SDL mouse button (1 left, 2 middle, 3 right, ...) -> MyGUI's (0 left, 1 right, 2 middle).
int MyGuiMouseButton(uint8_t sdlButton);

// The code points of a UTF-8 text; std::logic_error("not a UTF-8 string") when malformed.
std::vector<uint32_t> Utf8ToCodePoints(const std::string& utf8);

// The GUI language from a locale name ("de_DE.UTF-8") and the English name of
// the user's language ("German"): the code of a known name, else the first two
// letters of the locale in lower case; "en" for no locale or "C".
std::string LanguageFromNames(const std::string& locale, const std::string& englishName);
// The same from the process's locale: switches all categories to the user's.
std::string LanguageFromSystem();

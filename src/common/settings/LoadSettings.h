#pragma once
#include <string>

class Settings;
class EditorSettings;

// UserConfigDir + "/" + ("editor" or "game") + ("_old" or "") + ".cfg".
std::string GetSettingsPath(bool editor, bool old);

// Loads the defaults file over the object and saves the result as the user file;
// an old "keys.xml" is moved aside.
void LoadDefaultSettings(Settings* settings, std::string userPath);

// Start-up: folders, the settings object (stored in settings), defaults for a missing
// or outdated file, the start-up report and the extra-instance number of argument 1.
void LoadSettings(Settings*& settings);

// The editor's start-up: the same flow on "editor.cfg" and "editor-default.cfg", with
// no instance number and no input bindings moved aside.
void LoadDefaultEditorSettings(EditorSettings* settings, const std::string& userPath);
void LoadEditorSettings(EditorSettings*& settings);

#pragma once
#include <functional>
#include <string>
#include <vector>

namespace MyGUI
{
class EditBox;
}
class WarningsLog;

// The export's report lines: the program log with a level prefix, the export page's
// log box with the level's colour; levels 0 to 2 add to the editor's warning count.
class ExportLog
{
public:
    void Bind(MyGUI::EditBox* box) { this->box = box; } // may be null: no page built
    void CountIn(WarningsLog* w) { warnings = w; }

    void Clear(); // a new export or tool: the box emptied, the kept lines too
    void Add(int level, const std::string& text);

    // The editor's status line; unset in headless runs.
    std::function<void(const std::string&, float, float, float)> status;
    void Status(const std::string& text, float r, float g, float b)
    {
        if (status) status(text, r, g, b);
    }

    std::vector<std::string> lines; // of the last export, prefixed as in the program log

private:
    MyGUI::EditBox* box = nullptr;
    WarningsLog* warnings = nullptr;
};

#pragma once
#include <string>

namespace MyGUI
{
class EditBox;
class TextBox;
class Widget;
} // namespace MyGUI

// Where the editor's report lines go: the warnings list of the editor window with its
// count caption and icons, or, in a batch run, the program log with level prefixes.
// Counts the lines of level 0 to 2 (the export log adds to the same count).
class WarningsLog
{
public:
    // The editor window's widgets; any may be null (not built yet).
    void Bind(MyGUI::EditBox* list, MyGUI::TextBox* countText, MyGUI::Widget* imgWarn, MyGUI::Widget* imgInfo);
    void SetBatch() { batch = true; } // never cleared: the program ends after the batch

    bool Batch() const { return batch; }
    bool CanWrite() const { return batch || list; }
    int Count() const { return count; }

    void Begin(); // a new check: the count back to 0, the list emptied
    void Add(int level, const std::string& text);
    void End(); // the count caption and icons, or the count to the log
    void CountLevel(int level); // a line written elsewhere (the export log) counts here too

private:
    MyGUI::EditBox* list = nullptr;
    MyGUI::TextBox* countText = nullptr;
    MyGUI::Widget *imgWarn = nullptr, *imgInfo = nullptr;
    bool batch = false;
    int count = 0;
};

// Any bytes as the user's settings files: the game's, the editor's and paints.ini.
#include "FuzzInput.h"
#include "common/settings/EditorSettings.h"
#include "common/settings/PaintsIni.h"
#include "common/settings/Settings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    vl::fuzz::QuietLog();
    const std::string path = vl::fuzz::WriteInput(data, size, "game.cfg");
    Settings s;
    s.Load(path);
    EditorSettings editor;
    editor.Load(path);
    PaintsIni paints; // paints.ini is the same kind of file
    paints.Load(path);
    return 0;
}

/*
 * Turns the older game's material files into Ogre material scripts and writes an object definition
 * beside the meshes found in the export's object folders. Both tools open with StartTool, which
 * empties the log, and close with a count and the time taken. ConvertMaterials reads a source line
 * by line, gathers values in one Material and hands it to WriteMaterial once the next header or
 * the end of the file shows it is complete. CreateOdefs needs no parsing: it walks the folders and
 * passes the mesh names to WriteOdef.
 */
#include "checks/WarnLevels.h"
#include "common/PathManager.h"
#include "common/settings/EditorSettings.h"
#include "export/ExportRoR.h"
#include "export/ExportText.h"
#include "export/OdefFile.h"
#include <algorithm>
#include <cctype>
#include <fstream>

using namespace exporttext;

namespace
{
// The carriage return counts as blank because the sources are opened in binary mode, where CRLF
// lines keep it. A blank line gives npos for a and returns "" before b is used.
std::string Trim(const std::string& s)
{
    const size_t a = s.find_first_not_of(" \t\r"), b = s.find_last_not_of(" \t\r");
    return a == std::string::npos ? "" : s.substr(a, b - a + 1);
}
// The rest of the line one character after the key's end; empty when the line ends there.
std::string After(const std::string& line, const std::string& key)
{
    // The key must occur in the line, which callers test first: npos would wrap into a wrong
    // offset. For "ambient 1 1 1" the offset is 0 + 7 + 1 = 8, giving "1 1 1".
    const size_t at = line.find(key) + key.size() + 1;
    return at < line.size() ? line.substr(at) : "";
}
// The key occurs, and not only inside a comment.
bool Uncommented(const std::string& line, const std::string& key)
{
    // In "rock // material" the key is at 8 and the comment at 5, so it does not count.
    const size_t k = line.find(key), c = line.find("//");
    return k != std::string::npos && (c == std::string::npos || k < c);
}
bool Has(const std::string& s, const char* k) { return s.find(k) != std::string::npos; }
} // namespace

// The log is emptied before the start line goes in, or that line would be lost. An empty dir means
// the tool has no folder to create, and the start then succeeds.
bool ExportRoR::StartTool(const std::string& status, float g, const std::string& startLine, const std::string& dir)
{
    log->Status(status, 0.7f, g, 1.f);
    log->Clear();
    Log(warn::Info, startLine);
    if (dir.empty()) return true;
    // dir is already joined with a subfolder and not empty here, so an unset export path has to be
    // tested by itself.
    if (pSet->rorPathExport.empty() || !PathManager::CreateDir(dir))
    {
        Log(warn::Err, "Can't create dir: " + dir);
        return false;
    }
    return true;
}

// Empty fields write no line, which leaves Ogre's default for that attribute in force.
bool ExportRoR::WriteMaterial(std::ofstream& f, const Material& m, int& count)
{
    f << "material " << m.name << "\n{\n\ttechnique\n\t{\n\t\tpass\n\t\t{\n";
    if (!m.ambient.empty()) f << "\t\t\tambient " << m.ambient << "\n";
    if (!m.diffuse.empty()) f << "\t\t\tdiffuse " << m.diffuse << "\n";
    if (!m.specular.empty()) f << "\t\t\tspecular " << m.specular << "\n";
    if (!m.cull.empty()) f << "\t\t\tcull_hardware " << m.cull << "\n\t\t\tcull_software " << m.cull << "\n";
    if (!m.alpha.empty()) f << "\t\t\talpha_rejection " << m.alpha << "\n";
    if (!m.texture.empty())
    {
        f << "\t\t\ttexture_unit\n\t\t\t{\n\t\t\t\ttexture\t" << m.texture << "\n";
        // Clamping stops filtering at the border from mixing in texels of the opposite edge, which
        // would show as a fringe on alpha-tested surfaces.
        if (!m.alpha.empty()) f << "\t\t\t\ttex_address_mode clamp\n";
        f << "\t\t\t}\n";
    }
    f << "\t\t}\n\t}\n}\n\n";
    if (!f) return false;
    ++count; // only what reached the file
    return true;
}

void ExportRoR::ConvertMaterials()
{
    static const char* const files[] = {"objects_dynamic.mat", "objects_static2.mat", "objects_static.mat", "rocks.mat",
                                        "grass.mat", "trees_tk.mat", "trees.mat", "trees_old.mat"};
    Ogre::Timer timer;
    const std::string dir = Join(pSet->rorPathExport, "materials");
    if (!StartTool("Convert materials", 0.5f, "Started Convert materials..", dir)) return;
    int count = 0;
    for (const char* file : files)
    {
        // The extension is completed by appending: "grass.mat" becomes "grass.material".
        const std::string to = Join(dir, std::string(file) + "erial"), from = OldData("materials/scene", file);
        std::ofstream out(to, std::ios::binary);
        std::ifstream in(from, std::ios::binary);
        Log(warn::Note, "\nread .mat: " + from);
        Log(warn::Note, "     save to: " + to);
        // With an unreadable source getline fails at once, pending stays false and no material is
        // written; the next file still gets its turn.
        if (!in) Log(warn::Warn, "Can't read: " + from);
        Material m;
        // pending says that m holds a material not written yet; first lasts until the file's first
        // header. Both start afresh for each file.
        bool pending = false, first = true;
        for (std::string line; std::getline(in, line);)
        {
            if (Uncommented(line, "material"))
            {
                if (pending) WriteMaterial(out, m, count);
                std::string name = After(line, "material");
                // Grass materials without a parent derive from "grass". The file's first material
                // is exempt, as one called "grass" would otherwise become "grass : grass", its own
                // parent.
                if (!Has(name, "parent") && Has(name, "grass") && !first) name += " : grass";
                name = ReplaceAll(name, "parent", ":");
                name.erase(std::remove(name.begin(), name.end(), '{'), name.end());
                // A new Material empties the other fields, so no value carries over from the
                // previous one.
                m = Material{Trim(name)};
                pending = true, first = false;
            }
            if (Uncommented(line, "diffuseMap"))
            {
                m.texture = Trim(ReplaceAll(ReplaceAll(line, "diffuseMap", ""), "}", ""));
                Log(warn::Txt, m.name + "  diff: " + m.texture);
            }
            if (Has(line, "alpha_rejection")) m.alpha = After(line, "alpha_rejection");
            if (Has(line, "cull_hardware")) m.cull = After(line, "cull_hardware");
            if (Has(line, "ambient")) m.ambient = After(line, "ambient");
            // "diffuseMap" contains "diffuse": without the first test, "diffuseMap bark.png" would
            // set the colour to "ap bark.png".
            if (!Has(line, "diffuseMap") && !Has(line, "true") && Has(line, "diffuse")) m.diffuse = After(line, "diffuse");
            if (Has(line, "specular")) m.specular = After(line, "specular");
        }
        // The last material has no header after it to trigger its writing.
        if (pending) WriteMaterial(out, m, count);
    }
    Log(warn::Info, "\nCount: " + std::to_string(count));
    Log(warn::Info, "Ended Convert materials");
    Log(warn::Info, "Time: " + Secs(timer) + " s");
}

void ExportRoR::CreateOdefs()
{
    static const char* const folders[] = {"objects", "objects2", "objectsC", "objects0", "obstacles",
                                          "trees",   "trees2",   "trees-old", "rocks",   "rockshex"};
    Ogre::Timer timer;
    StartTool("Create .odef", 0.5f, "Create .odef for all .mesh ..", "");
    int count = 0;
    for (const char* folder : folders)
    {
        const std::string dir = Join(pSet->rorPathExport, folder);
        Log(warn::Note, "Listing: " + dir);
        std::vector<std::string> files;
        PathManager::DirList(dir, files, "");
        // Sorting makes the order of work the same whatever order the directory lists its files
        // in.
        std::sort(files.begin(), files.end());
        for (const std::string& mesh : files)
        {
            std::string low = mesh;
            std::transform(low.begin(), low.end(), low.begin(), [](unsigned char c) { return char(std::tolower(c)); });
            // The length test comes first because size() - 5 would wrap for shorter names. Case is
            // ignored through the copy, while mesh keeps its spelling.
            if (low.size() < 5 || low.compare(low.size() - 5, 5, ".mesh") != 0) continue;
            // The definition never takes the mesh's own name, whatever the extension's case.
            const std::string odef = ReplaceAll(mesh.substr(0, mesh.size() - 5), ".mesh", ".odef") + ".odef";
            if (WriteOdef(Join(dir, odef), mesh, "1, 1, 1")) ++count;
            else Log(warn::Warn, "Can't write: " + Join(dir, odef));
        }
    }
    Log(warn::Info, "Count all: " + std::to_string(count));
    Log(warn::Info, "Ended Create .odef");
    Log(warn::Info, "Time: " + Secs(timer) + " s");
}

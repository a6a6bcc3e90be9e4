#pragma once
#include "export/ExportLog.h"
#include <iosfwd>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace vl
{
class Scene;
class DataSets;
class PresetsXml;
struct RorExport;
} // namespace vl
class EditorSettings;
struct TrackSurface;
class SceneContainer;

// Exports the loaded track to RoR's terrain formats: plain files in one folder per
// track under ror.path_export, the descriptor ".terrn2" last, naming only what was written.
// One per editor run, on the main thread; the pointers are borrowed and outlive it.
class ExportRoR
{
public:
    ExportRoR(EditorSettings* settings, SceneContainer* scene, ExportLog* log);

    void ExportTrack();
    bool CheckExportDir(); // sets trk, name, path; false: nothing can be written
    bool CopyDataFile(const std::string& from, const std::string& to);
    std::string StrPos(float x, float y, float z) const; // editor axes to RoR's, "X, Y, Z, "
    void RenamePalm(std::string& mesh);

    // Steps of one export, in their order; each logs its own trouble and never stops the next.
    void ExportTerrain();
    void ExportWaterSky();
    void ExportObjects();
    void ExportVeget();
    void ExportRoads();
    void WriteDescriptor();

    // Asset packs of the mods folder: which pack holds a mesh or a terrain texture.
    void ListAssetPacks();
    bool MeshInPacks(const std::string& name);
    bool TexInPacks(const std::string& name);

    // Shared content of all exported tracks, the export page's tools.
    void ConvertSurfaces();
    void ConvertMaterials(); // the older game's material files as RoR material scripts
    void CreateOdefs();      // an object definition beside every mesh of the mods folder's object folders
    void ConvertTerrainTextures(); // both RoR textures of every terrain preset into the mods folder's "terrain"
    // A layer's RoR names, diffuse+specular and normal+height; convert: both images built into folder.
    std::pair<std::string, std::string> ConvertTerrainTex(const std::string& diff, const std::string& norm,
                                                           const std::string& folder, bool convert);
    struct Material
    {
        std::string name, ambient, diffuse, specular, cull, alpha, texture;
    };
    bool WriteMaterial(std::ofstream& f, const Material& m, int& count);

    // Outside the steps: the old game's data folder joined with parts, one way everywhere.
    std::string OldData(const std::string& a, const std::string& b = "", const std::string& c = "") const;

    EditorSettings* pSet = nullptr;
    SceneContainer* scn = nullptr;
    vl::Scene* sc = nullptr;
    const vl::RorExport* rorPar = nullptr;
    vl::DataSets* data = nullptr;
    const vl::PresetsXml* pre = nullptr;
    ExportLog* log = nullptr;
    const std::vector<TrackSurface>* surfaces = nullptr; // the editor's surface list, for ConvertSurfaces

    std::string path; // export folder of the track, with a separator
    std::string name; // "_" + track
    std::string trk;  // track name, base of every file name
    int version = 1;
    bool hasRoad = false, hasRace = false, hasVeget = false, hasObjects = false;
    float hmin = 0.f, half = 0.f;
    int water = 0;
    float waterLine = 0.f;
    std::string packsListedFor; // ror.path_export the packs were listed for; they are listed again when it changes
    bool packsListed = false;
    std::map<std::string, std::string> meshPacks, texPacks;
    std::set<std::string> packsNeeded;
    int errors = 0;

private:
    void TakeScene();
    // A file in the pack index: its pack is needed then; both answers logged.
    bool InPacks(const std::map<std::string, std::string>& packs, const std::string& file, const std::string& kind);
    // The tools' common start: status, an empty log, the start line and the output folder; false: no folder.
    bool StartTool(const std::string& status, float g, const std::string& startLine, const std::string& dir); // the container's scene and tables, as they are now
    void Log(int level, const std::string& text) { log->Add(level, text); }
};

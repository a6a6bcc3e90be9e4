#pragma once
#include "common/road/PaceNote.h"
#include <functional>
#include <string>
#include <vector>

namespace Ogre
{
class Camera;
class RenderWindow;
class SceneManager;
class SceneNode;
} // namespace Ogre
namespace MyGUI
{
class Gui;
}
namespace vl
{
class Scene;
}
class HudRenderable;
class RoadTerrain;
class Settings;
class SplineRoad;

// What the notes are drawn with, read from the program's own settings at each use.
struct PaceLook
{
    bool show = true;      // off: no note drawn
    int next = 4;          // notes shown ahead of the current one (the game's note window)
    bool byCamera = false; // every note near the camera instead of a window along the road (the editor)
    int maxLevel = 99;     // notes of a higher level stay hidden (the editor's filter)
    float dist = 200.f, size = 1.f, nearMul = 1.f, alpha = 1.f;
    bool mph = false;
    std::string track; // its ghost gives the jumps' speeds
};

// The pace notes of one player view: icons over the road ahead of the car, made from the
// road's pace points and the track ghost, drawn as billboards of one dynamic mesh with a
// speed text beside each jump. The scene container owns one per local view.
class PaceNotes
{
public:
    explicit PaceNotes(const Settings* settings); // the game's: its settings as they change
    explicit PaceNotes(std::function<PaceLook()> look);
    virtual ~PaceNotes();
    PaceNotes(const PaceNotes&) = delete;
    PaceNotes& operator=(const PaceNotes&) = delete;

    // Any pointer may be null: no drawing (scene, camera, window), no texts (gui), no notes (terrain).
    void Setup(Ogre::SceneManager* sceneMgr, Ogre::Camera* camera, const RoadTerrain* terrain, MyGUI::Gui* gui,
               Ogre::RenderWindow* window);

    // All notes anew from the road's pace points and the track ghost.
    void Rebuild(SplineRoad* road, const vl::Scene* scene, bool reversed);
    static bool SortById(const PaceNote& a, const PaceNote& b) { return a.id < b.id; }

    void CreateText(PaceNote& n); // counts the note, makes its text widget when it has one
    void UpdateText(PaceNote& n); // the take-off speed as caption
    void CreateRenderable();
    // Per frame: the window of notes around the current one, their quads and texts.
    void UpdateVisibility(const Ogre::Vector3& pos, bool hide);
    // The note window and the current note only (no camera needed).
    void UpdateWindow(const Ogre::Vector3& pos);
    virtual void Destroy();
    void Rewind() { iCur = iStart; } // the car restarts

    // Pieces of the display, exposed for checks.
    bool InWindow(int i, int c) const;
    static float NoteAlpha(float camDist, float nearMul, float alphaMul, float noteAlpha);
    static Ogre::ColourValue SpeedColour(float carVel, float vel);
    static std::string SpeedText(float vel, bool mph); // empty for no speed
    static uint32_t ViewFlags(int player);

    PaceLook Look() const { return look ? look() : PaceLook{}; }
    // The billboards' mesh (none before the first rebuild or without a scene) and its node.
    const HudRenderable* Drawn() const { return rend; }
    const Ogre::SceneNode* DrawnNode() const { return node; }
    int player = 0; // view index
    int maxQuads = 4;
    std::vector<PaceNote> notes; // creation order; own the text widgets
    std::vector<PaceNote> used;  // sorted by id; what is displayed
    int textCounter = 0;
    int iStart = 0, count = 1, dir = 1, iCur = 0;
    float carVel = 38.889f; // m/s, set before each visibility update
    bool behind = false;    // the window also holds one note behind the current one

    // Logged lines of the last rebuild go to LogO; the ghost folder may be changed by tests.
    std::string ghostsDir; // empty: the game data's "ghosts" folder

private:
    void UpdateTxt(PaceNote& n, bool visible);
    void UpdateNoteVerts(const PaceNote& n, const Ogre::Vector3& right, const Ogre::Vector3& up, const PaceLook& l);
    void AddNote(PaceNote n);
    void AddGhostNotes(const SplineRoad& road, const vl::Scene* scene, bool reversed,
                       const std::vector<int>& takeoffs);

    std::function<PaceLook()> look;
    Ogre::SceneManager* sceneMgr = nullptr;
    Ogre::Camera* camera = nullptr;
    const RoadTerrain* terrain = nullptr;
    MyGUI::Gui* gui = nullptr;
    Ogre::RenderWindow* window = nullptr;
    HudRenderable* rend = nullptr; // owned
    Ogre::SceneNode* node = nullptr;
    std::string nodeName; // a scene cleared under the notes took the node with it
};

#pragma once
#include <string>
#include <vector>

class SplineRoad;

namespace MyGUI
{
class Widget;
} // namespace MyGUI

// What the editor's build of the track list page asks of the editor's own GUI: the other
// lists the list keys step, and the pending track step that holds back reading a track.
class EditorPageHost
{
public:
    virtual ~EditorPageHost() = default;

    virtual int PendingTrackStep() const = 0; // 0: none pending
    virtual void ObjectListStep(int step) = 0; // the objects tab's shown list
    virtual void PickListStep(int step) = 0;   // the pick window's shown list

    struct PickList
    {
        MyGUI::Widget* list = nullptr;
        int width = 0; // stored with the list
    };
    virtual std::vector<PickList> PickLists() const = 0; // the pick window's five

    // The built road of that track when it is the loaded one: its figures are current,
    // while its file has them only after a save.
    virtual const SplineRoad* LoadedRoad(const std::string& track, bool user) const = 0;
};

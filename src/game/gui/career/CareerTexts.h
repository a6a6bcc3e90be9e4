#pragma once
// What the championship and challenge windows show alike.
#include "common/career/CareerScore.h"
#include <string>

namespace MyGUI
{
class ImageBox;
}
class CGui;

// Before a stage: the track's difficulty, and with a road its length; then `middle`,
// then the road's advice and description.
std::string StageTrackTexts(const CGui& g, const std::string& track, const std::string& middle = "");
// The stage's track view into the stage window's picture.
void ShowStagePreview(CGui& g, const std::string& track, MyGUI::ImageBox* img);
// The won prize's sound and trophy cup, or the failure sound.
void ShowWonPrize(CGui& g);
// A finished stage scored against the track's reference time (laps x its lap time),
// logged with `tag` ("||" or "|]") and the points of times 2 s apart up to `lastStep`.
vl::PositionResult ScoreStage(const CGui& g, const std::string& track, int laps, float time, const std::string& tag,
                              int lastStep);

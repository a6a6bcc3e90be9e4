// Details of one track: road statistics, ratings, reference and best lap, previews.
#include "CGuiComFind.h"
#include "ColourScales.h"
#include "GuiComHost.h"
#include "TextFormat.h"
#include "TrackRecords.h"
#include "common/PathManager.h"
#include "common/settings/Settings.h"
#include "common/data/DataSets.h"
#include "common/data/TracksIni.h"
#include "common/data/UserTracksXml.h"
#include "EditorPageHost.h"
#include "common/road/SplineRoad.h"
#include "common/scene/Scene.h"
#include <MyGUI_EditBox.h>
#include <MyGUI_ImageBox.h>
#include <MyGUI_LanguageManager.h>
#include <MyGUI_RotatingSkin.h>
#include <MyGUI_TextBox.h>
#include <OgreQuaternion.h>
#include <algorithm>
#include <cmath>

namespace
{
// Replaces #{...} tags with the texts of the current language.
std::string Tr(const std::string& tags)
{
    return MyGUI::LanguageManager::getInstance().replaceTags(tags);
}
// Accepts null because a program or detail set may leave some of its texts unbound.
void Caption(MyGUI::TextBox* t, const std::string& s)
{
    if (t) t->setCaption(s);
}
void Alpha(MyGUI::Widget* w, float a)
{
    if (w) w->setAlpha(a);
}
// Limits only the upper end; a negative value passes through.
float Clamp1(float v)
{
    return std::min(1.f, v);
}
} // namespace

// Fills one detail set from the top down: terrain size, road figures, ratings, then lap times,
// texts and previews. Each stage needs more data than the one before, so a missing road ends it
// after the terrain size. Any set other than 1 means set 0.
void CGuiCom::ShowTrackDetails(const SplineRoad* road, const vl::Scene& sc, const std::string& track, float best,
                               bool reversed, int set)
{
    const size_t d = set == 1 ? 1 : 0;
    auto& st = stSet[d];
    auto& ist = istSet[d];
    auto& ti = tiSet[d];
    auto& iti = itiSet[d];
    const bool mph = settings && settings->show_mph; // the editor always shows kilometres
    // Lengths are in metres and speeds in metres per second: 5000 m gives 5 km or about 3.1 miles,
    // and 25 m/s gives 90 km/h or about 56 mph.
    const float k = mph ? 0.621371f : 1.f, speedK = mph ? 2.2369363f : 3.6f;
    const std::string unitDist = Tr(mph ? " #{UnitMi}" : " #{UnitKm}"), unitSpeed = Tr(mph ? " #{UnitMph}" : " #{UnitKmh}"),
                      unitM = Tr(" #{UnitM}");
    using vl::FloatToStr;

    // The terrain size is read from tds[0] here and again for the start marker, so nothing can be
    // shown without an entry.
    if (sc.tds.empty()) return;
    Caption(st[1], FloatToStr(sc.tds[0].fTerWorldSize * 0.001f * k, 1, 3) + unitDist);
    if (!road) return;

    const RoadStats& r = road->st;
    if (r.length < 0.1f)
    {
        // Index 1 is left out because it holds the terrain size written above, which is valid
        // without a road.
        for (size_t i : {0, 2, 3, 4, 5, 6, 7, 8}) Caption(st[i], "");
        for (MyGUI::ImageBox* im : ist) Alpha(im, 0.f);
    }
    else
    {
        Caption(st[0], FloatToStr(r.length * 0.001f * k, 1, 3) + unitDist);
        Caption(st[2], FloatToStr(r.width, 1, 3) + unitM);
        Caption(st[3], FloatToStr(r.height, 0, 2) + unitM);
        Caption(st[4], FloatToStr(r.onTer, 0, 1));
        // Hidden below 1 percent, or when both this figure and the pipes exceed 99. Otherwise it
        // runs from about half to full opacity: 50 gives 0.75.
        const float aTer = r.pipes > 99.f && r.onTer > 99.f ? 0.f : r.onTer < 1.f ? 0.f : r.onTer * 0.5f / 100.f + 0.5f;
        Alpha(st[4], aTer), Alpha(ist[0], aTer);
        Caption(st[5], FloatToStr(r.pipes, 0, 1));
        // Hidden below 1 percent and kept fainter than the terrain figure: 50 gives 0.6 and 100
        // gives 0.8.
        const float aPipe = r.pipes < 1.f ? 0.f : r.pipes * 0.4f / 100.f + 0.4f;
        Alpha(st[5], aPipe), Alpha(ist[1], aPipe);
        Caption(st[6], FloatToStr(r.bnkAvg, 0, 1) + "°");
        Caption(st[7], FloatToStr(r.bnkMax, 0, 1) + "°");
        // The steepest bank sets the opacity of both bank texts: 40 degrees gives 0.65, and from
        // 80 degrees on it is 1.
        const float aBnk = Clamp1(r.bnkMax * 0.7f / 80.f + 0.3f);
        Alpha(st[6], aBnk), Alpha(st[7], aBnk), Alpha(ist[2], aBnk);
        Caption(st[8], FloatToStr(r.onPipe, 0, 1));
        const float aOn = r.onPipe < 0.1f ? 0.f : r.onPipe * 0.5f / 100.f + 0.5f;
        Alpha(st[8], aOn), Alpha(ist[3], aOn);
    }

    // Cleared first, so that a track absent from the table does not keep the numbers of the one
    // shown before.
    for (MyGUI::TextBox* t : ti) Caption(t, "");
    const vl::DataSets* data = app->GuiData();
    const vl::TrackInfo* info = data && data->tracks ? data->tracks->Find(track) : nullptr;
    if (info)
    {
        // Each rating is paired with the value at which its icon becomes opaque. The order must
        // match the widget indices 0 to 8.
        const std::pair<int, float> plain[] = {{info->width, 5},  {info->bumps, 4},     {info->jumps, 3},
                                               {info->loops, 4},  {info->pipes, 5},     {info->banked, 4},
                                               {info->frenzy, 4}, {info->obstacles, 3}, {info->objects, 3}};
        for (size_t i = 0; i < 9; ++i)
        {
            const int v = plain[i].first;
            Caption(ti[i], v ? std::to_string(v) : "");
            // Zero hides the icon and higher ratings strengthen it: a width of 2 on its scale of 5
            // gives 0.52.
            Alpha(iti[i], v == 0 ? 0.f : Clamp1(v * 0.8f / plain[i].second + 0.2f));
        }
        const int diff = info->diff, rating = info->rating, lng = info->longn, sum = info->ratingSum;
        // The colour code goes in front of the number as part of the caption. The lower limit of 0
        // applies to the colour lookup, not to the printed number.
        Caption(ti[9], diff ? vl::ColorDiff(std::max(0, diff)) + std::to_string(diff) : "");
        Alpha(iti[9], Clamp1(diff * 0.8f / 6.f + 0.2f));
        Caption(ti[10], rating ? vl::ColorGrayScale(std::max(0, rating)) + std::to_string(rating) : "");
        Alpha(iti[10], rating * 0.8f / 6.f + 0.2f);
        Caption(ti[11], vl::ColorRedScale(std::max(0, lng)) + (lng ? std::to_string(lng) : ""));
        // Opacity grows from 0.5 to 1 and is full from 24 on: 12 gives 0.75.
        const float aL = Clamp1(lng / 24.f) * 0.5f + 0.5f;
        Alpha(iti[11], aL), Alpha(ti[11], aL);
        Caption(ti[12], vl::ColorVioletScale(std::max(0, sum)) + (sum ? std::to_string(sum) : ""));
        const float aS = Clamp1(sum / 24.f) * 0.5f + 0.5f;
        Alpha(iti[12], aS * 0.7f), Alpha(ti[12], aS);
        if (!Editor()) Caption(trkAuthor, info->author == "TV" ? "Torvik" : info->author);
    }
    // The editor has to leave here, because the code below reads settings, which is null there.
    if (Editor())
    {
        ShowEditorTrackRest(road, sc, track, d);
        return;
    }

    // Reference lap and the player's best.
    const float T = data && data->tracks ? data->tracks->Time(track) : 0.f;
    const float f = app->CarTimeFactor();
    const float m = app->CarsXmlTimeFactor();
    // A reference time under 2 seconds counts as none and shows as zero. Otherwise, with T = 100,
    // m = 0.1 and f = 1.1 the result is 110 / 1.1 = 100 seconds.
    Caption(st[9], vl::TimeToStr(T < 2.f ? 0.f : (T * m + T) / f));
    // The average speed uses the unscaled T: 5000 m in 200 s is 25 m/s, shown as 90 km/h.
    Caption(st[10], T < 2.f ? "--" : FloatToStr(r.length / T * speedK, 0, 3) + unitSpeed);
    if (d == 0)
    {
        // Below 0.1 there is no stored lap, and the test also keeps the division by best away from
        // zero.
        if (best < 0.1f)
        {
            Caption(st[11], vl::TimeToStr(0.f));
            Caption(st[12], "--");
            Caption(st[13], "--");
        }
        else
        {
            Caption(st[11], vl::TimeToStr(best));
            Caption(st[12], FloatToStr(r.length / best * speedK, 0, 3) + unitSpeed);
            Caption(st[13], FloatToStr(app->PositionFromTime(best, T, f), 1, 3));
        }
    }
    if (trkDesc[d]) trkDesc[d]->setCaption(road->sTxtDesc);
    if (trkAdvice[d]) trkAdvice[d]->setCaption(road->sTxtAdvice);

    ShowUserRating();

    // Leaves out the start marker as well as the preview images.
    if (settings->dev_no_prvs) return;
    const int menu = settings->menu;
    // Menus 4 to 6 take the previews from the game folder whatever the list says; the others
    // follow the list's folder.
    app->LoadTrackPreviews(PathListTrkPrv(menu >= 4 && menu <= 6 ? 0 : -1, track));
    // Only an open road driven in reverse starts from the second position. A looped one keeps the
    // first, and the half turn added below faces the marker the other way.
    const int start = reversed && !road->isLooped ? 1 : 0;
    const Ogre::Vector3& p = sc.startPos[start];
    const vl::SimQuat& q4 = sc.startRot[start];
    const float pitch = Ogre::Quaternion(q4.x, q4.y, q4.z, q4.w).getPitch().valueRadians() +
                        (reversed ? float(M_PI) : 0.f);
    const float s = sc.tds[0].fTerWorldSize;
    // Places the marker on the chosen set and on the large preview. A missing terrain image ends
    // the loop, while a missing marker only skips its set.
    for (size_t set2 : {d, size_t(2)})
    {
        MyGUI::ImageBox* ter = imgTer[set2];
        if (!ter) break;
        MyGUI::ImageBox* pos = imgTrkPos[set2];
        if (!pos) continue;
        const MyGUI::IntSize T2 = ter->getSize(), w = pos->getSize();
        // World coordinates have their origin at the terrain's centre, and world y runs along the
        // image width, x along its height. Half the marker's size is taken off to centre it: with
        // s = 1000, y = 250, a width of 200 and a marker of 20, it is 0.75 * 200 - 10 = 140.
        pos->setPosition(int((p.y / s + 0.5f) * T2.width - w.width * 0.5f),
                         int((p.x / s + 0.5f) * T2.height - w.height * 0.5f));
        if (trkPosSkin[set2]) trkPosSkin[set2]->setAngle(pitch);
    }
}

// The user's own rating and bookmark of the listed track, when the user table has it.
void CGuiCom::ShowUserRating()
{
    const vl::DataSets* data = app->GuiData();
    if (data && data->userTracks)
    {
        const auto& ut = *data->userTracks;
        auto it = ut.trkmap.find(listTrack);
        // The map holds positions counted from 1, so 3 means trks[2]. The range test rejects 0 and
        // positions past the end before the subtraction.
        if (it != ut.trkmap.end() && it->second >= 1 && size_t(it->second) <= ut.trks.size())
        {
            const vl::UserTrackInfo& rec = ut.trks[size_t(it->second - 1)];
            userRate = rec.rate;
            userBookmark = rec.bookm != 0;
            svUserRate.Update();
            ckUserBookm.Update();
        }
    }
}

// Loads the listed track's scene and road from its folder just for this display and hands them to
// ShowTrackDetails for set 0.
void CGuiCom::ReadTrackInfo()
{
    const std::string folder = pathTrk[listTrackUser ? 1 : 0] + listTrack;
    vl::Scene sc;
    sc.LoadXml(folder + "/scene.xml");
    SplineRoad road;
    road.LoadFile(folder + "/road.xml", false);
    if (Editor()) // no lap records, never reversed
    {
        // The loaded track's figures from its built road: its file may not have them yet.
        const SplineRoad* loaded = page ? page->LoadedRoad(listTrack, listTrackUser) : nullptr;
        // Uses the same 0.1 limit below which ShowTrackDetails treats the road as empty, so an
        // unbuilt road does not replace the file's figures.
        if (loaded && loaded->st.length >= 0.1f) road.st = loaded->st;
        ShowTrackDetails(&road, sc, listTrack, 0.f, false, 0);
        return;
    }
    // A track that denies reverse overrides the player's setting. The result picks both the stored
    // lap and the start marker, so the two agree.
    const bool reversed = sc.denyReversed ? false : settings->gui.trk_reverse;
    app->SetReverseCheckVisible(!sc.denyReversed);
    const std::string car = app->ChosenCar();
    const float best = vl::StoredBestLap(
        vl::TrackRecordsPath(PathManager::UserDataDir, settings->gui.sim_mode, listTrack), car, reversed);
    ShowTrackDetails(&road, sc, listTrack, best, reversed, 0);
}

// The editor's track page after the ratings: no lap times and no author; its previews
// always, the start marker on its own set only.
void CGuiCom::ShowEditorTrackRest(const SplineRoad* road, const vl::Scene& sc, const std::string& track, size_t d)
{
    if (auto* name = Find<MyGUI::TextBox>("TrackName")) name->setCaption(track); // the tools' name
    if (trkDesc[d]) trkDesc[d]->setCaption(road->sTxtDesc);
    if (trkAdvice[d]) trkAdvice[d]->setCaption(road->sTxtAdvice);
    ShowUserRating();
    // Requested before the marker checks, so the previews load even where the layout has no
    // marker.
    app->LoadTrackPreviews(PathListTrkPrv(-1, track));
    MyGUI::ImageBox* ter = imgTer[d];
    MyGUI::ImageBox* pos = imgTrkPos[d];
    if (!ter || !pos || sc.tds.empty()) return;
    const Ogre::Vector3& p = sc.startPos[0];
    const vl::SimQuat& q4 = sc.startRot[0];
    const float s = sc.tds[0].fTerWorldSize;
    const MyGUI::IntSize T = ter->getSize(), w = pos->getSize();
    // Same mapping as in ShowTrackDetails: a start at the origin, an image of 200 and a marker of
    // 20 give 90.
    pos->setPosition(int((p.y / s + 0.5f) * T.width - w.width * 0.5f), int((p.x / s + 0.5f) * T.height - w.height * 0.5f));
    if (trkPosSkin[d])
        trkPosSkin[d]->setAngle(Ogre::Quaternion(q4.x, q4.y, q4.z, q4.w).getPitch().valueRadians());
}

void CGuiCom::InitTrackDetails()
{
    // Stops at 9 of the 14 texts, as the rest hold lap times and speeds, which the editor does not
    // show. Those pointers stay null and Caption skips them.
    for (size_t i = 0; i < 9; ++i) stSet[0][i] = Find<MyGUI::TextBox>(std::to_string(i) + "st");
    for (size_t i = 0; i < istSet[0].size(); ++i) istSet[0][i] = Find<MyGUI::ImageBox>(std::to_string(i) + "ist");
    for (size_t i = 0; i < tiSet[0].size(); ++i)
    {
        tiSet[0][i] = Find<MyGUI::TextBox>(std::to_string(i) + "ti");
        itiSet[0][i] = Find<MyGUI::ImageBox>(std::to_string(i) + "iti");
    }
    InitTrackPreviews();
    InitTrackPosImage(0);
}

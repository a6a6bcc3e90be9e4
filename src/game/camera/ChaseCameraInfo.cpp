/*
 * Makes the help text of the camera views and applies mouse input to the current view.
 * BuildInfoFormats turns a list of labels into one printf format per view type, and must run
 * before UpdateInfoText fills the current type's format with numbers. MouseMove edits curView
 * only, not the stored list, and restarts infoTimer, so the text is refreshed for about a second
 * after the last mouse call. A format and its snprintf call must agree in the number, type and
 * order of their values.
 */
#include "game/camera/ChaseCamera.h"
#include "common/log/Log.h"
#include <MyGUI_LanguageManager.h>
#include <OgreStringConverter.h>
#include <OgreStringVector.h>
#include <algorithm>
#include <cstdio>

namespace
{
// Labels are used by position, so a translation must keep this order: L0 is "Type", L16 is "Pos".
const char* DefaultLabels = "Type,Yaw,Pitch,Dist,Height,Speed,Offset,LEFT,RIGHT,Middle,Wheel,shift,Rotate,reset,move,H,Pos";

// Empty parts are kept so that later labels do not shift: "a,,b" gives three parts, and an empty
// string gives one.
std::vector<std::string> Split(const std::string& s)
{
    std::vector<std::string> out;
    size_t a = 0;
    for (size_t b; (b = s.find(',', a)) != std::string::npos; a = b + 1) out.push_back(s.substr(a, b - a));
    out.push_back(s.substr(a));
    return out;
}

// A label goes into a printf format: its '%' must print as itself.
std::string Escaped(const std::string& s)
{
    std::string r;
    for (char c : s)
    {
        r += c;
        if (c == '%') r += '%';
    }
    return r;
}

// Joins labels (digits 0..16 as "L<n>") and the fixed pieces a..r of the help text.
std::string Build(const std::vector<std::string>& L, const std::vector<const char*>& seq)
{
    // The letter is the index: 'c' - 'a' = 2 picks the third piece. Pieces a to j take values, k
    // to r are plain text. Inserting a piece in the middle would shift the letters after it.
    static const char* const piece[] = {": %d %s  ", ":%5.1f ", ":%5.1f  ", ": %3.1f  ", ": %2.0f\n", ": %3.1f\n",
                                        ": %3.1f %3.1f  ", ": %3.1f %3.1f %3.1f  ", ": %4.2f %4.2f  ", ": %4.2f\n",
                                        ": ", "  ", " ", ", ", ",", " | ", "\n", "X"};
    std::string out;
    for (const char* s : seq)
        if (s[0] == 'L')
            out += L[std::atoi(s + 1)];
        else
            out += piece[s[0] - 'a'];
    return out;
}
} // namespace

std::string ChaseCamera::InfoLabels(const std::string& replaced)
{
    // An unknown tag comes back as it stands, or escaped as "##{...}".
    if (replaced.empty() || replaced.find("#{CamInfoStrings}") != std::string::npos) return DefaultLabels;
    return replaced;
}

void ChaseCamera::BuildInfoFormats()
{
    std::string text = DefaultLabels;
    if (MyGUI::LanguageManager::getInstancePtr())
        text = InfoLabels(MyGUI::LanguageManager::getInstance().replaceTags("#{CamInfoStrings}"));
    BuildInfoFormats(text);
}

void ChaseCamera::BuildInfoFormats(const std::string& translated)
{
    std::vector<std::string> L = Split(translated);
    // Too few labels would make Build read past the end, so the whole list is replaced. Surplus
    // labels are ignored.
    if (L.size() < 17)
    {
        LogO("==== Error in camera info translate string. Need 17 strings, have " + std::to_string(L.size()) +
             ", using default English. " + translated);
        L = Split(DefaultLabels);
    }
    // Done before Build, because afterwards the real conversions such as %5.1f would be doubled
    // too.
    for (auto& l : L) l = Escaped(l);
    // The part up to "e" prints the values: "a" takes the type and its name, then come yaw, pitch,
    // distance, height and speed. The rest is mouse help and takes no values.
    infoFormats[CAM_Follow] = Build(L, {"L0", "a", "L1", "b", "L2", "c", "L3", "c", "L4", "d", "L5", "e", "L7", "k",
                                        "L2", "l", "L11", "k", "L12", "p", "L8", "k", "L4", "l", "L11", "k", "L3", "o",
                                        "L15", "q", "L9", "k", "L13", "m", "L1", "l", "L11", "k", "L5", "p", "L10", "k", "L3"});
    infoFormats[CAM_Free] = Build(L, {"L0", "a", "L1", "b", "L2", "c", "L3", "c", "L4", "d", "L5", "e", "L7", "k",
                                      "L2", "l", "L11", "k", "L12", "p", "L8", "k", "L4", "l", "L11", "k", "L3", "o",
                                      "L15", "q", "L9", "k", "L13", "m", "L4", "l", "L11", "k", "L5", "p", "L10", "k", "L3"});
    // Here yaw is left out, and "g" takes two offsets after the height, so the values follow a
    // different order from Follow.
    infoFormats[CAM_ExtAng] = Build(L, {"L0", "a", "L2", "c", "L3", "c", "L4", "d", "L6", "g", "L5", "f", "L7", "k",
                                        "L2", "n", "L3", "l", "L11", "k", "L12", "p", "L8", "k", "L4", "l", "L11", "k",
                                        "L6", "q", "L9", "k", "L13", "m", "L6", "l", "L11", "k", "L5", "p", "L10", "k", "L3"});
    infoFormats[CAM_Arena] = Build(L, {"L0", "a", "L1", "b", "L2", "c", "L3", "c", "L16", "h", "L5", "e", "L7", "k",
                                       "L12", "l", "L11", "k", "L2", "p", "L8", "k", "L14", "l", "L11", "k", "L4", "q",
                                       "L9", "k", "L14", "o", "L15", "p", "L10", "k", "L2"});
    infoFormats[CAM_Car] = Build(L, {"L0", "a", "L6", "i", "L4", "j", "L7", "k", "L4", "p", "L8", "k", "L6", "p", "L9",
                                     "k", "L13", "m", "L6", "r"});
}

bool ChaseCamera::UpdateInfoText(float dt)
{
    if (infoTimer >= 1.f) return false;
    infoTimer += dt;
    // Works on a copy taken under the lock, since the view may change on another thread's call.
    const CameraView v = GetCurView();
    const float yaw = Ogre::Radian(v.yaw).valueDegrees(), pitch = Ogre::Radian(v.pitch).valueDegrees();
    const Ogre::Vector3& o = v.offset;
    // Null for an unknown type, which the switch below leaves unformatted, so the old text stays.
    const char* f = v.type >= 0 && v.type < CAM_ALL ? infoFormats[v.type].c_str() : nullptr;
    const int n = sizeof(infoText);
    switch (v.type)
    {
    case CAM_Follow:
    case CAM_Free:
        std::snprintf(infoText, n, f, v.type, CameraTypeNames[v.type], yaw, pitch, v.dist, o.y, v.speed);
        break;
    case CAM_Arena:
        std::snprintf(infoText, n, f, v.type, CameraTypeNames[v.type], yaw, pitch, v.dist, o.x, o.y, o.z, v.speed);
        break;
    case CAM_ExtAng:
        std::snprintf(infoText, n, f, v.type, CameraTypeNames[v.type], pitch, v.dist, o.y, o.x, o.z, v.speed);
        break;
    case CAM_Car: std::snprintf(infoText, n, f, 3, "Car", o.z, o.x, o.y); break;
    default: break;
    }
    return true;
}

void ChaseCamera::MouseMove(bool left, bool right, bool middle, bool shift, float xrel, float yrel, float wheel)
{
    std::lock_guard<std::recursive_mutex> lock(viewMutex);
    infoTimer = 0.f;
    CameraView& v = curView;
    // A move of 100 gives gx or gy 0.5 and hy -1: hy is twice as strong and runs the other way.
    const float gx = float(xrel * 0.005), gy = float(yrel * 0.005), hy = float(yrel * -0.01);
    auto zoom = [&v](double k) { v.dist = float(v.dist * k); };
    // Returns early so that the middle button's reset or move in the cases below does not happen
    // as well.
    if (shift && middle)
    {
        v.speed = std::max(0.f, v.speed + 5.f * gy);
        return;
    }
    switch (v.type)
    {
    case CAM_Arena:
    {
        // Turns drags into the camera's own directions on the ground. At yaw 0, a right drag of
        // 100 sideways adds 20 * 0.5 = 10 to x and leaves z alone.
        const float cy = std::cos(v.yaw), sy = std::sin(v.yaw);
        if (middle)
        {
            v.offset.x += -20 * gx * sy;
            v.offset.y -= 20 * gy;
            v.offset.z += -20 * gx * cy;
        }
        if (right)
        {
            if (shift)
                v.offset.y += 20 * hy;
            else
            {
                v.offset.x += 20 * gy * sy + 20 * gx * cy;
                v.offset.z += -20 * gx * sy + 20 * gy * cy;
            }
        }
        if (left)
        {
            v.pitch -= 0.5f * gy;
            if (!shift) v.yaw -= 0.5f * gx;
        }
        v.pitch += wheel * Ogre::Degree(3).valueRadians();
        break;
    }
    case CAM_ExtAng:
        if (middle) v.offset.x = v.offset.z = v.yaw = 0.f;
        if (left)
        {
            v.pitch -= gy;
            if (shift) v.yaw += gx;
            else zoom(1.0 - 0.4 * gx);
        }
        if (right)
        {
            if (shift)
            {
                v.offset.x += gx;
                v.offset.z += gy;
            }
            else
                v.offset.y -= gy;
        }
        zoom(1.0 - 0.1 * wheel);
        break;
    case CAM_Car:
        if (middle) v.offset.x = 0.f;
        if (left)
        {
            v.offset.y -= gy;
            zoom(1.0 - 0.4 * gx);
        }
        if (right)
        {
            v.offset.x += gx;
            v.offset.z += gy;
        }
        v.offset.y += 0.004f * wheel;
        break;
    default: // Follow, Free and others
        if (middle)
        {
            // For the types other than Follow that come here, middle clears the whole offset,
            // height included.
            if (v.type == CAM_Follow) v.yaw = 0.f;
            else v.offset = Ogre::Vector3::ZERO;
        }
        if (right)
        {
            if (shift)
            {
                v.offset.y += hy;
                zoom(1.0 - 0.3 * gx);
            }
            else
                v.offset.y -= gy;
        }
        if (left)
        {
            v.pitch -= gy;
            if (shift) v.yaw += gx;
            // Zooming multiplies, so a distance of 0 could never grow again; a left drag lifts it
            // to 1.5 first. The wheel is applied after this and can go below it.
            if (v.dist < 1.5f) v.dist = 1.5f;
        }
        zoom(1.0 - 0.1 * wheel);
        break;
    }
}

#include "HudPartsCheck.h"
#include "LowGraphics.h"
#include "RaceHome.h"
#include "common/config/CfgFile.h"
#include <gtest/gtest.h>
#include <algorithm>
#include <cmath>
#include <sstream>

namespace hudparts
{
namespace
{
// Parts that belong together (a text on its own background, an icon beside its
// figure, the place box under the warning) may touch each other; parts of
// different groups may not.
std::string GroupOf(const std::string& role)
{
    const std::string r = role.substr(0, role.find(':'));
    static const std::map<std::string, std::string> groups{
        {"gearBack", "gear"},         {"gear", "gear"},         {"speedBack", "speed"},
        {"speed", "speed"},           {"boost", "boost"},       {"boostIcon", "boost"},
        {"damage", "damage"},         {"damageIcon", "damage"}, {"damageFlash", "damage"},
        {"timesBack", "times"},       {"timesLabels", "times"}, {"timesValues", "times"},
        {"collectList", "times"},     {"lapBack", "lap"},       {"lapLabels", "lap"},
        {"lapValues", "lap"},         {"warnBack", "messages"}, {"placeBack", "messages"},
    };
    const auto g = groups.find(r);
    return g == groups.end() ? r : g->second;
}

bool IsText(const Part& p) { return p.role.find(":text") != std::string::npos; }
bool IsDial(const Part& p) { return p.role == "rpmDial" || p.role == "speedDial"; }

// What a player sees of a part: image boxes, dial faces and the map, and the letters of
// a text (a text box's own box is invisible). The gear's letter box is a line high,
// taller than the figure drawn: its widget's box stands for it.
bool Seen(const Part& p)
{
    static const char* boxes[] = {"gearBack", "speedBack", "boostIcon", "damageIcon", "damageFlash", "timesBack",
                                  "lapBack",  "warnBack",  "placeBack", "map",        "gear"};
    if (p.role == "gear:text") return false;
    return IsText(p) || IsDial(p) || std::find(std::begin(boxes), std::end(boxes), p.role) != std::end(boxes);
}

bool BoxesOverlap(const Part& a, const Part& b)
{
    return a.x < b.Right() && b.x < a.Right() && a.y < b.Bottom() && b.y < a.Bottom();
}

// How far a box reaches into a dial, as a share of the dial's radius (0: not at all).
float Depth(const Part& dial, const Part& box)
{
    const float r = dial.w * 0.5f, cx = dial.x + r, cy = dial.y + r;
    const float nx = std::clamp(cx, float(box.x), float(box.Right()));
    const float ny = std::clamp(cy, float(box.y), float(box.Bottom()));
    return std::max(0.f, 1.f - std::hypot(nx - cx, ny - cy) / r);
}

// The gear and speed digits sit where they are at 1920 x 1080: each on the lower rim
// of its own dial, below the needle's hub (a third of the radius under the centre),
// and the gear's lower corner on the speed dial's rim (a fifth of its radius).
bool OnRim(const Part& dial, const Part& box)
{
    const std::string g = GroupOf(box.role);
    const float r = dial.w * 0.5f;
    if ((dial.role == "rpmDial" && g == "gear") || (dial.role == "speedDial" && g == "speed"))
        return box.y >= dial.y + r + r / 3.f - 1.f;
    return dial.role == "speedDial" && g == "gear" && Depth(dial, box) <= 0.2f;
}

bool Overlap(const Part& a, const Part& b)
{
    if ((IsDial(a) && OnRim(a, b)) || (IsDial(b) && OnRim(b, a))) return false;
    if (IsDial(a) && IsDial(b))
        return std::hypot(a.x + a.w * 0.5f - b.x - b.w * 0.5f, a.y + a.h * 0.5f - b.y - b.h * 0.5f) <
               (a.w + b.w) * 0.5f;
    if (IsDial(a)) return Depth(a, b) > 0.f;
    if (IsDial(b)) return Depth(b, a) > 0.f;
    return BoxesOverlap(a, b);
}

bool Inside(const Part& in, const Part& out, int margin = 0)
{
    return in.x >= out.x && in.y >= out.y && in.Right() <= out.Right() && in.Bottom() <= out.Bottom() - margin;
}

std::string Describe(const Part& p)
{
    return p.role + " " + p.name + " (" + std::to_string(p.x) + ", " + std::to_string(p.y) + ") " +
           std::to_string(p.w) + " x " + std::to_string(p.h);
}

const Part* Find(const std::vector<Part>& parts, const std::string& role)
{
    for (const Part& p : parts)
        if (p.role == role) return &p;
    return nullptr;
}

void ExpectPlayerFits(const std::vector<Part>& parts)
{
    const Part* view = Find(parts, "view");
    ASSERT_TRUE(view);
    std::vector<const Part*> seen;
    for (const Part& p : parts)
        if (Seen(p)) seen.push_back(&p);
    //  all of every player's HUD, where the player can see it
    for (const char* role : {"rpmDial", "speedDial", "map", "gearBack", "gear:text", "speedBack", "speed:text",
                             "damage:text", "boost:text", "timesBack", "timesLabels:text", "lapBack",
                             "lapLabels:text", "camera:text"})
        EXPECT_TRUE(Find(parts, role)) << role << " is missing";
    for (const Part* p : seen) EXPECT_TRUE(Inside(*p, *view)) << Describe(*p) << " leaves " << Describe(*view);
    for (size_t i = 0; i < seen.size(); ++i)
        for (size_t j = i + 1; j < seen.size(); ++j)
            if (GroupOf(seen[i]->role) != GroupOf(seen[j]->role))
                EXPECT_FALSE(Overlap(*seen[i], *seen[j])) << Describe(*seen[i]) << " covers " << Describe(*seen[j]);
    //  texts on their backgrounds, the last line clear of the lower edge
    const std::pair<const char*, const char*> onBack[] = {
        {"gear", "gearBack"},              {"speed:text", "speedBack"}, {"timesLabels:text", "timesBack"},
        {"timesValues:text", "timesBack"}, {"lapLabels:text", "lapBack"}, {"lapValues:text", "lapBack"}};
    for (const auto& [text, back] : onBack)
    {
        const Part* t = Find(parts, text);
        const Part* b = Find(parts, back);
        if (t && b) EXPECT_TRUE(Inside(*t, *b, 2)) << Describe(*t) << " is not inside " << Describe(*b);
    }
}
} // namespace

Layout LastLayout(const std::string& log, std::string& window)
{
    Layout out;
    std::istringstream in(log);
    for (std::string line; std::getline(in, line);)
    {
        if (const size_t at = line.find("HUD layout  window "); at != std::string::npos)
        {
            out.clear();
            window = line.substr(at + 19);
            continue;
        }
        const size_t at = line.find("HUD part ");
        if (at == std::string::npos) continue;
        std::istringstream l(line.substr(at + 9));
        int player = -1;
        Part p;
        std::string shown;
        if (l >> player >> p.role >> p.name >> p.x >> p.y >> p.w >> p.h >> shown)
        {
            p.shown = shown == "shown";
            out[player].push_back(p);
        }
    }
    return out;
}

bool Whole(const Layout& layout, int players)
{
    for (int i = 0; i < players; ++i)
    {
        const auto p = layout.find(i);
        if (p == layout.end() || !Find(p->second, "camera")) return false; // the last part of a player
    }
    return true;
}

void ExpectFits(const Layout& layout, int players, const std::string& where)
{
    ASSERT_EQ(int(layout.size()), players) << where;
    for (const auto& [player, parts] : layout)
    {
        SCOPED_TRACE("player " + std::to_string(player) + ", " + where);
        ExpectPlayerFits(parts);
    }
}
bool WriteRaceHome(const std::filesystem::path& home, int players, int w, int h)
{
    std::filesystem::create_directories(home / "vellora3");
    CfgFile cfg;
    if (!cfg.Load(std::string(VL_SOURCE_DIR) + "/data/config/game-default.cfg")) return false;
    cfg.Set("misc.autostart", true);
    cfg.Set("misc.show_welcome", false);
    cfg.Set("game.track", "Des4-Canyon");
    cfg.Set("game.track_user", false);
    cfg.Set("game.local_players", players);
    cfg.Set("game.boost_type", 2);
    cfg.Set("game.damage_type", 1);
    if (!lowgfx::Apply(cfg)) return false; // the layout does not depend on them
    return cfg.Write((home / "vellora3" / "game.cfg").string()) && e2e::SetVideoMode(home, w, h);
}
} // namespace hudparts

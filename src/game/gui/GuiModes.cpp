/*
 * Looks up titles, track filter limits, difficulty presets and help texts from menu state and list
 * indices. The tables are built on first use and handed out by reference, and the presets take
 * some limits from the default track filters, so a change there reaches them too. Menus, entries
 * and rows that are not listed get a fallback value rather than an error.
 */
#include "game/gui/GuiModes.h"
#include "common/gui/TextFormat.h"

ModeTitle GameModeTitle(int peers, int menu, int players)
{
    const std::string p = std::to_string(players);
    if (peers > 0) return {"#80C0FF#{Multiplayer} - #{Players}: " + std::to_string(peers), 0.2f, 0.6f, 1.0f};
    switch (menu)
    {
    case MenuTutorial:
        return {"#FFC020#{Tutorial}", 1.0f, 0.6f, 0.3f};
    case MenuChampionship:
        return {"#A0FFA0#{Championship}", 0.5f, 1.0f, 0.5f};
    case MenuChallenge:
        return {"#C0C0FF#{Challenge}", 0.6f, 0.6f, 1.0f};
    case MenuCollection:
        if (players == 1) return {"#D0A0FF#{Collection}", 0.9f, 0.7f, 1.0f};
        return {"#E0C0FF#{Collection} - #{SplitScreen} - #{Players}: " + p, 0.8f, 0.6f, 1.0f};
    case MenuCareer:
        return {"#FFA0A0#{Career}", 1.0f, 0.6f, 0.6f};
    default:
        if (players == 1) return {"#F0F050#{SingleRace}", 0.9f, 0.9f, 0.5f};
        return {"#60F0F0#{SplitScreen} - #{Players}: " + p, 0.5f, 1.0f, 1.0f};
    }
}

const TrackFilterBounds& DefaultTrackFilters()
{
    static const TrackFilterBounds b{{1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
                                     {32, 7, 6, 4, 4, 5, 5, 4, 6, 4, 5, 5, 35, 35, 6, 1}};
    return b;
}

const std::array<DifficultyPreset, DifficultyLevels>& DifficultyPresets()
{
    const auto& d = DefaultTrackFilters().upper;
    // Rows run from the first level to the last, with maxDiff going 2, 3, 4, 5, 6, 6, 7. The last
    // row takes maxDiff and maxL from the default upper limits, 7 and 35, so neither is tighter
    // than the default.
    static const std::array<DifficultyPreset, DifficultyLevels> p{{
        {6, true, true, 2, 0, 0, 3, true, true, true, true, "V2", "Isl2-Sandy"},
        {6, true, true, 3, 1, 1, 6, false, true, true, true, "ES", "Isl12-Beach"},
        {6, true, true, 4, 2, 2, 9, false, false, true, true, "HI", "Jng6-Fun"},
        {3, false, true, 5, 4, 4, 14, false, false, true, true, "HI", "Isl14-Ocean"},
        {3, false, false, 6, 4, 4, 21, false, false, false, true, "SX", "Grc9-Oasis"},
        {17, false, false, 6, 4, 4, d[13], false, false, false, false, "SX", "Mos5-Factory"},
        {17, false, false, d[1], 4, 4, d[13], false, false, false, false, "U6", "Uni7-GlassStairs"},
    }};
    return p;
}

SimChoice SimModeOfEntry(int entry)
{
    switch (entry)
    {
    case 0:
        return {"easy", 1};
    case 1:
        return {"normal", 2};
    case 2:
        return {"hard", 2};
    default:
        // Callers have to test mode for null before using it as text.
        return {nullptr, 0};
    }
}

float CountdownSeconds(float pos)
{
    // Rounds to a tenth of the slider, then halves: 0.4 gives int(4.45) = 4, so 2 s. Adding 0.45
    // also lifts products that fall just short of a whole step.
    return float(int(pos * 10.f + 0.45f)) * 0.5f;
}

std::string CountdownText(float seconds)
{
    return vl::FloatToStr(seconds, 1, 4);
}

std::string GamesInfoText(int menu, int ySetup, int yGames)
{
    // In the setup menu only ySetup counts; yGames is not looked at.
    if (menu == MenuSetup) return ySetup == 2 ? "#{DifficultyHelp}" : ySetup == 3 ? "#{SimulationHelp}" : "";
    switch (yGames)
    {
    case 3: return "#{TutorInfo}\n#{ChampInfo}";
    case 4: return "#{ChampInfo2}\n#{ChampInfo}";
    case 5: return "#{ChallInfo2}\n#{ChallInfo}";
    case 6: return "#{CollectInfo}";
    default: return "";
    }
}

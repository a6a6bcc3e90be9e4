/*
 * Picks the best-lap ghost to load by asking the exists callback about one candidate file after
 * another. ChooseGhost tries the player's own car first, then walks outward from it through the
 * given car order, all in the wanted mode before the other.
 */
#include "game/replay/GhostChoice.h"
#include "game/replay/ReplayFiles.h"
#include <algorithm>

std::vector<int> GhostSearchOrder(int at, int count)
{
    std::vector<int> out;
    if (count <= 0) return out;
    at = std::clamp(at, 0, count - 1);
    out.push_back(at);
    // Once one side runs out, the other goes on alone: at 1 of 4 gives 1, 2, 0, 3.
    for (int d = 1; int(out.size()) < count; ++d)
    {
        if (at + d < count) out.push_back(at + d);
        if (at - d >= 0) out.push_back(at - d);
    }
    return out;
}

std::vector<std::string> GhostCarOrder(std::vector<std::string> cars)
{
    std::stable_sort(cars.begin(), cars.end(), [](const std::string& a, const std::string& b) { return a > b; });
    return cars;
}

GhostChoice ChooseGhost(const GameSetup& played, const std::string& mode, const std::string& car,
                        const std::vector<std::string>& order,
                        const std::function<bool(const std::string&)>& exists)
{
    GhostChoice c{LapGhostFile(played, mode, car), {}};
    if (exists(c.file))
    {
        c.car = car;
        return c;
    }
    const auto it = std::find(order.begin(), order.end(), car);
    // A car not in the list starts the search at the front. An empty list gives no positions, so
    // the player's own file name is returned.
    const std::vector<int> search = GhostSearchOrder(it == order.end() ? 0 : int(it - order.begin()), int(order.size()));
    for (const std::string& m : {mode, std::string(mode == "easy" ? "normal" : "easy")})
        for (int i : search)
        {
            c.file = LapGhostFile(played, m, order[size_t(i)]);
            if (exists(c.file))
            {
                c.car = order[size_t(i)];
                return c;
            }
        }
    return c;
}

#include "common/career/CollectionScore.h"
#include "common/career/CareerDefs.h"

namespace vl
{
bool KeepBestTime(float& best, float t)
{
    if (!(t < best)) return false; // a slower run must not replace the record
    best = t;
    return true;
}

int CollectionPrize(const Collection& c, float t)
{
    if (c.prizes == 0 || c.time < 1.f) return 2;
    int p = -1;
    for (int j = 0; j <= c.prizes; ++j)
        if (c.time + (2 - j) * c.next > t) p = j;
    return p;
}

int CollectionCup(int prize, int cups)
{
    if (prize < 0 || cups <= 0) return -1;
    return prize < cups ? prize : cups - 1;
}
} // namespace vl

/*
 * Steps through, reorders, grows, shrinks and randomizes a vector of car paints addressed by list
 * position. The functions keep no state of their own: the caller passes the list or its count, the
 * chosen index and the random generator. An edit checks its indexes or the size limit first and
 * leaves the list as it was when they do not fit. Row break and group title belong to a place and
 * not to a paint, so Swap and Move handle them apart from the rest.
 */
#include "game/gui/paint/PaintList.h"
#include "common/settings/PaintsIni.h"
#include <cmath>

namespace paintlist
{
int Step(int current, int step, int count)
{
    if (count <= 0) return -1;
    // Without a valid current index a forward step starts before the first place and a backward
    // step at the first: of 5 paints, +1 gives 0 and -1 gives 4. The remainder of -1 is negative
    // in C++, so count is added before the second one.
    const int from = current < 0 || current >= count ? (step > 0 ? -1 : 0) : current;
    return ((from + step) % count + count) % count;
}

bool Swap(std::vector<CarPaint>& paints, int c, int a)
{
    const int n = int(paints.size());
    if (c < 0 || a < 0 || c >= n || a >= n) return false;
    std::swap(paints[size_t(c)], paints[size_t(a)]);
    // The whole paints have traded places by now, so swapping these two fields once more returns
    // them to their old places.
    std::swap(paints[size_t(c)].new_line, paints[size_t(a)].new_line);
    std::swap(paints[size_t(c)].group, paints[size_t(a)].group);
    return true;
}

bool Move(std::vector<CarPaint>& paints, int c, int a)
{
    const int n = int(paints.size());
    if (c < 0 || a < 0 || c >= n || a >= n) return false;
    const bool lineC = paints[size_t(c)].new_line, lineA = paints[size_t(a)].new_line;
    const std::string groupC = paints[size_t(c)].group, groupA = paints[size_t(a)].group;
    CarPaint p = paints[size_t(c)];
    paints.erase(paints.begin() + c);
    // With c already erased, a is the final index of the paint; a == n - 1 is then the end of the
    // list, where insert is still valid.
    paints.insert(paints.begin() + a, p);
    paints[size_t(c)].new_line = lineC, paints[size_t(c)].group = groupC;
    paints[size_t(a)].new_line = lineA, paints[size_t(a)].group = groupA;
    return true;
}

bool Add(std::vector<CarPaint>& paints, int chosen, const CarPaint& paint)
{
    const int n = int(paints.size());
    if (n >= PaintsIni::MaxPaints) return false;
    if (chosen < 0 || chosen >= n - 1)
        paints.push_back(paint);
    else
        paints.insert(paints.begin() + chosen + 1, paint);
    return true;
}

int Delete(std::vector<CarPaint>& paints, int chosen)
{
    if (chosen < 0 || chosen >= int(paints.size())) return chosen;
    paints.erase(paints.begin() + chosen);
    // The index now names the paint that followed. Only after deleting the last place does it step
    // back: of 3 paints, deleting 2 gives 1.
    return chosen == int(paints.size()) && chosen > 0 ? chosen - 1 : chosen;
}

int RandomIndex(int count, std::mt19937& rng)
{
    if (count <= 0) return -1;
    return std::uniform_int_distribution<int>(0, count - 1)(rng);
}

void Randomize(CarPaint& p, std::mt19937& rng)
{
    std::uniform_real_distribution<float> u(0.f, 1.f);
    auto r = [&](float a, float b) { return a + (b - a) * u(rng); };
    p.rate = 0;
    // Exponents below 1 lift a uniform value: 0.5 becomes about 0.81 with 0.3 and about 0.71 with
    // 0.5, so low values are rare.
    for (PaintHsv* c : {&p.clr[0], &p.clr[1], &p.clr3[0], &p.clr3[1], &p.clr3[2]})
    {
        (*c)[0] = u(rng);
        (*c)[1] = std::pow(u(rng), 0.3f);
        (*c)[2] = std::pow(u(rng), 0.5f);
    }
    p.gloss = std::pow(u(rng), 0.5f);
    p.rough = r(0.01f, 0.5f);
    p.clear_coat = r(0.05f, 0.6f);
    p.clear_rough = r(0.01f, 0.12f);
    p.fresnel = std::pow(r(0.f, 1.f), 0.4f);
    p.p1all = r(0.05f, 0.3f);
    p.p2mul = r(2.f, 4.f);
    p.p3pow = r(2.f, 5.f);
}
} // namespace paintlist

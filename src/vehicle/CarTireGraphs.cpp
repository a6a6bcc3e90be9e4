/*
 * Feeds the tire editor's graphs with force curves and coefficient texts. TireEditGraphs chooses
 * by graph type: 8 draws the first wheel's tire, and optionally a reference tire, at four loads or
 * cambers; 9 draws two curves per wheel at its present load, with a mark at its present slip. Both
 * then put the text panels into the titles of the last two graphs. Curves have 256 samples, pushed
 * one by one and closed with SetUpdate. The editor state may be null, in which case its settings
 * count as zero.
 */
#include "CarTireGraphs.h"
#include "Car.h"
#include "GameSim.h"
#include "TireEditState.h"
#include "common/GraphFeed.h"
#include "common/TireCoeffTexts.h"
#include "common/settings/Settings.h"
#include "common/gui/TextFormat.h"
#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <functional>

namespace
{
constexpr int Samples = 256;
// Calls since the curves of type 8 were last drawn; one counter for the whole program.
std::atomic<int> type8Calls{0};

std::string F(double v, int decimals, int width)
{
    return vl::FloatToStr(float(v), decimals, width, ' ');
}

// Sample i of a curve's slip axis, spaced by the power setting.
double SlipAt(int i, double range, double power)
{
    // A power above 1 packs the samples near zero slip: with 2, sample 64 lies at 1/16 of the
    // range. The last sample stops just short of the range's end.
    return std::pow(double(i) / Samples, power) * range;
}

// Pushes a curve mapped to 0..1: by its own range, or by one common force scale.
// Returns the top of the scale. A flat curve has no range of its own: all 0.
double PushScaled(GraphFeed& f, int g, const std::array<double, Samples>& v, bool common, double yf)
{
    // In the common scale 0 maps to 0 and yf to 1, so curves can be compared, and values beyond
    // them are passed on unclamped.
    double lo = 0, hi = yf;
    if (!common)
    {
        lo = *std::min_element(v.begin(), v.end());
        hi = *std::max_element(v.begin(), v.end());
    }
    const double span = hi - lo;
    // A zero or non-finite span would put invalid numbers into the graph, so the curve is sent as
    // zeros.
    for (double x : v) f.AddVal(g, span > 0 && std::isfinite(span) ? float((x - lo) / span) : 0.f);
    f.SetUpdate(g);
    return hi;
}

// Falls back to the default tire when the wheel has no contact entry, no surface or a surface
// without a tire.
const CarTire& WheelTire(const CARDYNAMICS& d, int w)
{
    if (w < int(d.wheelContacts.size()) && d.wheelContacts[size_t(w)].surface &&
        d.wheelContacts[size_t(w)].surface->tire)
        return *d.wheelContacts[size_t(w)].surface->tire;
    return DefaultTire();
}

void TireCurves(const CAR& car, GraphFeed& f, const Settings& s, bool variant, int axis, double angleRange)
{
    const CARDYNAMICS& d = car.dynamics;
    const CarTire* sets[2] = {&WheelTire(d, 0), nullptr};
    // The reference is left out when its index is outside the loaded tires, so sets[1] stays null
    // and its graphs are not fed.
    if (s.te_reference && car.pGame)
    {
        const SimData& data = car.pGame->data;
        if (data.refTireIndex >= 0 && data.refTireIndex < int(data.tires.size()))
            sets[1] = &data.tires[size_t(data.refTireIndex)];
    }
    std::array<double, Samples> v;
    double peak = 0;
    for (int set = 0; set < 2; ++set)
    {
        const CarTire* t = sets[set];
        if (!t) continue;
        for (int c = 0; c < 4; ++c)
        {
            // The four curves use loads of 2.6, 1.95, 1.3 and 0.65 kN at zero camber. In the
            // variant the load stays at 3 kN and the camber takes 0.6, -0.05, -0.7 and -1.35
            // instead.
            const double L = (4 - c) * 0.65, load = variant ? 3.0 : L, camber = variant ? L - 2.0 : 0.0;
            for (int i = 0; i < Samples; ++i)
                v[size_t(i)] = t->LateralForce(SlipAt(i, angleRange, s.te_xf_pow), load, camber, 1.0, peak);
            // Each tire fills eight graphs, four lateral and then four for the other force; the
            // reference starts at 8.
            const double latMax = PushScaled(f, c + 8 * set, v, s.te_common, s.te_yf);
            for (int i = 0; i < Samples; ++i)
            {
                // Our aligning torque knows the slip angle only: its curve runs over the angle.
                v[size_t(i)] = axis == 2 ? t->AligningTorque(SlipAt(i, angleRange, s.te_xf_pow), load, camber, 1.0, peak)
                                         : t->LongitudinalForce(SlipAt(i, s.te_xfx, s.te_xf_pow), L, 1.0, peak);
            }
            const double longMax = PushScaled(f, 4 + c + 8 * set, v, s.te_common, s.te_yf);
            // Only the first curve of a group carries the title, so the printed maximum is that of
            // the highest load, or of the common scale.
            if (c == 0)
            {
                f.SetTitle(8 * set, "Fy Lateral--\nmax y " + F(latMax, 0, 1) + "  x " + F(angleRange, 0, 1) + "\n");
                f.SetTitle(4 + 8 * set, "Fx Longit |\nmax y " + F(longMax, 0, 1) + "  x " + F(s.te_xfx, 1, 2) + "\n");
            }
        }
    }
}

// Pushes |force| / scale with a notch (0) where the tire works now.
void LiveCurve(GraphFeed& f, int g, double range, double power, double now, double scale,
               const std::function<double(double)>& force)
{
    double prev = 0;
    bool notched = false;
    for (int i = 0; i < Samples; ++i)
    {
        const double x = SlipAt(i, range, power);
        float val = float(std::fabs(force(x)) / scale);
        // The mark goes on the first sample at or past the working point. With samples 0.1 apart
        // and a slip of 1.05 it is the one at 1.1. A slip of zero or beyond the range gets no
        // mark.
        if (!notched && prev < now && now <= x) val = 0.f, notched = true;
        f.AddVal(g, std::isfinite(val) ? val : 0.f);
        prev = x;
    }
    f.SetUpdate(g);
}

void WheelCurves(const CAR& car, GraphFeed& f, const Settings& s, double angleRange)
{
    const CARDYNAMICS& d = car.dynamics;
    const int W = d.wheelCount;
    // The scale is a divisor in LiveCurve, so a setting of zero or less is replaced by 1.
    const double yf = s.te_yf > 0 ? s.te_yf : 1.0;
    for (int w = 0; w < W && w < int(d.wheels.size()); ++w)
    {
        const CarTire& t = WheelTire(d, w);
        const TireState& st = d.wheels[size_t(w)].tireState;
        const double camber = d.wheels[size_t(w)].camberAngle, mu = st.friction;
        const TrackSurface* sf = w < int(d.wheelContacts.size()) ? d.wheelContacts[size_t(w)].surface : nullptr;
        // The curve is multiplied by the surface's own friction factors, which the tire formulas
        // do not include; without a surface they are 1.
        const double fy = sf ? sf->frictionY : 1.0, fx = sf ? sf->frictionX : 1.0;
        double peak = 0;
        LiveCurve(f, w, angleRange, s.te_xf_pow, std::fabs(st.slipAngle), yf,
                  [&](double x) { return t.LateralForce(x, st.load, camber, mu, peak) * fy; });
        // Longitudinal curves follow the W lateral ones, so wheel 1 of 4 uses graphs 1 and 5.
        LiveCurve(f, W + w, s.te_xfx, s.te_xf_pow, std::fabs(st.slip), yf,
                  [&](double x) { return t.LongitudinalForce(x, st.load, mu, peak) * fx; });
    }
    f.SetTitle(0, "Fy Lateral --   ");
    f.SetTitle(W, "Fx Longit |   ");
}

int Decimals(double v)
{
    // Keeps the column narrow: 2775 is shown with no decimals, 19.6 with one, 1.61 with two and
    // 0.14 with three.
    return v > 100 ? 0 : v > 10 ? 1 : v > 1 ? 2 : 3;
}
} // namespace

TireCoeffPanels TireEditPanels(const CarTire& tire, int editSet, int latIndex, int longIndex)
{
    TireCoeffPanels p;
    // There are texts for the lateral and longitudinal sets only; with another set the panels come
    // back unfilled.
    if (editSet != 0 && editSet != 1) return p;
    const bool lat = editSet == 0;
    const std::vector<double>& v = lat ? tire.a : tire.b;
    // Name and description pairs: entry 2i names coefficient i, 2i + 1 describes it.
    const std::string* texts = lat ? TireLateralCoeffTexts.data() : TireLongitCoeffTexts.data();
    const size_t described = (lat ? TireLateralCoeffTexts.size() : TireLongitCoeffTexts.size()) / 2;
    // The shorter of the coefficients and their texts sets the count, so neither is read past its
    // end.
    const int n = int(std::min(v.size(), described));
    const int sel = lat ? latIndex : longIndex;
    p.values = lat ? "#A0F0FF--Lateral--\n" : "#FFFF70| Longit |\n";
    p.descriptions = TireCoeffHeading;
    for (int i = 0; i < n; ++i)
    {
        const bool s = i == sel;
        p.values += std::string(s ? (lat ? "#A0EEFF" : "#FFE090") : (lat ? "#E0FFFF" : "#FFFFD0")) +
                    texts[2 * i] + " " + F(v[size_t(i)], Decimals(v[size_t(i)]), 5) + (s ? "  <\n" : "\n");
        p.descriptions += texts[2 * i + 1] + "\n";
    }
    const std::vector<double>& peaks = lat ? tire.peakSlipAngle : tire.peakSlipRatio;
    p.values += lat ? "\n#C0F0F0alpha hat\n" : "\n#F0F0C0sigma hat\n";
    if (!peaks.empty())
        for (size_t i : {size_t(0), (peaks.size() - 1) / 2, peaks.size() - 1}) p.values += "  " + F(peaks[i], 3, 5) + "\n";
    return p;
}

void TireEditGraphs(const CAR& car, GraphFeed& f, int type, TireEditState* edit)
{
    if (!car.pSet) return;
    const Settings& s = *car.pSet;
    const CARDYNAMICS& d = car.dynamics;
    const int n = f.Count(), W = d.wheelCount;
    const int axis = edit ? edit->tireEditSet.load() : 0;
    const bool variant = edit && edit->tireGraphsAlt.load() != 0;
    // On a track of the car tire flag the lateral curves reach half as far.
    const double angleRange = car.pGame && car.pGame->trackAsphalt ? s.te_xfy * 0.5 : s.te_xfy;
    if (type == 8)
    {
        // Sixteen curves, eight for each of two tires, plus the two text panels.
        if (n < 18) return;
        // The curves are costly, so they are drawn on every eighth call, or from the second one on
        // after an edit. The text panels below are renewed on each call.
        const int calls = ++type8Calls;
        const bool quick = edit && edit->tireGraphsDirty.load() > 0;
        if (calls >= 8 || (quick && calls >= 2))
        {
            type8Calls = 0;
            // Cleared before the curves are computed, so an edit made meanwhile sets it again and
            // leads to another redraw.
            if (edit) edit->tireGraphsDirty = 0;
            TireCurves(car, f, s, variant, axis, angleRange);
        }
    }
    else if (type == 9)
    {
        // Two curves per wheel and the two panels have to fit, or nothing is drawn.
        if (W <= 0 || n < 2 * W + 2) return;
        if (edit) edit->tireGraphsDirty = 0;
        WheelCurves(car, f, s, angleRange);
    }
    else
        return;
    // The texts describe the tire under wheel 0, also for type 9, where the wheels may stand on
    // different surfaces.
    const TireCoeffPanels p = TireEditPanels(WheelTire(d, 0), axis, edit ? edit->tireEditIndex[0].load() : 0,
                                             edit ? edit->tireEditIndex[1].load() : 0);
    f.SetTitle(n - 2, p.values);
    f.SetTitle(n - 1, p.descriptions);
}

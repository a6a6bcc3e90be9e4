/*
 * Writes the track's sky description as a Caelum script and works out the water level for the rest
 * of the export. Water is settled first and kept in water and waterLine. The script is then
 * written from top to bottom: time and place, stars, ambient light and fog, sun, moon, sky dome,
 * clouds, and rain or snow. Values come from the scene, the sky preset and the export settings,
 * with defaults when there is no preset.
 */
#include "checks/WarnLevels.h"
#include "common/data/PresetsXml.h"
#include "common/scene/Scene.h"
#include "export/ExportRoR.h"
#include "export/ExportText.h"
#include <fstream>

using namespace exporttext;

namespace
{
std::string Rgb(const Ogre::Vector3& c)
{
    return Fix(c.x, 3, 5) + " " + Fix(c.y, 3, 5) + " " + Fix(c.z, 3, 5);
}
} // namespace

void ExportRoR::ExportWaterSky()
{
    const vl::RorExport& p = *rorPar;
    // wtr 1 forces water at yW, 0 takes it from the fluids, other values give none. A single fluid
    // counts at any size, but among several it must be wider than 200 in x, and the last match
    // wins. With a fluid at 12, hmin -8 and yW 0.5 the level is 20.5.
    water = 0, waterLine = 0.f;
    if (p.wtr == 1)
        water = 1, waterLine = p.yW - hmin;
    else if (p.wtr == 0)
        for (const vl::FluidBox& fb : sc->fluids)
            if (sc->fluids.size() == 1 || fb.size.x > 200.f) water = 1, waterLine = fb.pos.y - hmin + p.yW;
    Log(warn::Note, std::string("Water: ") + (water ? "yes" : "no") + "  Y level: " + Fix(waterLine, 2, 4));

    std::ofstream f(Join(path, trk + ".os"), std::ios::binary);
    f << "caelum_sky_system " << trk << ".os\n{\n";

    const vl::PSky* sky = pre ? pre->GetSky(sc->skyMtr) : nullptr;
    float clouds = 0.2f, hours = 12.f, latitude = 22.f; // no preset: noon at the preset's default latitude
    // A double, because a float near 2.4 million moves in steps of 0.25, which is six hours here.
    double julian = 2458971.0;
    if (sky)
    {
        clouds = sky->clouds, hours = sky->hours, latitude = sky->latitude;
        // Julian days begin at noon, so the .5 is midnight and the factor is about 1/24 of a day
        // per hour. 6 hours adds about 0.25.
        julian = double(hours) * 0.0416666 + 2458979.5;
    }
    Log(warn::Txt, "Sky: " + sc->skyMtr + "  clouds " + Fix(clouds, 2, 4) + "  time " + Fix(hours, 2, 4) +
                       "  latitude " + Fix(latitude, 2, 4));

    char jd[64];
    std::snprintf(jd, sizeof jd, "%.6f", julian);
    f << "\tjulian_day " << jd << "\n";
    f << "\ttime_scale 1\n\tlongitude 0\n";
    f << "\tlatitude " << Num(latitude) << "\n\n";
    f << "\tpoint_starfield {\n\t\tmagnitude_scale 12.51189\n\t\tmag0_pixel_size 16\n\t\tmin_pixel_size 4\n"
         "\t\tmax_pixel_size 6\n\t}\n\n";
    f << "\tmanage_ambient_light true\n\tminimum_ambient_light 0.05 0.05 0.1\n\n";
    f << "\tground_fog_density_multiplier 0.015\n\tscene_fog_density_multiplier 0.015\n\n";
    // Scene colours are scaled per kind of light; aA is then added equally to the three ambient
    // channels.
    const Ogre::Vector3 amb = sc->lAmb.ToVec3() * p.lA + Ogre::Vector3(p.aA), dif = sc->lDiff.ToVec3() * p.lD,
                        spe = sc->lSpec.ToVec3() * p.lS;
    f << "\tsun {\n";
    f << "\t\tambient_multiplier " << Rgb(amb) << "\n";
    f << "\t\tdiffuse_multiplier " << Rgb(dif) << "\n";
    f << "\t\tspecular_multiplier " << Rgb(spe) << "\n\n";
    f << "\t\tauto_disable_threshold 0.05\n\t\tauto_disable true\n\t}\n\n";
    f << "\tmoon {\n\t\tambient_multiplier 0.2 0.2 0.2\n\t\tdiffuse_multiplier 1 1 0.9\n\t\tspecular_multiplier 1 1 1\n\n";
    f << "\t\tauto_disable_threshold 0.05\n\t\tauto_disable true\n\t}\n\n";
    f << "\tsky_dome {\n\t\thaze_enabled yes\n\t\tsky_gradients_image EarthClearSky2.png\n"
         "\t\tatmosphere_depth_image AtmosphereDepth.png\n\t}\n\n";

    if (clouds > 0.f)
    {
        f << "\tcloud_system\n\t{\n";
        auto layer = [&](const char* name, int height, float cover)
        {
            f << "\t\tcloud_layer " << name << "\n\t\t{\n\t\t\theight " << height << "\n\t\t\tcoverage " << Num(cover)
              << "\n\t\t}\n";
        };
        // Layers join as the cover grows: 0.5 gives low 0.2 and mid 0.5, while 0.8 gives low 0.2,
        // mid 0.6 and high 0.8.
        layer("low", 500, std::min(clouds, 0.2f));
        if (clouds >= 0.4f) layer("mid", 700, std::min(clouds, 0.6f));
        if (clouds >= 0.7f) layer("high", 1000, std::min(clouds, 1.f));
        f << "\t}\n";
    }

    // Both emitters are summed by the word in their name, and the larger sum wins if it is above
    // 10. Equal sums write nothing. Rain of 4500 gives an intensity of 0.5, snow of 2500 gives
    // 0.4, and snow ends at 0.7.
    float rain = 0.f, snow = 0.f;
    for (int i = 0; i < 2; ++i)
    {
        if (sc->rainName[i].find("Rain") != std::string::npos) rain += float(sc->rainEmit[i]);
        if (sc->rainName[i].find("Snow") != std::string::npos) snow += float(sc->rainEmit[i]);
    }
    if (snow < rain && rain > 10.f)
        f << "\tprecipitation\n\t{\n\t\tintensity " << Num(std::min(rain, 9000.f) / 9000.f)
          << "\n\t\ttexture precipitation_drizzle.png\n\t\twind_speed 0.2 0 0.2\n"
             "\t\tcamera_speed_scale 0.01 0.01 0.01\n\t}\n";
    else if (snow > rain && snow > 10.f)
        f << "\tprecipitation\n\t{\n\t\tintensity " << Num(std::min(snow, 5000.f) * 0.6f / 5000.f + 0.1f)
          << "\n\t\ttexture precipitation_snow.png\n\t\twind_speed .02 0 .02\n"
             "\t\tcamera_speed_scale 0.0 0.0 0.0\n\t\tfalling_direction 0 -0.2 0.02\n\t}\n";
    f << "}\n";
}

#pragma once
// The sun's shadow lookups in the programs a race draws with, as the game compiled them:
// with shadow maps the lit materials' and the ground's programs sample them; without,
// they are made without the taps (software GL would run them behind the run-time switch).
#include "Terra/Terra.h"
#include "common/scene/SceneContainer.h"
#include "game/app/App.h"
#include "render/HlmsPbs.h"
#include <OgreGpuProgram.h>
#include <OgreMaterialManager.h>
#include <OgrePass.h>
#include <OgreTechnique.h>
#include <string>
#include <vector>

namespace shadowprograms
{
struct Seen
{
    int lit = 0, ground = 0, grass = 0;  // programs looked at
    std::vector<std::string> wrong;      // those with the other variant
};

// A loaded program's source holds the taps' code (its includes resolved) exactly when
// the maps are in use; the no-shadow define goes with their absence.
inline void Look(Ogre::GpuProgram* prog, bool withMaps, const std::string& what, Seen& s)
{
    if (!prog) return s.wrong.push_back(what + ": no program");
    prog->load();
    const bool taps = prog->getSource().find("vlShadowTap") != std::string::npos;
    const bool cut = prog->getParameter("preprocessor_defines").find("no_shadow_maps") != std::string::npos;
    if (taps != withMaps || cut == withMaps) s.wrong.push_back(what + " " + prog->getName());
}

inline const Ogre::Pass* FirstPass(const std::string& material)
{
    Ogre::MaterialPtr m = Ogre::MaterialManager::getSingleton().getByName(material, Ogre::RGN_AUTODETECT);
    return m && m->getNumTechniques() && m->getTechnique(0)->getNumPasses() ? m->getTechnique(0)->getPass(0) : nullptr;
}

// The running race's lit materials (the grass's vertex program lights its blades too)
// and its ground.
inline Seen InRace(App& app, bool withMaps)
{
    Seen s;
    if (vl::render::HlmsPbs* pbs = app.LitMaterials())
        for (const std::string& name : pbs->GetDatablocks())
            if (const Ogre::Pass* p = FirstPass(name); p && p->hasFragmentProgram())
            {
                ++s.lit;
                Look(p->getFragmentProgram().get(), withMaps, name, s);
                if (pbs->DefinesOf(name).find("grass=1") != std::string::npos && p->hasVertexProgram())
                    ++s.grass, Look(p->getVertexProgram().get(), withMaps, name + " vertex", s);
            }
    for (Ogre::Terra* t : app.sc->terrains)
        if (const Ogre::Pass* p = t ? FirstPass(t->mMaterialName) : nullptr; p && p->hasFragmentProgram())
            ++s.ground, Look(p->getFragmentProgram().get(), withMaps, t->mMaterialName, s);
    return s;
}

inline std::string Joined(const std::vector<std::string>& v)
{
    std::string s;
    for (const std::string& x : v) s += x + "; ";
    return s;
}
}  // namespace shadowprograms

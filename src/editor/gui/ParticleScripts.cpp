#include "gui/ParticleScripts.h"
#include "common/gui/CGuiCom.h"
#include "common/log/Log.h"
#include <OgreException.h>

namespace vl
{
const std::vector<std::string>& ReadParticleNames(CGuiCom& com, const std::string& file, bool clear)
{
    try
    {
        com.GetMaterials(file, clear, "particle_system");
    }
    catch (const Ogre::Exception& e) // not in any resource group: the lists stay without it
    {
        if (clear) com.resNames.clear();
        LogO("!Particle script not found: " + file + " " + e.getDescription());
    }
    return com.resNames;
}
} // namespace vl

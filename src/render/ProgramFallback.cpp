/*
 * Finds passes whose GPU programs cannot be used and sees that they are drawn without programs.
 * Failed is the shared test behind Compiled and FailedPrograms, and the text FailedPrograms
 * returns is what DrawPlainWithout logs while it adds a second, plain technique.
 * PlainPassesMissingAProgram instead walks the materials the manager holds and strips lone
 * programs from their passes in place.
 */
#include "ProgramFallback.h"
#include "common/log/Log.h"
#include <OgreGpuProgram.h>
#include <OgreGpuProgramParams.h>
#include <OgreMaterial.h>
#include <OgreMaterialManager.h>
#include <OgrePass.h>
#include <OgreTechnique.h>

namespace vl::render
{
namespace
{
// The program's name and source file when it did not compile, else "".
std::string Failed(const Ogre::GpuProgramPtr& p)
{
    // Not empty, so Compiled gives false for a null pointer.
    if (!p) return "(missing)";
    if (!p->isLoaded() && !p->hasCompileError()) p->load();  // a failed load only logs
    // Support is asked as well, since a program without compile errors can still be unusable on
    // this renderer.
    if (!p->hasCompileError() && p->isSupported()) return "";
    const std::string file = p->getSourceFile();
    return p->getName() + (file.empty() ? "" : " (" + file + ")");
}
}  // namespace

bool Compiled(const Ogre::GpuProgramPtr& program) { return Failed(program).empty(); }

std::string FailedPrograms(Ogre::Pass& pass)
{
    std::string failed;
    for (Ogre::GpuProgramType type : {Ogre::GPT_VERTEX_PROGRAM, Ogre::GPT_FRAGMENT_PROGRAM})
    {
        if (!pass.hasGpuProgram(type)) continue;
        const std::string f = Failed(pass.getGpuProgram(type));
        if (f.empty()) continue;
        // Two failures are joined with a comma, as in "a (a.vert), b (b.frag)".
        failed += (failed.empty() ? "" : ", ") + f;
        pass.getGpuProgramParameters(type)->setIgnoreMissingParams(true);
    }
    return failed;
}

void DrawPlainWithout(Ogre::Pass& pass, const std::string& failed)
{
    Ogre::Technique* own = pass.getParent();
    Ogre::Material* mat = own->getParent();
    LogO("!Material " + mat->getName() + ": program " + failed + " did not compile, drawn plain without it");
    Ogre::Technique* plain = mat->createTechnique();
    // The same scheme makes the plain technique a candidate for the same viewports as the one it
    // stands in for.
    plain->setSchemeName(own->getSchemeName());
    plain->setShadowCasterMaterial(own->getShadowCasterMaterial());
    Ogre::Pass* p = plain->createPass();
    *p = pass;
    // The assignment above copied the program references too, so both are cleared again.
    p->setVertexProgram("");
    p->setFragmentProgram("");
    // Shadow maps, reflections and normal maps are the programs' inputs; the generator
    // would lay every unit over the diffuse one.
    while (p->getNumTextureUnitStates() > 1) p->removeTextureUnitState(1);
}

int PlainPassesMissingAProgram()
{
    int n = 0;
    auto it = Ogre::MaterialManager::getSingleton().getResourceIterator();
    while (it.hasMoreElements())
    {
        auto* mat = static_cast<Ogre::Material*>(it.getNext().get());
        for (Ogre::Technique* t : mat->getTechniques())
            for (Ogre::Pass* p : t->getPasses())
            {
                // Equal means that the pass has both programs or neither; only one with exactly
                // one goes on.
                if (p->hasVertexProgram() == p->hasFragmentProgram()) continue;
                // Built before the programs are cleared, because the name is gone afterwards.
                const std::string kept = p->hasVertexProgram() ? "vertex program " + p->getVertexProgramName()
                                                               : "fragment program " + p->getFragmentProgramName();
                LogO("!Material " + mat->getName() + ": the " + kept + " has no partner, drawn plain without it");
                p->setVertexProgram("");
                p->setFragmentProgram("");
                ++n;
            }
    }
    return n;
}
}  // namespace vl::render

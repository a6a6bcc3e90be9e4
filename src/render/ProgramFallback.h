#pragma once
#include <string>

#include <OgrePrerequisites.h>

namespace Ogre
{
class Pass;
}
namespace vl::render
{
// A pass whose programs did not compile (a shader file with an error, a program that
// is not there) leaves its material blank, and setting its named constants throws.

// The program is there and compiled (loaded first if it was not).
bool Compiled(const Ogre::GpuProgramPtr& program);
// The pass's programs that did not compile, by name and source file; "" when all did.
// Their parameters then pass over unknown names, so that the constants can be set
// as for a working pass. Call it once the programs are set, before their constants.
std::string FailedPrograms(Ogre::Pass& pass);
// Logs which programs of the pass's material failed and gives the material a plain
// technique after the pass's own: the same colours, blending, depth and first texture,
// without programs, which the shader generator draws. Call it once the pass is made.
void DrawPlainWithout(Ogre::Pass& pass, const std::string& failed);
// A pass of a material script whose reference to one of its two programs named none
// that exists keeps the other and throws when drawn: each such pass is logged and
// left without programs, which the shader generator draws. The number of such passes.
int PlainPassesMissingAProgram();
}  // namespace vl::render

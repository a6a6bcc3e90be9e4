#pragma once
// The particle systems the editor's lists offer, by the names the shipped scripts give them.
#include <string>
#include <vector>

class CGuiCom;

namespace vl
{
// The names of the script's "particle_system" lines, in file order, in the common GUI's
// name list (emptied first when clear). A script that is not there adds nothing, logged.
const std::vector<std::string>& ReadParticleNames(CGuiCom& com, const std::string& file, bool clear);
} // namespace vl

/*
 * Writes a short object definition as text and reports success after closing, when buffered bytes
 * are out.
 */
#include "export/OdefFile.h"
#include <fstream>

bool WriteOdef(const std::string& file, const std::string& meshFile, const std::string& scale)
{
    std::ofstream f(file, std::ios::binary);
    f << meshFile << "\n" << scale << "\n\n";
    f << "beginmesh\nmesh " << meshFile << "\nstdfriction concrete\nendmesh\n\nend\n";
    f.close();
    return bool(f);
}

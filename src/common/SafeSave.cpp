/*
 * Lets the caller's function fill a temporary file, checks the stream before and after closing it,
 * and then swaps the file into place.
 */
#include "common/SafeSave.h"
#include <cstdio>
#include <fstream>
#include <system_error>
#include <filesystem>
#include <unistd.h>

namespace vl
{
bool SaveReplacing(const std::string& path, const std::function<void(std::ostream&)>& write)
{
    // Staying in the target's folder keeps the rename within one directory; the process id keeps
    // two processes apart.
    const std::string tmp = path + ".tmp" + std::to_string(getpid());
    {
        std::ofstream os(tmp, std::ios::binary | std::ios::trunc);
        if (!os) return false;
        write(os);
        os.flush();
        const bool ok = static_cast<bool>(os);
        os.close();
        if (!ok || os.fail())
        {
            std::remove(tmp.c_str());
            return false;
        }
    }
    std::error_code ec;
    std::filesystem::rename(tmp, path, ec);
    if (ec)
    {
        std::remove(tmp.c_str());
        return false;
    }
    return true;
}
} // namespace vl

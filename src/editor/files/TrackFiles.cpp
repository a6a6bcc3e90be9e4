/*
 * Wraps file system calls so that their errors become a log line and a false result. The functions
 * use the throwing forms, catch filesystem_error and end in Failed. They share no state and can be
 * called in any order.
 */
#include "files/TrackFiles.h"
#include "common/log/Log.h"
#include <filesystem>

namespace fs = std::filesystem;

namespace trackfiles
{
namespace
{
// Returns false so a handler can log and return in one statement.
bool Failed(const std::string& what, const fs::filesystem_error& e)
{
    LogO("Error: " + what + " failed ! \n" + e.what());
    return false;
}
} // namespace

bool FileCopy(const std::string& from, const std::string& to)
{
    try
    {
        if (!fs::exists(from)) return true;
        // The copy goes to a side file first; only a complete copy replaces the target.
        const fs::path side = to + ".copying";
        // The side file lies beside the target, so the rename stays within one folder. One left by
        // an earlier run is overwritten.
        fs::copy_file(from, side, fs::copy_options::overwrite_existing);
        fs::rename(side, to);
        return true;
    }
    catch (const fs::filesystem_error& e)
    {
        // The error code form doesn't throw, so a failed cleanup can't hide the error being
        // handled.
        std::error_code ec;
        fs::remove(to + ".copying", ec);
        return Failed("Copying file " + from + " to " + to, e);
    }
}

bool DirCreate(const std::string& folder)
{
    try
    {
        fs::create_directories(folder);
        return true;
    }
    catch (const fs::filesystem_error& e)
    {
        return Failed("Creating directory " + folder, e);
    }
}

bool FileDelete(const std::string& file)
{
    try
    {
        if (!fs::exists(file)) return true;
        // fs::remove would delete an empty folder, so folders are refused first. Throwing sends
        // them through the same log and false result.
        if (fs::is_directory(file))
            throw fs::filesystem_error("not a file", file, std::make_error_code(std::errc::is_a_directory));
        fs::remove(file);
        return true;
    }
    catch (const fs::filesystem_error& e)
    {
        return Failed("Deleting file " + file, e);
    }
}

bool DirDelete(const std::string& folder)
{
    try
    {
        // After an error part way through, what was already deleted stays deleted.
        fs::remove_all(folder);
        return true;
    }
    catch (const fs::filesystem_error& e)
    {
        return Failed("Deleting directory " + folder, e);
    }
}

bool DirRename(const std::string& from, const std::string& to)
{
    try
    {
        if (!fs::exists(from)) return true;
        // Fails when the target is a folder with something in it; nothing is merged.
        fs::rename(from, to);
        return true;
    }
    catch (const fs::filesystem_error& e)
    {
        return Failed("Renaming file " + from + " to " + to, e);
    }
}
} // namespace trackfiles

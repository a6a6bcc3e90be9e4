/*
 * Creates, renames and deletes track folders below two root folders, addressed by a name and a
 * flag for the root. Each operation first refuses bad names, taken names and forbidden roots, and
 * touches the disk only after that. Copying and deleting work on file lists gathered per
 * subfolder, go on after a failed file and report one combined result. Creating and renaming also
 * redirect the caller's loaded track, but only when it is the track acted on.
 */
#include "gui/TrackTools.h"
#include "common/data/PlainName.h"
#include "common/log/Log.h"
#include "files/TrackFiles.h"
#include <algorithm>
#include <filesystem>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;

namespace tracktools
{
namespace
{
// The root comes first, so creating in this order makes the track folder before its subfolders.
const char* const Parts[] = {"", "/objects", "/preview"}; // what a track folder holds

// The files of one part of a track folder that travel with it: named with a dot, not hidden.
std::vector<std::string> TrackFilesIn(const std::string& folder)
{
    std::vector<std::string> names;
    // Errors end the listing without throwing: a track with no "objects" folder gives an empty
    // list there. The names are collected before the caller copies or deletes, so the folder does
    // not change under the iterator.
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
    {
        const std::string n = it->path().filename().string();
        if (n.empty() || n[0] == '.' || n.find('.') == std::string::npos) continue;
        if (it->is_regular_file(ec)) names.push_back(n);
    }
    std::sort(names.begin(), names.end());
    return names;
}

// A plain name joined to its tracks folder is a direct child of it: nothing else is acted on.
bool DirectChild(const TrackDirs& dirs, const TrackRef& t)
{
    // An empty root is refused too, since the joined path would then be the bare name, relative to
    // the working directory.
    return RefusedName(t.name).empty() && !dirs[t.user ? 1 : 0].empty();
}
} // namespace

std::string RefusedName(const std::string& name)
{
    if (name.empty()) return "#{TrackNameEmpty}";
    // "*" marks user tracks in the list: in a name it would be taken for the mark.
    if (!vl::IsPlainName(name) || name.find('*') != std::string::npos) return "#{TrackNameBad}";
    // Read as unsigned, or the bytes of UTF-8 letters could be negative and count as control
    // characters.
    for (unsigned char c : name)
        if (c < 32 || c == 127) return "#{TrackNameBad}";
    if (name.front() == ' ' || name.back() == ' ' || name.front() == '\t' || name.back() == '\t')
        return "#{TrackNameBad}";
    return "";
}

bool TrackExists(const TrackDirs& dirs, const std::string& name)
{
    if (!RefusedName(name).empty()) return false;
    std::error_code ec;
    // Both roots are searched, so a new user track can't share its name with a data track.
    for (const std::string& d : dirs)
        if (!d.empty() && fs::is_directory(fs::path(d) / name, ec)) return true;
    return false;
}

std::string TrackPath(const TrackDirs& dirs, const TrackRef& t)
{
    const std::string& root = dirs[t.user ? 1 : 0];
    return root + t.name;
}

Result NewTrack(const TrackDirs& dirs, const TrackRef& source, std::string name, TrackRef& loaded)
{
    // The mark is stripped before the checks: "Hills*" becomes "Hills", while "*" alone becomes
    // empty and ends as BadName.
    name.erase(std::remove(name.begin(), name.end(), '*'), name.end());
    if (!RefusedName(name).empty()) return Result::BadName;
    if (TrackExists(dirs, name)) return Result::Exists;
    if (!DirectChild(dirs, source) || !DirectChild(dirs, {name, true})) return Result::NotAllowed;

    const std::string src = TrackPath(dirs, source), dst = TrackPath(dirs, {name, true});
    bool ok = true;
    // The call stands before "&& ok", so the remaining steps still run after one has failed.
    for (const char* part : Parts) ok = trackfiles::DirCreate(dst + part) && ok;
    for (const char* part : Parts)
        for (const std::string& f : TrackFilesIn(src + part))
            ok = trackfiles::FileCopy(src + part + "/" + f, dst + part + "/" + f) && ok;
    LogO("Track new: " + name + " from " + src + (ok ? "" : "  (with errors)"));
    // Only the loaded track's copy becomes the track the next save writes.
    if (source == loaded) loaded = {name, true};
    return ok ? Result::Done : Result::Failed;
}

Result RenameTrack(const TrackDirs& dirs, const TrackRef& listed, const std::string& name, bool allowSave,
                   TrackRef& loaded)
{
    if (!listed.user && !allowSave) return Result::NotAllowed;
    if (!RefusedName(name).empty()) return Result::BadName;
    // Tested before TrackExists, which would find the track's own folder and answer Exists.
    if (name == listed.name) return Result::NotAllowed;
    if (TrackExists(dirs, name)) return Result::Exists;
    if (!DirectChild(dirs, listed) || !DirectChild(dirs, {name, listed.user})) return Result::NotAllowed;
    std::error_code ec;
    if (!fs::is_directory(TrackPath(dirs, listed), ec)) return Result::NotAllowed;

    if (!trackfiles::DirRename(TrackPath(dirs, listed), TrackPath(dirs, {name, listed.user}))) return Result::Failed;
    LogO("Track renamed: " + listed.name + " to " + name);
    if (listed == loaded) loaded = {name, listed.user};
    return Result::Done;
}

Result DeleteTrack(const TrackDirs& dirs, const TrackRef& listed, bool allowSave)
{
    if (!listed.user && !allowSave) return Result::NotAllowed;
    if (!RefusedName(listed.name).empty()) return Result::BadName;
    if (!DirectChild(dirs, listed)) return Result::NotAllowed;
    const std::string path = TrackPath(dirs, listed);
    std::error_code ec;
    // is_directory follows links, so the link test is needed as well: a track folder that is a
    // link is left alone, and so is its target.
    if (fs::is_symlink(path, ec) || !fs::is_directory(path, ec)) return Result::NotAllowed;

    bool ok = true;
    for (const char* part : Parts)
        for (const std::string& f : TrackFilesIn(path + part)) ok = trackfiles::FileDelete(path + part + "/" + f) && ok;
    // Subfolders go before the root that holds them, the reverse of the order in Parts.
    for (const char* part : {"/objects", "/preview", ""}) ok = trackfiles::DirDelete(path + part) && ok;
    LogO("Track deleted: " + path);
    return ok ? Result::Done : Result::Failed;
}
} // namespace tracktools

/*
 * Finds the per-user configuration root from the environment, then the passwd entry, and appends
 * the application's name. Each candidate must pass Usable before its trailing slashes are cut, and
 * failure travels as an empty path with an error text.
 */
#include "UserFolders.h"
#include "Environment.h"
#include <pwd.h>
#include <unistd.h>

namespace vl::platform
{
static std::string NoTrailingSlash(std::string p)
{
    while (p.size() > 1 && p.back() == '/') p.pop_back();
    return p;
}

// Only absolute folders are trusted; a relative value would land in the working folder.
static bool Usable(const std::optional<std::string>& v)
{
    return v && !v->empty() && (*v)[0] == '/';
}

UserFolder UserConfigRoot()
{
    if (auto xdg = GetEnv("XDG_CONFIG_HOME"); Usable(xdg)) return {NoTrailingSlash(*xdg), ""};
    std::optional<std::string> home = GetEnv("HOME");
    if (!Usable(home))
        if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir) home = std::string(pw->pw_dir);
    // A home of "/" or "///" counts as none, since trimming leaves "/".
    if (!Usable(home) || NoTrailingSlash(*home) == "/")
        return {"", "No user folder: neither XDG_CONFIG_HOME nor HOME names a home folder"};
    return {NoTrailingSlash(*home) + "/.config", ""};
}

UserFolder AppConfigFolder(const std::string& app)
{
    UserFolder root = UserConfigRoot();
    // On failure the path stays empty, so callers can still test it.
    if (!root.path.empty()) root.path += "/" + app;
    return root;
}
} // namespace vl::platform

#pragma once
#include <string>

namespace vl::platform
{
struct UserFolder
{
    std::string path;  // the per-user configuration root, no trailing '/'; empty on failure
    std::string error; // why no folder could be found; empty on success
};

// $XDG_CONFIG_HOME, else $HOME/.config, else the passwd home + "/.config".
// Never falls back to "/": with no home at all the result holds an error instead.
UserFolder UserConfigRoot();

// UserConfigRoot() + "/" + app, or the error of UserConfigRoot().
UserFolder AppConfigFolder(const std::string& app);
} // namespace vl::platform

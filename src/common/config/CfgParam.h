#pragma once
#include "common/config/CfgFile.h"
#include <string>

// One setting moved between a member and a CfgFile: written with write set, else read
// (an absent key leaves the member unchanged and gives false).
bool Param(CfgFile& cfg, bool write, std::string key, int& value);
bool Param(CfgFile& cfg, bool write, std::string key, float& value);
bool Param(CfgFile& cfg, bool write, std::string key, std::string& value);
bool Param(CfgFile& cfg, bool write, std::string key, bool& value);

// For free text typed by the user (names, search texts): '#' would start a comment in
// the file, so '%' and '#' are stored as "%25" and "%23" and turned back on reading.
bool ParamText(CfgFile& cfg, bool write, std::string key, std::string& value);
std::string EscapeCfgText(const std::string& text);
std::string UnescapeCfgText(const std::string& text);

#include "common/config/CfgParam.h"

template <class T> static bool ParamT(CfgFile& cfg, bool write, std::string key, T& value)
{
    if (write) return cfg.Set(std::move(key), value);
    return cfg.Get(std::move(key), value);
}

bool Param(CfgFile& cfg, bool write, std::string key, int& value)
{
    return ParamT(cfg, write, key, value);
}
bool Param(CfgFile& cfg, bool write, std::string key, float& value)
{
    return ParamT(cfg, write, key, value);
}
bool Param(CfgFile& cfg, bool write, std::string key, std::string& value)
{
    return ParamT(cfg, write, key, value);
}
bool Param(CfgFile& cfg, bool write, std::string key, bool& value)
{
    return ParamT(cfg, write, key, value);
}

std::string EscapeCfgText(const std::string& text)
{
    std::string out;
    for (char c : text)
        if (c == '%')
            out += "%25";
        else if (c == '#')
            out += "%23";
        else
            out += c;
    return out;
}

std::string UnescapeCfgText(const std::string& text)
{
    std::string out;
    for (size_t i = 0; i < text.size(); ++i)
    {
        if (text[i] == '%' && text.compare(i, 3, "%23") == 0)
            out += '#', i += 2;
        else if (text[i] == '%' && text.compare(i, 3, "%25") == 0)
            out += '%', i += 2;
        else
            out += text[i]; // a lone '%' of an older file stays as it is
    }
    return out;
}

bool ParamText(CfgFile& cfg, bool write, std::string key, std::string& value)
{
    if (write) return cfg.Set(std::move(key), EscapeCfgText(value));
    std::string text;
    if (!cfg.Get(std::move(key), text)) return false;
    value = UnescapeCfgText(text);
    return true;
}

/*
 * Writes and reads back two kinds of cache text: a JSON list of the loaded textures and a
 * line-based list of one material system's datablocks. The JSON import only counts entries. The
 * Hlms import checks the two header lines that the export wrote, then loads the system's two
 * programs.
 */
#include "RenderCaches.h"
#include "Hlms.h"
#include <OgreHighLevelGpuProgramManager.h>
#include <OgreHighLevelGpuProgram.h>
#include <OgrePixelFormat.h>
#include <OgreTextureManager.h>
#include "common/JsonObject.h"
#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>
#include <sstream>

namespace vl::render
{
namespace
{
// Compared whole with the first line on import, so changing this text makes caches written before
// be refused.
const char* HlmsCacheMagic = "vellora3 hlms cache 1";
}

std::string ExportTextureMetadata()
{
    rapidjson::StringBuffer buf;
    rapidjson::Writer<rapidjson::StringBuffer> w(buf);
    w.StartObject();
    w.Key("textures");
    w.StartArray();
    auto& tm = Ogre::TextureManager::getSingleton();
    for (const auto& kv : tm.getResourceIterator())
    {
        auto* tex = static_cast<Ogre::Texture*>(kv.second.get());
        // Textures known by name but not loaded are left out, as are those filled by code.
        if (!tex->isLoaded() || tex->isManuallyLoaded()) continue;
        w.StartObject();
        w.Key("name");
        w.String(tex->getName().c_str());
        w.Key("group");
        w.String(tex->getGroup().c_str());
        w.Key("width");
        w.Uint(tex->getWidth());
        w.Key("height");
        w.Uint(tex->getHeight());
        w.Key("format");
        w.String(Ogre::PixelUtil::getFormatName(tex->getFormat()).c_str());
        w.EndObject();
    }
    w.EndArray();
    w.EndObject();
    return buf.GetString();
}

int ImportTextureMetadata(const std::string& text)
{
    rapidjson::Document doc;
    std::string error;
    // Text that does not parse and an object without a "textures" array both give -1; an empty
    // array gives 0.
    if (!ParseJsonObject(doc, text, error)) return -1;
    auto it = doc.FindMember("textures");
    if (it == doc.MemberEnd() || !it->value.IsArray()) return -1;
    return int(it->value.Size());
}

std::string ExportHlmsCache(const Hlms& hlms)
{
    std::ostringstream os;
    // The type name must hold no space, because the import reads it with >>, which stops at the
    // first one.
    os << HlmsCacheMagic << '\n' << hlms.GetType() << ' ' << hlms.GetTypeName() << '\n';
    for (const auto& name : hlms.GetDatablocks()) os << name << '\n';
    return os.str();
}

bool ImportHlmsCache(Hlms& hlms, const std::string& data)
{
    std::istringstream is(data);
    std::string magic, name;
    int type = -1;
    if (!std::getline(is, magic) || magic != HlmsCacheMagic) return false;
    // A cache of another system is refused here, before any program is loaded.
    if (!(is >> type >> name) || type != hlms.GetType() || name != hlms.GetTypeName()) return false;
    // The names are only a hint: programs are shared, so loading them is all
    // a later run can do ahead of time.
    auto& hm = Ogre::HighLevelGpuProgramManager::getSingleton();
    // A program that is not found is skipped, and the result is still true.
    for (const auto& prog : {hlms.VertexProgram(), hlms.FragmentProgram()})
        if (auto p = hm.getByName(prog, Ogre::RGN_AUTODETECT)) p->load();
    return true;
}
}  // namespace vl::render

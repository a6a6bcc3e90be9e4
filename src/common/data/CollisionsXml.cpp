#include "common/data/CollisionsXml.h"
#include "common/data/XmlAttr.h"
#include "common/PathManager.h"
#include "common/NameTables.h"
#include <filesystem>
#include <sstream>
#include <tinyxml2.h>

namespace vl
{
using namespace tinyxml2;

namespace
{
Ogre::Vector3 Ofs(const XMLElement* e)
{
    const char* a = e->Attribute("ofs");
    if (!a) return Ogre::Vector3::ZERO;
    std::istringstream ss(a);
    std::vector<float> v;
    std::string tok;
    while (ss >> tok) v.push_back(std::strtof(tok.c_str(), nullptr));
    return v.size() == 3 ? Ogre::Vector3(v[0], v[1], v[2]) : Ogre::Vector3::ZERO;
}

CollisionShape ReadShape(const XMLElement* e)
{
    CollisionShape s;
    if (const char* t = e->Attribute("type"))
    {
        // the shape type is its name's index; an unknown name keeps the default
        for (int k = 0; k < CollisionShapeTypeCount; ++k)
            if (CollisionShapeTypeNames[size_t(k)] == t) s.type = k;
    }
    xml::Real(e, "r", s.r);
    xml::Real(e, "h", s.h);
    s.ofs = Ofs(e);
    xml::Real(e, "frict", s.frict);
    xml::Real(e, "restit", s.restit);
    xml::Real(e, "damp", s.damp);
    return s;
}
} // namespace

bool CollisionsXml::LoadXml() { return LoadXml(PathManager::DataDir, PathManager::UserDataDir); }

bool CollisionsXml::LoadXml(const std::string& dataDir, const std::string& userDataDir)
{
    std::string user = userDataDir + "/data/models/collisions.xml";
    std::error_code ec;
    return LoadFile(std::filesystem::exists(user, ec) ? user : dataDir + "/models/collisions.xml");
}

bool CollisionsXml::LoadFile(const std::string& path)
{
    noCollision.clear();
    objects.clear();
    lastFind = objects.end();

    XMLDocument doc;
    if (doc.LoadFile(path.c_str()) != XML_SUCCESS) return false;
    const XMLElement* root = doc.RootElement();
    if (!root) return false;

    for (const XMLElement* o = root->FirstChildElement("object"); o; o = o->NextSiblingElement("object"))
    {
        CollisionDef def;
        xml::Str(o, "mesh", def.mesh);
        def.ofs = Ofs(o);
        for (const XMLElement* s = o->FirstChildElement("shape"); s; s = s->NextSiblingElement("shape"))
            def.shapes.push_back(ReadShape(s));
        objects[def.mesh] = def;
    }
    defaultShape.frict = 0.2f;
    defaultShape.restit = 0.9f;
    if (const XMLElement* d = root->FirstChildElement("default"))
    {
        xml::Real(d, "frict", defaultShape.frict);
        xml::Real(d, "restit", defaultShape.restit);
    }
    if (const XMLElement* n = root->FirstChildElement("none"))
        for (const XMLElement* o = n->FirstChildElement("object"); o; o = o->NextSiblingElement("object"))
            if (const char* mesh = o->Attribute("mesh")) noCollision[mesh] = true;
    return true;
}

const CollisionDef* CollisionsXml::Find(const std::string& mesh)
{
    lastFind = objects.find(mesh);
    return lastFind == objects.end() ? nullptr : &lastFind->second;
}
} // namespace vl

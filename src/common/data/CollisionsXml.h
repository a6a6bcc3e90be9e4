#pragma once
#include <OgreVector.h>
#include <map>
#include <string>
#include <vector>

namespace vl
{
// One simple shape of a vegetation model's collision.
struct CollisionShape
{
    enum Type
    {
        Empty = 0,
        Sphere = 1,
        CapsZ = 2,
        Mesh = 3
    };
    int type = Sphere;
    float r = 1.f, h = 1.f;
    Ogre::Vector3 ofs{0.f, 0.f, 0.f};
    float frict = 0.2f, restit = 0.9f;
    float damp = 0.f; // above 0: cars pass through, slowed
};

struct CollisionDef
{
    std::string mesh;
    Ogre::Vector3 ofs{0.f, 0.f, 0.f};
    std::vector<CollisionShape> shapes;
};

// How vegetation models collide with cars, from "collisions.xml".
class CollisionsXml
{
public:
    std::map<std::string, bool> noCollision; // full mesh names without collision
    std::map<std::string, CollisionDef> objects;
    std::map<std::string, CollisionDef>::const_iterator lastFind = objects.end();
    CollisionShape defaultShape; // models without an entry

    bool LoadXml();  // from the folders of PathManager
    // The user's copy (userDataDir + "/data/models/collisions.xml") wins over the game's.
    bool LoadXml(const std::string& dataDir, const std::string& userDataDir);
    bool LoadFile(const std::string& path);
    const CollisionDef* Find(const std::string& mesh);
};
} // namespace vl

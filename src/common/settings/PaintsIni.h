#pragma once
#include "common/settings/CarPaint.h"
#include <string>
#include <vector>

class CfgFile;

// The shared paint palette of "paints.ini" and the serializer of one paint record.
class PaintsIni
{
public:
    std::vector<CarPaint> paints; // in file order
    int perRow = 12;              // most icons on one row of the paints list
    int imgSize = 18;             // icon size in pixels before rating enlargement

    static constexpr int MaxPaints = 990; // sections 000..989 are read

    void Load(const std::string& path);
    bool Save(const std::string& path); // false, with the old file kept, when it can't be written
    void Serialize(bool write, CfgFile& cfg);
    // One paint under keys that begin with prefix (ending in '.'); absent keys keep fields.
    static void SerializePaint(bool write, CfgFile& cfg, std::string prefix, CarPaint& paint);
};

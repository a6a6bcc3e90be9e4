// Writing road files; numbers read back exactly.
#include "common/road/SplineRoad.h"
#include "common/FloatText.h"
#include "common/log/Log.h"
#include <tinyxml2.h>
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

using namespace tinyxml2;

namespace
{
void SetF(XMLElement* e, const char* name, float v)
{
    e->SetAttribute(name, vl::FloatText(v).c_str());
}
void SetI(XMLElement* e, const char* name, int v)
{
    e->SetAttribute(name, std::to_string(v).c_str());
}
void SetV(XMLElement* e, const char* name, const Ogre::Vector3& v)
{
    const std::string s = vl::FloatText(v.x) + " " + vl::FloatText(v.y) + " " + vl::FloatText(v.z);
    e->SetAttribute(name, s.c_str());
}
} // namespace

// Builds the tree that LoadText reads, so element and attribute names must match on both sides.
// Several values are left out when they equal a default; such a test has to agree with Defaults()
// or SplinePoint, from which the reader starts.
std::string SplineRoad::SaveText() const
{
    XMLDocument doc;
    XMLElement* root = doc.NewElement("SplineRoad");
    doc.InsertEndChild(root);
    // The new element belongs to doc and goes after the earlier ones, so the P elements keep the
    // point order.
    auto child = [&](const char* name)
    {
        XMLElement* e = doc.NewElement(name);
        root->InsertEndChild(e);
        return e;
    };

    XMLElement* e = child("mtr");
    SetI(e, "type", static_cast<int>(type));
    for (int i = 0; i < MTRs; ++i)
    {
        const std::string sfx = i == 0 ? "" : std::to_string(i + 1);
        if (!sMtrRoad[i].empty()) e->SetAttribute(("road" + sfx).c_str(), sMtrRoad[i].c_str());
        if (!sMtrPipe[i].empty()) e->SetAttribute(("pipe" + sfx).c_str(), sMtrPipe[i].c_str());
    }
    if (sMtrWall != "road_wall") e->SetAttribute("wall", sMtrWall.c_str());
    if (sMtrWallPipe != "pipe_wall") e->SetAttribute("pipeW", sMtrWallPipe.c_str());
    if (sMtrCol != "road_col") e->SetAttribute("col", sMtrCol.c_str());

    e = child("dim");
    SetF(e, "tcMul", tcMul), SetF(e, "tcW", tcW), SetF(e, "tcP", tcP), SetF(e, "tcPW", tcPW);
    SetF(e, "tcC", tcC), SetF(e, "lenDim", lenDim), SetI(e, "widthSteps", widthSteps);
    SetF(e, "heightOfs", heightOfs);

    e = child("mrg");
    SetI(e, "loop", isLooped ? 1 : 0), SetF(e, "skirtLen", skirtLen), SetF(e, "skirtH", skirtH);
    SetI(e, "merge", 1); // roads from the editor always merge
    SetF(e, "mergeLen", mergeLen), SetF(e, "lodPntLen", lodPntLen), SetF(e, "visDist", visDist);
    SetF(e, "visBehind", visBehind);

    // Without a flagged point 0 is written, and loading then makes point 0 the first checkpoint;
    // with several flagged the last one counts.
    int iChk1 = 0;
    for (int i = 0; i < getNumPoints(); ++i)
        if (mP[i].chk1st) iChk1 = i;
    e = child("geom");
    SetI(e, "colN", colN), SetF(e, "colR", colR), SetF(e, "wsPm", wsPm), SetF(e, "lsPm", lsPm);
    SetV(e, "stBox", stBox), SetI(e, "iDir", iDir), SetI(e, "iChk1", iChk1);

    e = child("stats");
    SetF(e, "length", st.length), SetF(e, "width", st.width), SetF(e, "height", st.height);
    SetF(e, "onTer", st.onTer), SetF(e, "pipes", st.pipes);
    if (st.onPipe > 0.f) SetF(e, "onPipe", st.onPipe);
    SetF(e, "bnkAvg", st.bnkAvg), SetF(e, "bnkMax", st.bnkMax);

    child("txt")->SetAttribute("desc", sTxtDesc.c_str());
    child("adv")->SetAttribute("ice", sTxtAdvice.c_str());

    const int n = getNumPoints();
    for (int i = 0; i < n; ++i)
    {
        const SplinePoint& p = mP[i];
        // Neighbours wrap round, also on an open road: for point 0 of 5 the previous one is 4.
        // Angles are written unless all three lie on the terrain, and then the reader keeps the
        // starting angles of SplinePoint.
        const bool allOnTer = p.onTer && mP[(i + n - 1) % n].onTer && mP[(i + 1) % n].onTer;
        e = child("P");
        // The height of a point on the terrain comes from the ground, as in SnappedY, so 0 is
        // stored in its place.
        SetV(e, "pos", p.onTer ? Ogre::Vector3(p.pos.x, 0.f, p.pos.z) : p.pos);
        SetF(e, "w", p.width);
        if (!p.onTer) e->SetAttribute("onTer", "0");
        if (!allOnTer) SetF(e, "a", p.aYaw), SetF(e, "ar", p.aRoll);
        SetI(e, "aT", static_cast<int>(p.aType));
        if (p.cols != 1) SetI(e, "col", p.cols);
        if (p.pipe > 0.f) SetF(e, "pipe", p.pipe);
        if (p.idMtr != 0) SetI(e, "mtr", p.idMtr);
        if (p.idWall != 0) SetI(e, "wall", p.idWall);
        if (p.notReal) e->SetAttribute("not", "1");
        if (p.chkR > 0.f) SetF(e, "chkR", p.chkR);
        if (p.loop != 0) SetI(e, "ckL", p.loop);
        if (p.onPipe > 0) SetI(e, "onP", p.onPipe);
    }

    XMLPrinter text;
    doc.Print(&text);
    // The characters belong to the printer, so they are copied into the returned string before it
    // goes away.
    return text.CStr();
}

bool SplineRoad::SaveFile(const std::string& path) const
{
    const std::string text = SaveText();
    // Write beside the old file and swap, so a failed save never loses the road already saved.
    const std::string tmp = path + ".tmp";
    std::FILE* f = std::fopen(tmp.c_str(), "wb");
    const bool written = f && std::fwrite(text.data(), 1, text.size(), f) == text.size();
    // fclose flushes buffered bytes, so a full disk may show up only here. It stands before the
    // test of written, so the file is closed also after a short write and before it is removed.
    if (!f || std::fclose(f) != 0 || !written)
    {
        LogO("!Error: Can't save road file: " + path);
        std::remove(tmp.c_str());
        return false;
    }
    std::error_code ec;
    // Replaces an existing file at path. The temporary file lies in the same folder, so the rename
    // needs no copy of the data; with ec a failure is reported, not thrown.
    std::filesystem::rename(tmp, path, ec);
    if (ec)
    {
        LogO("!Error: Can't save road file: " + path + " " + ec.message());
        std::remove(tmp.c_str());
        return false;
    }
    return true;
}

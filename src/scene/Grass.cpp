#include "Grass.h"
#include "common/FloatText.h"
#include "common/log/Log.h"
#include "common/ManResLd.h"
#include "common/settings/SettingsCom.h"
#include "common/scene/Scene.h"
#include "common/scene/SceneContainer.h"
#include "common/scene/SceneHost.h"
#include "render/RenderQueue.h"
#include "Terra/Terra.h"
#include <OgreEntity.h>
#include <OgreException.h>
#include <OgreImage.h>
#include <OgreManualObject.h>
#include <OgreMaterialManager.h>
#include <OgreMeshManager.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>
#include <OgreTechnique.h>
#include <OgreTimer.h>
#include <algorithm>
#include <cmath>
#include <cstdio>

float GrassPageSize(float T)
{
    return std::max(100.f, std::min(500.f, T / 5.f));
}

int GrassChunkCount(float P)
{
    return std::max(1, int(std::ceil(P / 32.f)));
}

int GrassChunkOf(float dx, float dz, float P, int n)
{
    auto cell = [&](float d) { return std::clamp(int((d / P + 0.5f) * float(n)), 0, n - 1); };
    return cell(dz) * n + cell(dx);
}

void Grass::Create(SceneHost* host)
{
    app = host;
    LogO("C--G Create Grass: ");
    Ogre::Timer timer;
    if (!settings || !scene || !terrain || !scene->imgRoad || !sceneMgr || scene->scn->tds.empty()) return;
    const vl::Scene& sc = *scene->scn;
    const float T = sc.tds[0].fTerWorldSize, half = T * 0.5f;
    const float D = settings->grass * sc.densGrass * 3.f;
    if (D <= 0.f) return;

    const float P = GrassPageSize(T), m = P * 0.5f;
    const int K = GrassChunkCount(P);
    LogO("Grass page size: " + vl::FloatText(P));
    const Ogre::Image& img = *scene->imgRoad;
    const int S = scene->imgRoadSize;
    int page = 0, layers = 0, meshes = 0;

    for (int li = 0; li < vl::Scene::kGrass; ++li)
    {
        const vl::GrassLayer& g = sc.grLayers[li];
        if (!g.on) continue;
        ++layers;
        const vl::GrassChannel& c = sc.grChan[std::clamp(g.iChan, 0, vl::Scene::kGrChan - 1)];
        int tufts = 0, layerPages = 0;
        for (float z0 = -half; z0 < half; z0 += P)
            for (float x0 = -half; x0 < half; x0 += P)
            {
                ++page, ++layerPages;
                const float cx = x0 + m, cz = z0 + m, hc = terrain->heightAtXZ(cx, cz);
                const int n = static_cast<int>(D * g.dens * 2.f * P * P);
                // vertices of each square of the page: position x, y, z and uv, relative to the page's centre
                std::vector<std::vector<float>> chunk(size_t(K * K));
                for (int i = 0; i < n; ++i)
                {
                    const float dx = Ogre::Math::RangeRandom(-m, m), dz = Ogre::Math::RangeRandom(-m, m);
                    const float wx = cx + dx, wz = cz + dz, u = wx / half, w = wz / half;
                    if (u <= -0.98f || w <= -0.98f || u >= 0.98f || w >= 0.98f) continue;
                    const float a = terrain->slopeAngle(wx, wz, 1.f);
                    if (a < c.angMin - c.angSm * 0.5f) continue;
                    const float t = (a - c.angMax) / c.angSm;
                    if (t > 1.f || t > Ogre::Math::UnitRandom()) continue;
                    const float y = terrain->heightAtXZ(wx, wz);
                    if (y < c.hMin - c.hSm * 0.5f || y > c.hMax + c.hSm) continue;
                    if (S > 0)
                    {
                        const int col = std::clamp(int((double(w) * 0.5 + 0.5) * S), 0, S - 1);
                        const int row = std::clamp(int((double(u) * 0.5 + 0.5) * S), 0, S - 1);
                        if (img.getColourAt(col, row, 0).r < 0.65f) continue;
                    }
                    const float sw = Ogre::Math::RangeRandom(g.minSx, g.maxSx);
                    const float sh = Ogre::Math::RangeRandom(g.minSy, g.maxSy);
                    const float yaw = Ogre::Math::RangeRandom(0.f, Ogre::Math::PI);
                    ++tufts;
                    std::vector<float>& v = chunk[size_t(GrassChunkOf(dx, dz, P, K))];
                    // two crossed quads; each blade end follows the terrain
                    for (int q = 0; q < 2; ++q)
                        for (int j = 0; j < 2; ++j)
                            for (int k = 0; k < 2; ++k)
                            {
                                const float ang = q * Ogre::Math::HALF_PI + yaw + k * Ogre::Math::PI;
                                const float lx = dx + sw * 0.5f * std::cos(ang), lz = dz + sw * 0.5f * std::sin(ang);
                                const float ly = terrain->heightAtXZ(cx + lx, cz + lz) - hc + j * sh;
                                v.insert(v.end(), {lx, ly, lz, float(k), 1.f - j});
                            }
                }
                for (int ci = 0; ci < K * K; ++ci)
                {
                    const std::vector<float>& v = chunk[size_t(ci)];
                    if (v.empty()) continue;
                    // the square's centre, where its node stands at the page's height
                    const float side = P / float(K);
                    const float ox = -m + side * (float(ci % K) + 0.5f), oz = -m + side * (float(ci / K) + 0.5f);
                    Ogre::ManualObject mo("grassBuild");
                    mo.begin(g.material, Ogre::RenderOperation::OT_TRIANGLE_LIST, "General");
                    const uint32_t quads = uint32_t(v.size() / 20);
                    for (uint32_t b = 0; b < quads * 4; ++b)
                    {
                        const float* e = &v[size_t(b) * 5];
                        mo.position(e[0] - ox, e[1], e[2] - oz);
                        mo.normal(0.f, 1.f, 0.f);
                        mo.textureCoord(e[3], e[4]);
                    }
                    // corners 0 bottom, 1 bottom end, 2 top, 3 top end
                    for (uint32_t b = 0; b < quads * 4; b += 4)
                    {
                        mo.triangle(b + 1, b + 3, b + 0);
                        mo.triangle(b + 3, b + 2, b + 0);
                    }
                    mo.end();
                    GrassPage gp;
                    gp.meshName = "g" + std::to_string(page) + (K > 1 ? "_" + std::to_string(ci) : "");
                    auto& mm = Ogre::MeshManager::getSingleton();
                    if (mm.resourceExists(gp.meshName, "General"))
                    {
                        LogO("Mesh exists !!!" + gp.meshName);
                        mm.remove(gp.meshName, "General");
                    }
                    mo.convertToMesh(gp.meshName, "General");
                    gp.item = sceneMgr->createEntity(gp.meshName);
                    gp.item->setCastShadows(false);
                    gp.item->setVisibilityFlags(16);
                    gp.item->setRenderQueueGroup(vl::render::RenderQueue(75));
                    gp.item->setRenderingDistance(settings->grass_dist * 100.f);
                    app->ApplyTexFilter(gp.item);
                    gp.node = sceneMgr->getRootSceneNode()->createChildSceneNode(Ogre::Vector3(cx + ox, hc, cz + oz));
                    gp.node->attachObject(gp.item);
                    this->pages.push_back(gp);
                    ++meshes;
                }
            }
        // the layer's tint on its shared material
        Ogre::MaterialPtr mtr = Ogre::MaterialManager::getSingleton().getByName(g.material, "General");
        if (mtr && mtr->getNumTechniques() > 0 && mtr->getTechnique(0)->getNumPasses() > 0)
        {
            const Ogre::Vector3 t = g.tcl.ToVec3();
            mtr->getTechnique(0)->getPass(0)->setDiffuse(t.x, t.y, t.z, 1.f);
        }
        char line[160];
        std::snprintf(line, sizeof line, "grass x %5d  pages %d  mtr %s", tufts, layerPages,
                      g.material.c_str());
        LogO(line);
    }
    LogO("C::+ Grass = mtr: " + std::to_string(layers));
    LogO("C::+ Grass = meshes: " + std::to_string(meshes));
    char ms[16];
    std::snprintf(ms, sizeof ms, "%3lu", static_cast<unsigned long>(timer.getMilliseconds()));
    LogO(std::string(":::* Time Grass: ") + ms + " ms");
}

void Grass::Destroy()
{
    LogO("D--G destroy Grass");
    for (GrassPage& p : pages)
    {
        if (!p.item) continue;
        try
        {
            sceneMgr->destroySceneNode(p.node);
            sceneMgr->destroyEntity(p.item);
            Ogre::MeshManager::getSingleton().remove(p.meshName, "General");
        }
        catch (const Ogre::Exception&)
        {
        }
    }
    pages.clear();
}

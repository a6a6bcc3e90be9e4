/*
 * Sets up Ogre with a GL3+ window, a camera, a sun and one generated terrain, so that a test can
 * aim the camera and render frames. The constructor does all of it in order and ends with
 * BuildTerrain, which writes a heightmap file into dir, fills the layer records in tds and lets
 * TerrainSetup create the terrain. The material maker given to that setup reads tds, detailFilter
 * and tweak through the scene object when it is called. After construction a test calls LookFrom
 * and then Frame. The destructor takes the terrain down before Ogre's root.
 */
#pragma once
// A window with a generated 1024 x 1024 terrain of four layers (grass, rock on
// steep ground, sand low down, dirt by noise), drawn with the terrain material.
#include "Terra/Hlms/TerraMaterial.h"
#include "Terra/Terra.h"
#include "Terra/TerrainSetup.h"
#include "common/scene/TerrainData.h"
#include <OgreCamera.h>
#include <functional>
#include <OgreLight.h>
#include <OgreLogManager.h>
#include <OgreRenderWindow.h>
#include <OgreResourceGroupManager.h>
#include <OgreRoot.h>
#include <OgreSceneManager.h>
#include <OgreViewport.h>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>

struct TerraScene
{
    // The sky scales a track's sun and ambient so for the lit materials (bright 1, contrast 1).
    static constexpr float GameSunScale = 2.2f * 1.17f, GameAmbientScale = 1.2f * 1.17f;
    // Declared before root so that it is made first and destroyed last: Root uses a LogManager
    // that already exists and would otherwise make its own.
    std::unique_ptr<Ogre::LogManager> logs = std::make_unique<Ogre::LogManager>();
    std::unique_ptr<Ogre::Root> root;
    // The raw pointers from here to sun belong to Ogre and are gone once root is reset.
    Ogre::RenderWindow* window = nullptr;
    Ogre::SceneManager* sm = nullptr;
    Ogre::Camera* cam = nullptr;
    Ogre::SceneNode* camNode = nullptr;
    Ogre::Light* sun = nullptr;
    // A single record, since BuildTerrain fills tds[0] only.
    std::vector<vl::TerrainData> tds{1};
    std::unique_ptr<vl::TerrainSetup> setup;
    std::string dir;

    static std::string TexDir() { return std::string(VL_SOURCE_DIR) + "/data/textures/terrain"; }
    // Looks for the rock texture alone and takes it as a sign that the whole set is there. It is
    // static, so it can be asked before a window is opened.
    static bool HaveTextures() { return std::filesystem::exists(TexDir() + "/rock_d.tga"); }

    int detailFilter = 1;  // 0 bilinear, 1 trilinear

    // terraShaders: the folder of the terrain's programs, else the shipped one.
    TerraScene(const std::string& tmp, int w, int h, int filter = 1, const std::string& terraShaders = "")
    {
        // Set before BuildTerrain runs below, because the material maker reads it.
        detailFilter = filter;
        dir = tmp;
        logs->createLog(tmp + "/ogre.log", true, false, false);  // read by tests of what is logged
        // Empty names mean no plugin, config or log file, so the plugins are loaded by hand. The
        // render system can be looked up by name only after its plugin has registered it.
        root = std::make_unique<Ogre::Root>("", "", "");
        root->loadPlugin(std::string(VL_OGRE_PLUGIN_DIR) + "/RenderSystem_GL3Plus");
        root->loadPlugin(std::string(VL_OGRE_PLUGIN_DIR) + "/Codec_STBI");
        root->setRenderSystem(root->getRenderSystemByName("OpenGL 3+ Rendering Subsystem"));
        // No automatic window: the next call makes it with the size asked for. The window brings
        // the GL context, so it has to come before the resource groups and the scene.
        root->initialise(false);
        window = root->createRenderWindow("terra", unsigned(w), unsigned(h), false);
        auto& rgm = Ogre::ResourceGroupManager::getSingleton();
        rgm.addResourceLocation(
            terraShaders.empty() ? std::string(VL_SOURCE_DIR) + "/data/materials/Terra/GLSL" : terraShaders,
            "FileSystem", "General");
        rgm.addResourceLocation(std::string(VL_SOURCE_DIR) + "/data/materials/Common/GLSL", "FileSystem", "General");
        rgm.addResourceLocation(TexDir(), "FileSystem", "General");
        rgm.initialiseAllResourceGroups();
        sm = root->createSceneManager();
        cam = sm->createCamera("cam");
        cam->setNearClipDistance(0.5f);
        cam->setFarClipDistance(4000.f);
        cam->setAutoAspectRatio(true);
        camNode = sm->getRootSceneNode()->createChildSceneNode();
        camNode->attachObject(cam);
        camNode->setFixedYawAxis(true);
        window->addViewport(cam)->setBackgroundColour(Ogre::ColourValue(0.5f, 0.65f, 0.85f));
        // a sun and an ambient light as a track's sky makes them
        sun = sm->createLight("sun");
        sun->setType(Ogre::Light::LT_DIRECTIONAL);
        Ogre::SceneNode* sunNode = sm->getRootSceneNode()->createChildSceneNode();
        sunNode->attachObject(sun);
        sunNode->setDirection(Ogre::Vector3(-0.4f, -0.6f, -0.3f).normalisedCopy(), Ogre::Node::TS_WORLD);
        // The scale 2.2 * 1.17 is 2.574, so the sun's red is 2.574 and its blue 0.85 * 2.574,
        // about 2.19.
        sun->setDiffuseColour(Ogre::ColourValue(1.f, 0.95f, 0.85f) * GameSunScale);
        sm->setAmbientLight(Ogre::ColourValue(0.3f, 0.33f, 0.38f) * GameAmbientScale);
        BuildTerrain();
    }

    ~TerraScene()
    {
        // The setup was built with the scene manager and camera, which die with root, so it goes
        // first.
        setup.reset();
        root.reset();
    }

    // Writes n * n raw floats, row by row without a header; n = 1024 gives 4194304 bytes. The
    // temporary stream closes at the end of its statement, so the file is complete when the method
    // returns.
    void WriteHeightmap(const std::string& path, int n)
    {
        std::vector<float> v(size_t(n) * n);
        for (int r = 0; r < n; ++r)
            for (int c = 0; c < n; ++c)
            {
                const float x = float(c) / n, z = float(r) / n;
                // The waves stay within -37 and 37, which reaches both the low sand and the high
                // dirt.
                float hgt = 25.f * std::sin(x * 9.f) * std::cos(z * 7.f) + 12.f * std::sin(x * 23.f + z * 17.f);
                // A bell curve across x with its 90 high crest at x = 0.6, near column 614. One
                // twelfth of the width away, about 85 columns, it has dropped to 90 / e, about 33.
                const float ridge = std::exp(-std::pow((x - 0.6f) * 12.f, 2.f)) * 90.f;  // steep rock ridge
                v[size_t(r * n + c)] = hgt + ridge;
            }
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(v.data()), std::streamsize(v.size() * 4));
    }

    // Still empty while the constructor builds the terrain, so a function set later acts only on
    // materials made after that.
    std::function<void(vl::TerraDatablockDesc&)> tweak;  // shading values of a test, over the plain material

    void BuildTerrain()
    {
        WriteHeightmap(dir + "/heightmap.f32", 1024);
        vl::TerrainData& td = tds[0];
        const char* names[4] = {"grass", "rock", "sand", "dirt"};
        for (int i = 0; i < 4; ++i)
        {
            vl::TerrainLayer& l = td.layersAll[i];
            l.on = true;
            l.texFile = std::string(names[i]) + "_d.tga";
            l.texNorm = std::string(names[i]) + "_n.tga";
            l.tiling = 12.f;
        }
        td.layersAll[1].angMin = 28.f, td.layersAll[1].angSm = 8.f;  // rock: steep
        td.layersAll[1].triplanar = true;
        // The heights lie between about -37 and 127, so -300 here and 300 for the dirt are never
        // reached: only the borders at -15 and 25 shape these layers.
        td.layersAll[2].hMin = -300.f, td.layersAll[2].hMax = -15.f, td.layersAll[2].hSm = 6.f;  // sand: low
        td.layersAll[3].hMin = 25.f, td.layersAll[3].hMax = 300.f, td.layersAll[3].hSm = 10.f;  // dirt: high
        td.layersAll[3].angMax = 30.f;
        td.layersAll[2].noise = 0.6f;  // noisy border between sand and dirt
        td.layersAll[3].nprev = 0.4f;
        td.UpdateLayers();

        setup = std::make_unique<vl::TerrainSetup>(tds, vl::TerrainOptions{}, sm, cam);
        setup->SetTrackDir(dir);
        setup->SetMaterialMaker([this](int k, Ogre::Terra& terra) {
            vl::TerraDatablockDesc d;
            const vl::TerrainData& rec = tds[size_t(k)];
            for (size_t i = 0; i < rec.layers.size() && i < 4; ++i)
            {
                // rec.layers holds indices into layersAll: i is the detail slot in the material,
                // rec.layers[i] the layer shown there. Slots stop at four.
                const vl::TerrainLayer& l = rec.layersAll[rec.layers[i]];
                d.textures[size_t(vl::TerraDatablockDesc::DETAIL0 + int(i))].name = l.texFile;
                // The scale is the inverse of the tiling: 12 gives about 0.083.
                d.setDetailMapOffsetScale(int(i), {0.499f, 0.499f, 1.f / l.tiling, 1.f / l.tiling});
            }
            d.triplanar[vl::TerraDatablockDesc::TRI_DIFFUSE] = true;
            d.detailFilter = detailFilter;
            d.triplanarLayers = 0;
            // One bit for each slot, not for each entry of layersAll. With all four layers listed
            // in order, rock is in slot 1 and the mask is 2.
            for (size_t i = 0; i < rec.layers.size() && i < 4; ++i)
                if (rec.layersAll[rec.layers[i]].triplanar) d.triplanarLayers |= uint8_t(1u << i);
            // Runs last, so a test can override anything set above.
            if (tweak) tweak(d);
            return vl::CreateTerraMaterial("ZA3_TerraMtr" + std::to_string(k), d, terra, "General");
        });
        setup->CreateTerrains(true);
    }

    void LookFrom(const Ogre::Vector3& pos, const Ogre::Vector3& at)
    {
        // The position comes first, because lookAt turns the node from where it stands.
        camNode->setPosition(pos);
        camNode->lookAt(at, Ogre::Node::TS_WORLD);
    }

    // Updates the terrains for the camera as it stands now, then renders, so call LookFrom before
    // this.
    void Frame()
    {
        for (Ogre::Terra* t : setup->Terrains()) t->updateFrame(Ogre::Vector3(0, -1, 0), cam, 0.f);
        root->renderOneFrame();
    }
};

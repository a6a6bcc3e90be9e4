// The frame-rate box in the window's top-left corner: frame rate and, in the
// larger modes, renderer and scene figures, each coloured by its load.
#include "game/app/AppGui.h"
#include "common/gui/HudFonts.h"
#include "common/settings/Settings.h"
#include <MyGUI.h>
#include <MyGUI_OgreRenderManager.h>
#include <OgreLogManager.h>
#include <OgreMeshManager.h>
#include <OgreRenderWindow.h>
#include <OgreTextureManager.h>

// A repeated call keeps the existing widgets, but still sets the log detail, which comes before
// that check.
void AppGui::CreateFpsText()
{
    if (Ogre::LogManager::getSingletonPtr() && Ogre::LogManager::getSingleton().getDefaultLog())
        Ogre::LogManager::getSingleton().getDefaultLog()->setLogDetail(Ogre::LL_BOREME);
    if (txFps || !mGui) return;
    // The fonts have to be loaded before "hud.fps" is set on the text below.
    vl::LoadHudFonts(); // made before any race
    bckFps = mGui->createWidget<MyGUI::ImageBox>("ImageBox", MyGUI::IntCoord(0, 0, 234, 78),
                                                 MyGUI::Align::Left | MyGUI::Align::Top, "Main", "");
    bckFps->setImageTexture("back_fps.png");
    bckFps->setAlpha(0.9f);
    txFps = mGui->createWidget<MyGUI::TextBox>("TextBox", MyGUI::IntCoord(6, 0, 226, 78),
                                               MyGUI::Align::Left | MyGUI::Align::Top, "Popup", "");
    txFps->setFontName("hud.fps");
    txFps->setTextShadow(true);
    txFps->setTextShadowColour(MyGUI::Colour::Black);
    bckFps->setNeedMouseFocus(false); // the menus under it keep their clicks
    txFps->setNeedMouseFocus(false);
    // Picture and text are two separate root widgets, so visibility, mouse focus and removal are
    // handled for each of them.
    const bool on = pSet && pSet->fps_bar != 0;
    bckFps->setVisible(on);
    txFps->setVisible(on);
}

void AppGui::DestroyFpsText()
{
    if (mGui && txFps) mGui->destroyWidget(txFps);
    if (mGui && bckFps) mGui->destroyWidget(bckFps);
    // Clearing the handles makes a second call harmless and lets CreateFpsText build the box
    // again.
    txFps = nullptr, bckFps = nullptr;
}

// Each source is checked on its own: a missing window, GUI renderer or resource manager leaves its
// figures at their defaults or out of the sum, and the rest are still filled.
FpsStats AppGui::GatherFpsStats() const
{
    FpsStats s;
    if (mWindow)
    {
        const Ogre::RenderTarget::FrameStats& f = mWindow->getStatistics();
        s.fps = f.avgFPS;
        s.trianglesM = float(f.triangleCount) / 1000000.f;
        s.draws = int(f.batchCount);
        s.instances = int(f.batchCount); // no instancing: every draw is one instance
        s.workspaces = int(mWindow->getNumViewports());
    }
    s.vegetation = fpsVegetation;
    if (mPlatform && MyGUI::OgreRenderManager::getInstancePtr())
        s.guiBatches = int(MyGUI::OgreRenderManager::getInstance().getBatchCount());
    size_t bytes = 0;
    if (Ogre::TextureManager::getSingletonPtr()) bytes += Ogre::TextureManager::getSingleton().getMemoryUsage();
    if (Ogre::MeshManager::getSingletonPtr()) bytes += Ogre::MeshManager::getSingleton().getMemoryUsage();
    // Textures and meshes together, in whole megabytes: the integer division drops the fraction
    // before the conversion, so 300.9 shows as 300.
    s.memoryMB = float(bytes / (1u << 20));
    return s;
}

void AppGui::UpdateFpsText(float dt)
{
    if (!pSet || !txFps) return;
    // The timer decides from the box mode and the frame time whether a refresh is due, so on the
    // other frames no figures are gathered and no caption is built.
    if (!fpsTimer.Tick(pSet->fps_bar, dt)) return;
    txFps->setCaption(MyGUI::UString(FpsCaption(pSet->fps_bar, GatherFpsStats(), pSet->fps_mul)));
}

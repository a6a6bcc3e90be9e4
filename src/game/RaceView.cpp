#include "RaceView.h"
#include "render/Rtss.h"
#include <OgreCamera.h>
#include <OgreRenderWindow.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>
#include <OgreViewport.h>
#include <cassert>

void RaceView::Create(Ogre::SceneManager* s, Ogre::RenderWindow* w)
{
    assert(s && w);
    if (rec.cam) return;
    sm = s;
    window = w;
    rec.name = "vl/RaceCam0";
    rec.cam = sm->createCamera(rec.name);
    rec.cam->setNearClipDistance(0.1f);
    rec.cam->setFarClipDistance(20000.f);
    rec.node = sm->getRootSceneNode()->createChildSceneNode();
    rec.node->attachObject(rec.cam);
    rec.node->setPosition(0.f, 10.f, 0.f);
    viewport = window->addViewport(rec.cam, 0);
    viewport->setBackgroundColour(Ogre::ColourValue(0.52f, 0.66f, 0.84f));
    vl::render::UseRtss(viewport);
    UpdateAspect();
}

void RaceView::UpdateAspect()
{
    if (rec.cam && viewport && viewport->getActualHeight() > 0)
        rec.cam->setAspectRatio(Ogre::Real(viewport->getActualWidth()) / Ogre::Real(viewport->getActualHeight()));
}

void RaceView::Destroy()
{
    if (!rec.cam) return;
    window->removeViewport(viewport->getZOrder());
    rec.node->detachAllObjects();
    sm->destroySceneNode(rec.node);
    sm->destroyCamera(rec.cam);
    rec = vl::render::CameraRec{};
    viewport = nullptr;
}

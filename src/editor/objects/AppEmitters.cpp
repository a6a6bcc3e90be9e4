// Particles mode: emitters placed where the mouse meets the ground, picked by their
// position, stepped through, given another particle system, moved, turned and sized
// with the mouse. Edits change the records; the systems are made again next frame.
#include "app/App.h"
#include "common/log/Log.h"
#include "common/scene/Scene.h"
#include "common/scene/SceneContainer.h"
#include "common/settings/EditorSettings.h"
#include "gui/CGui.h"
#include "gui/ParticleScripts.h"
#include "objects/EmitterTemplate.h"
#include <OgreCamera.h>
#include <OgreRay.h>
#include <OgreRenderWindow.h>
#include <OgreSceneNode.h>
#include <SDL_scancode.h>
#include <algorithm>

// The common gate of emitter picking, key presses and mouse edits; past it, scene and sc may be
// used without another test.
bool App::EmittersEditable() const
{
    return editMode == EditMode::Particles && scene && sc && pSet->emitters && !cameraMode && !guiShown;
}

// Picks by the distance of each emitter's position from the mouse ray, not by its box or its
// particles. The result is -1 if editing is off or nothing qualifies.
void App::PickEmitter()
{
    pickedEmitter = -1;
    if (!EmittersEditable() || scene->emitters.empty() || !mCamera || !mWindow || mWindow->getWidth() == 0) return;
    // The viewport ray takes mouse coordinates as fractions of the window, hence the test for zero
    // width above.
    const Ogre::Ray ray = mCamera->getCameraToViewportRay(float(mouseX) / float(mWindow->getWidth()),
                                                          float(mouseY) / float(mWindow->getHeight()));
    const Ogre::Vector3 c = ray.getOrigin(), d = ray.getDirection();
    float best = 100000.f;
    for (size_t i = 0; i < scene->emitters.size(); ++i)
    {
        // Distance of a point from a line, |(c - p) x d| / |d|. A ray from the origin along (0, 0,
        // 1) and an emitter at (3, 4, 10) give 5: how far away it is along the ray doesn't count.
        const float dist = (c - scene->emitters[i].pos).crossProduct(d).length() / d.length();
        if (dist < best) best = dist, pickedEmitter = int(i); // earlier ones win ties
    }
}

void App::LoadParticleNames()
{
    particleNames.clear();
    if (gui && gui->Com()) particleNames = vl::ReadParticleNames(*gui->Com(), "emitters.particle", true);
}

// Gives the picked emitter the next or previous particle system, or changes the choice for the
// next emitter if none is picked. Needs a scene, which EmitterKeyPress has tested.
void App::StepEmitterParticles(int step)
{
    // The names are read on first use, and again on later steps as long as the list is empty.
    if (particleNames.empty()) LoadParticleNames();
    const int n = int(particleNames.size());
    if (n == 0) return;
    // The second modulo brings negative remainders back into range: from index 0, step -1 with 5
    // names gives 4.
    particleIndex = ((particleIndex + step) % n + n) % n;
    const std::string& name = particleNames[size_t(particleIndex)];
    const int count = int(scene->emitters.size());
    if (pickedEmitter >= 0 && pickedEmitter < count) scene->emitters[size_t(pickedEmitter)].name = name;
    else newEmitterParticles = name;
}

void App::ClampPickedEmitter()
{
    const int count = scene ? int(scene->emitters.size()) : 0;
    // An empty list leaves the index as it is, so users of pickedEmitter still have to test its
    // range.
    if (count > 0) pickedEmitter = std::clamp(pickedEmitter, 0, count - 1);
}

void App::EmitterKeyPress(int key)
{
    if (!EmittersEditable()) return;
    auto& list = scene->emitters;
    const int count = int(list.size());
    Ogre::Vector3 h;
    switch (key)
    {
    case SDL_SCANCODE_1: emitEditMode = 0; break;
    case SDL_SCANCODE_2: emitEditMode = 1; break;
    case SDL_SCANCODE_3: emitEditMode = 2; break;
    case SDL_SCANCODE_9:
    case SDL_SCANCODE_MINUS: StepEmitterParticles(-1), emittersRefresh = true; break;
    case SDL_SCANCODE_0:
    case SDL_SCANCODE_EQUALS: StepEmitterParticles(1), emittersRefresh = true; break;
    case SDL_SCANCODE_RETURN:
    case SDL_SCANCODE_KP_ENTER:
        if (pickedEmitter >= 0 && pickedEmitter < count)
            list[size_t(pickedEmitter)].isStatic = !list[size_t(pickedEmitter)].isStatic, emittersRefresh = true;
        break;
    case SDL_SCANCODE_SPACE:
        // The pick can come back as -1; the clamp then selects the first emitter, if there is one.
        PickEmitter();
        ClampPickedEmitter();
        break;
    case SDL_SCANCODE_INSERT:
    case SDL_SCANCODE_KP_0:
    {
        // Without ground under the mouse nothing is added.
        if (!GroundUnderMouse(h)) break;
        const vl::SceneEmitter e = EmitterTemplate(newEmitterParticles, h);
        list.push_back(e);
        pickedEmitter = int(list.size()) - 1;
        emittersRefresh = true;
        LogO("Emitter added: " + e.name + " at " + PosText(e.pos));
        break;
    }
    case SDL_SCANCODE_PAGEUP:
    case SDL_SCANCODE_KP_9:
        if (count > 0) pickedEmitter = (pickedEmitter - 1 + count) % count;
        break;
    case SDL_SCANCODE_PAGEDOWN:
    case SDL_SCANCODE_KP_3:
        if (count > 0) pickedEmitter = (pickedEmitter + 1) % count;
        break;
    case SDL_SCANCODE_DELETE:
    case SDL_SCANCODE_KP_5:
    case SDL_SCANCODE_KP_PERIOD:
        if (count == 0) break;
        sc->DestroyEmitters(false); // none of them keeps a system of an erased record
        if (count == 1) list.clear();
        else if (pickedEmitter >= 0 && pickedEmitter < count) list.erase(list.begin() + pickedEmitter);
        // The pick stays at the same index, now the following emitter, or moves to the new last
        // one: erasing index 2 of 3 gives 1. An emptied list gives 0, which the range tests
        // elsewhere reject.
        pickedEmitter = std::max(0, std::min(pickedEmitter, int(list.size()) - 1));
        emittersRefresh = true;
        LogO("Emitter deleted, " + std::to_string(list.size()) + " left");
        break;
    default: break;
    }
}

// Several edits in one frame lead to a single rebuild, since they just raise the flag. The old
// systems go before new ones are made from the records.
void App::RefreshEmitters()
{
    if (!emittersRefresh || !sc || !scene) return;
    emittersRefresh = false;
    sc->DestroyEmitters(false);
    sc->CreateEmitters(editMode == EditMode::PreviewCam); // the preview shows the track as raced
    ClampPickedEmitter();
}

void App::MouseEditEmitter(float mx, float my)
{
    if (!EmittersEditable() || pickedEmitter < 0 || pickedEmitter >= int(scene->emitters.size())) return;
    if (!mouseLeft && !mouseRight) return;
    vl::SceneEmitter& e = scene->emitters[size_t(pickedEmitter)];
    const float k = MoveSpeedMul();
    switch (emitEditMode)
    {
    case 0:
        // The node is moved directly, so dragging needs no rebuild; the record holds the new
        // position even without a node.
        if (MouseMoveItem(e.pos, 0.2f, mx, my) && e.node) e.node->setPosition(e.pos);
        break;
    case 1:
        if (mouseLeft) e.yaw += mx * 20.f * k;
        else e.pitch += mx * 20.f * k;
        sc->UpdateEmitter(e);
        break;
    default:
    {
        // Grows with the camera's distance, so that a far emitter resizes as readily as a near
        // one. The speed multiplier k is applied separately below.
        const float D = mCamera->getDerivedPosition().distance(e.pos) * 0.2f * pSet->moveSpeed;
        Ogre::Vector3 R = mCamera->getDerivedRight(), F = mCamera->getDerivedDirection();
        R.y = F.y = 0.f;
        R.normalise(), F.normalise();
        if (mouseLeft)
        {
            // the spread grows the same whichever way the camera faces
            e.size.x = std::max(0.f, e.size.x + (std::abs(F.x) * my + std::abs(R.x) * mx) * D * k);
            // Looking along x, |F.x| is 1 and |R.x| is 0, so my changes size.x and mx changes
            // size.z. Sizes stop at 0.
            e.size.z = std::max(0.f, e.size.z + (std::abs(F.z) * my + std::abs(R.z) * mx) * D * k);
        }
        else
            e.size.y = std::max(0.f, e.size.y - my * D * k);
        sc->UpdateEmitter(e);
        break;
    }
    }
}

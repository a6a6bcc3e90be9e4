/*
 * Plays recorded frames through a running GraphicsSystem and saves the images they ask for.
 * runLoop creates the systems, builds the scene, hooks this object in as keyboard and mouse
 * listener, then passes each played frame to drawFrame. A frame with a record also gets that
 * record's camera pose, joystick state and SDL input events, and goes on to dumpFrame unless
 * dumping is off. The listeners go back before the systems are destroyed, on a normal end and on
 * an exception alike.
 */
#include "FixedTimeStep.h"
#include "GraphicsSystem.h"
#include "SdlInputHandler.h"
#include "UnitTest.h"
#include <chrono>
#include <thread>
#include "common/log/Log.h"
#include "common/data/PlainName.h"
#include "common/FloatText.h"
#include <OgreViewport.h>
#include <OgreCamera.h>
#include <OgreException.h>
#include <OgreImage.h>
#include <OgreRenderWindow.h>
#include <OgreSceneNode.h>
#include <OgreTextureManager.h>
#include <cstring>
#include <filesystem>

namespace
{
// Callers append file names directly to the result: "shots" becomes "shots/", "shots/" stays as it
// is, and an empty name becomes the current folder.
std::string FolderWithSlash(std::string folder)
{
    if (folder.empty()) return "./";
    if (folder.back() != '/') folder += '/';
    return folder;
}
}  // namespace

int UnitTest::runLoop(std::string folder, PlaybackHost& host)
{
    folder = FolderWithSlash(std::move(folder));
    std::error_code ec;
    // With the error code a failure here does not throw, so playback still starts.
    std::filesystem::create_directories(folder, ec);  // images are saved into it

    GraphicsSystem* gs = host.createSystems();
    SdlInputHandler* input = nullptr;
    try
    {
        gs->setAlwaysAskForConfig(false);
        gs->initialize(host.windowTitle());
        // Nothing is hooked and no scene exists yet, so this exit needs neither unhook nor
        // destroyScene. It returns 0: a cancelled configuration is no failed test.
        if (gs->getQuit())  // configuration cancelled
        {
            gs->deinitialize();
            host.destroySystems(gs);
            return 0;
        }
        gs->createScene();
        gs->createSceneLate();

        input = gs->getInputHandler();
        // The former listeners are kept for unhook to put back.
        savedKeyboard = input->GetKeyboardListener();
        savedMouse = input->GetMouseListener();
        input->SetKeyboardListener(this);
        input->SetMouseListener(this);
        SetFixedTimeStep(recording.frameTime);
        // Stays raised during playback except while injectKeys sends a record's own events.
        keyboardBlocked = true;

        int failures = 0;
        // A record is matched only when its frameId equals the current frame, and next moves on
        // only after a match or a skip to the hold frame. So frameId must rise strictly through
        // the list: a repeated or smaller one would hold up the records behind it.
        size_t next = 0;  // records are consumed in list order
        auto started = std::chrono::steady_clock::now();
        for (uint32_t i = 0; i < recording.frameCount; ++i)
        {
            // The hold frame is where the program gets ready: played at once when it is
            // ready sooner (the frames between are skipped), waited for when it is later.
            const uint32_t hold = recording.holdAt;
            // With hold at 500 and the program ready at frame 320, i jumps to 500, the records of
            // frames below 500 are dropped, and frame 500 is drawn in this same pass. When it is
            // not ready by 500, waitUntilReady draws frames while i stays at 500. Beyond the hold
            // frame this test is false, so it happens once.
            if (hold > 0 && i <= hold && playbackReady && (i == hold || playbackReady()))
            {
                if (i < hold)
                {
                    LogO("UnitTest: ready at frame " + std::to_string(i) + ", played on from frame " +
                         std::to_string(hold));
                    i = hold;
                    while (next < recording.records.size() && recording.records[next].frameId < hold) ++next;
                }
                else
                    waitUntilReady(gs, *input);
                // the clock goes on from here: what was skipped or waited is not made up
                started = std::chrono::steady_clock::now() - std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                                                  std::chrono::duration<double>(i * recording.frameTime));
            }
            // Start times are counted from started, not from the previous frame, so small sleep
            // errors do not add up. At a frame time of 0.02 s, frame 100 starts no sooner than 2 s
            // after started.
            if (recording.realTime)  // a frame never starts before its time; a slow one is not made up
                std::this_thread::sleep_until(started + std::chrono::duration<double>(i * recording.frameTime));
            // Also catches a quit during waitUntilReady, before the held frame is drawn. Leaving
            // by break still runs the normal shutdown below, and the result counts the failures so
            // far.
            if (gs->getQuit())
            {
                LogO("UnitTest: the program quit at frame " + std::to_string(i) + " of " +
                     std::to_string(recording.frameCount));
                break;
            }
            currentFrame = i;
            const FrameRecord* r =
                next < recording.records.size() && recording.records[next].frameId == i ? &recording.records[next]
                                                                                        : nullptr;
            drawFrame(gs, *input, r);
            if (r)
            {
                if (!skipDump) failures += dumpFrame(*r, folder, gs);
                ++next;
            }
        }
        // The input handler comes from gs, so the listeners must be put back while gs still
        // exists.
        unhook(input);
        gs->destroyScene();
        gs->deinitialize();
        host.destroySystems(gs);
        return failures ? 1 : 0;
    }
    catch (...)
    {
        // May be the second call, when destroyScene or a later step threw; unhook then finds
        // nothing left to undo.
        unhook(input);
        gs->setQuit();
        host.destroySystems(gs);
        throw;  // the entry point reports it and ends non-zero
    }
}

// Draws one frame, with r null when the frame has no record. The camera is placed before the frame
// begins, and input goes in before update so that this same frame reacts to it. update gets the
// recorded frame time, not the measured one, so a slow machine plays the same steps.
void UnitTest::drawFrame(GraphicsSystem* gs, SdlInputHandler& input, const FrameRecord* r)
{
    if (r) placeCamera(*r);
    gs->getRenderWindow()->resetStatistics();
    gs->beginFrame();
    if (r) injectJoystick(*r);
    if (r) injectKeys(*r, input);
    gs->update(float(recording.frameTime));
    gs->endFrameParallel();
    gs->endFrame();
    if (!gs->isWindowVisible()) gs->getRenderWindow()->setActive(true);  // keeps drawing, never sleeps
}

// Frames without input until the program is ready for the rest of the recording
// (a race loaded and counted down), or a bound of played time.
void UnitTest::waitUntilReady(GraphicsSystem* gs, SdlInputHandler& input)
{
    constexpr double MaxWaitSeconds = 300.0;
    // The bound counts frames, not clock time: at 0.02 s a frame it is 15000 frames, which pass
    // faster than 300 s unless realTime is set.
    const uint32_t most = uint32_t(MaxWaitSeconds / recording.frameTime);
    uint32_t waited = 0;
    // These frames have no record and leave currentFrame alone, so the recording's numbering does
    // not shift however long the wait is.
    for (; waited < most && playbackReady && !playbackReady() && !gs->getQuit(); ++waited)
    {
        if (recording.realTime) std::this_thread::sleep_for(std::chrono::duration<double>(recording.frameTime));
        drawFrame(gs, input, nullptr);
    }
    if (waited == most)
        LogO("!Error: UnitTest: the program was not ready at frame " + std::to_string(recording.holdAt) + " after " +
             std::to_string(int(MaxWaitSeconds)) + " s; playback goes on");
    else
        LogO("UnitTest: waited " + std::to_string(waited) + " frames at frame " + std::to_string(recording.holdAt));
}

void UnitTest::unhook(SdlInputHandler* input)
{
    // Comes before the early return, so the virtual joystick goes away even when the listeners
    // were never hooked.
    pullJoystick();
    // input is null when the failure came before the handler was fetched. Another keyboard
    // listener means the hooks were never set or are already undone; putting the saved ones back
    // then could overwrite a newer listener.
    if (!input || input->GetKeyboardListener() != this) return;
    input->SetKeyboardListener(savedKeyboard);
    input->SetMouseListener(savedMouse);
}

void UnitTest::placeCamera(const FrameRecord& r)
{
    // Without a camera source, a camera or a parent node the pose is skipped and the frame is
    // drawn from wherever the program put its camera.
    Ogre::Camera* cam = cameraSource ? cameraSource() : nullptr;
    if (!cam || !cam->getParentSceneNode()) return;
    // The node takes the world pose, whatever its parents are.
    Ogre::SceneNode* node = cam->getParentSceneNode();
    node->_setDerivedPosition(Ogre::Vector3(r.cameraPos[0], r.cameraPos[1], r.cameraPos[2]));
    // Ogre::Quaternion takes w first, so cameraRot is stored as w, x, y, z.
    node->_setDerivedOrientation(Ogre::Quaternion(r.cameraRot[0], r.cameraRot[1], r.cameraRot[2], r.cameraRot[3]));
}

// Sends the record's input as SDL events through HandleEvent, the blocks lifted only meanwhile.
// Keys, text, moves and buttons sit in separate lists, so their order against each other within a
// frame is fixed here: moves are sent before buttons.
void UnitTest::injectKeys(const FrameRecord& r, SdlInputHandler& input)
{
    keyboardBlocked = false;
    for (const KeyRecord& k : r.keyStrokes)
    {
        // Zeroed, so fields not set below, such as the key modifiers, read as 0.
        SDL_Event evt{};
        evt.type = k.released ? SDL_KEYUP : SDL_KEYDOWN;
        evt.key.type = evt.type;
        evt.key.state = k.released ? SDL_RELEASED : SDL_PRESSED;
        evt.key.keysym.sym = k.keyCode;
        evt.key.keysym.scancode = SDL_Scancode(k.scanCode);
        input.HandleEvent(evt);
    }
    for (const std::string& piece : TextInputPieces(r.text))
    {
        SDL_Event evt{};
        evt.type = evt.text.type = SDL_TEXTINPUT;
        // SDL 2 gives this field 32 bytes, so a piece may have at most 31 for the closing zero to
        // remain.
        std::memcpy(evt.text.text, piece.data(), piece.size()); // the rest stays zero
        input.HandleEvent(evt);
    }
    mouseBlocked = false;
    for (const MouseMoveRecord& m : r.mouseMoves)
    {
        SDL_Event evt{};
        evt.type = evt.motion.type = SDL_MOUSEMOTION;
        evt.motion.x = m.x, evt.motion.y = m.y;
        evt.motion.xrel = m.dx, evt.motion.yrel = m.dy;
        input.HandleEvent(evt);
    }
    for (const MouseRecord& m : r.mouseButtons)
    {
        SDL_Event evt{};
        evt.type = m.released ? SDL_MOUSEBUTTONUP : SDL_MOUSEBUTTONDOWN;
        evt.button.type = evt.type;
        evt.button.state = m.released ? SDL_RELEASED : SDL_PRESSED;
        evt.button.button = uint8_t(m.button);
        evt.button.x = m.x, evt.button.y = m.y;
        input.HandleEvent(evt);
    }
    mouseBlocked = true;
    keyboardBlocked = true;
}

void UnitTest::injectJoystick(const FrameRecord& r)
{
    // 1 plugs in, 0 pulls out, other values leave the joystick as it is. Plugging comes before the
    // axes, so values in the same record reach the new device.
    if (r.joystickPlug == 1) plugJoystick();
    if (r.joystickPlug == 0) pullJoystick();
    for (const AxisRecord& a : r.joystickAxes)
        if (!playedJoystick || SDL_JoystickSetVirtualAxis(playedJoystick, a.axis, Sint16(a.value)) != 0)
            LogO("!Warning: UnitTest: joystick axis " + std::to_string(a.axis) + " not set at frame " +
                 std::to_string(r.frameId));
}

void UnitTest::plugJoystick()
{
    // A second plug without a pull keeps the open device.
    if (playedJoystick) return;
    // Six axes, sixteen buttons and one hat; the result is a device index, negative on failure.
    const int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, 6, 16, 1);
    playedJoystick = index >= 0 ? SDL_JoystickOpen(index) : nullptr;
    if (!playedJoystick)
        LogO(std::string("!Error: UnitTest: no virtual joystick: ") + SDL_GetError());
}

void UnitTest::pullJoystick()
{
    if (!playedJoystick) return;
    // Read before closing, as the handle is invalid afterwards. Detaching needs a device index,
    // and that can shift when other devices come or go, so the device is found again by its
    // instance id.
    const SDL_JoystickID instance = SDL_JoystickInstanceID(playedJoystick);
    SDL_JoystickClose(playedJoystick);
    playedJoystick = nullptr;
    for (int i = 0; i < SDL_NumJoysticks(); ++i)
        if (SDL_JoystickGetDeviceInstanceID(i) == instance)
        {
            SDL_JoystickDetachVirtual(i);
            break;
        }
}

namespace
{
// Where the window's first view stood for a shot: tests compare cameras, not only pixels.
void LogShotCamera(int frameId, Ogre::RenderWindow* window)
{
    // Without a viewport or a camera there is no pose to log.
    if (window->getNumViewports() == 0 || !window->getViewport(0)->getCamera()) return;
    const Ogre::Camera* cam = window->getViewport(0)->getCamera();
    const Ogre::Vector3 p = cam->getDerivedPosition(), d = cam->getDerivedDirection();
    using vl::FloatText;
    LogO("UnitTest: frame " + std::to_string(frameId) + " camera " + FloatText(p.x) + " " + FloatText(p.y) + " " +
         FloatText(p.z) + " looks " + FloatText(d.x) + " " + FloatText(d.y) + " " + FloatText(d.z));
}
} // namespace

// Saves the frame's images; the number of images that could not be saved.
int UnitTest::dumpFrame(const FrameRecord& r, const std::string& folder, GraphicsSystem* gs)
{
    // Folder "out/" and frame 120 give "out/120_", so the window image is
    // "out/120_RenderWindow_colour.png".
    const std::string prefix = folder + std::to_string(r.frameId) + "_";
    int failures = 0;
    if (r.screenshotRenderWindow)
    {
        Ogre::RenderWindow* window = gs->getRenderWindow();
        window->update(false);  // drawn again without a swap, so the back buffer holds it
        window->writeContentsToFile(prefix + "RenderWindow_colour.png");
        LogShotCamera(r.frameId, window);
        // GL3Plus in OGRE 1.12 cannot read the window's depth buffer back.
        LogO("UnitTest: no RenderWindow_depth image on this renderer");
    }
    for (const std::string& name : r.targets)
    {
        // The name becomes part of a file path below. A rejected one counts as a failure and the
        // remaining targets are still saved.
        if (!vl::IsPlainName(name))
        {
            LogO("!Error: UnitTest: texture name is not a plain file name, not saved: " + name);
            ++failures;
            continue;
        }
        // A missing texture throws and ends the whole playback through runLoop's catch, whereas a
        // failed save is only counted.
        Ogre::TexturePtr tex = Ogre::TextureManager::getSingleton().getByName(name, Ogre::RGN_AUTODETECT);
        if (!tex)
            OGRE_EXCEPT(Ogre::Exception::ERR_ITEM_NOT_FOUND, "Could not find texture " + name, "UnitTest::runLoop");
        Ogre::Image img;
        tex->convertToImage(img, true);
        try
        {
            img.save(prefix + name + ".png");
        }
        catch (const Ogre::Exception& e)
        {
            LogO("!Error: UnitTest: can't save texture " + name + ": " + e.getDescription());
            ++failures;
        }
    }
    return failures;
}

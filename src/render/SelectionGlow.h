#pragma once
#include <OgreRenderObjectListener.h>
#include <cstddef>

namespace Ogre
{
class Renderable;
class SceneManager;
} // namespace Ogre

namespace vl::render
{
// The custom value of a renderable that the lit programs read as "selectedGlow".
constexpr size_t SelectedGlowParam = 123;

// Switches the selection glow of one renderable; materials stay as they are. Renderables
// of programs without the glow (unlit) keep their look.
void SetRenderableSelected(Ogre::Renderable* r, bool selected);
bool IsRenderableSelected(const Ogre::Renderable* r);

// OGRE writes a custom value only for renderables that carry one, so the next renderable
// drawn with the same pass would keep the glow of the last. While this lives, every lit
// draw of the scene manager without the value starts from no glow.
class SelectionGlow : public Ogre::RenderObjectListener
{
public:
    explicit SelectionGlow(Ogre::SceneManager* mgr);
    ~SelectionGlow() override;
    SelectionGlow(const SelectionGlow&) = delete;
    SelectionGlow& operator=(const SelectionGlow&) = delete;

    void notifyRenderSingleObject(Ogre::Renderable* rend, const Ogre::Pass* pass,
                                  const Ogre::AutoParamDataSource* source, const Ogre::LightList* lights,
                                  bool suppressRenderStateChanges) override;

private:
    Ogre::SceneManager* mgr; // not owned, outlives this
};
} // namespace vl::render

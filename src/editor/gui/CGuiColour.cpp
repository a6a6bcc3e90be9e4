// The colour images of the sky and grass pages and the colour window that edits them.
#include "app/App.h"
#include "common/log/Log.h"
#include "common/scene/Scene.h"
#include "common/scene/SceneContainer.h"
#include "gui/CGui.h"
#include "gui/CGuiFind.h"
#include "gui/SurfaceRows.h"
#include <MyGUI.h>
#include <algorithm>
#include <cstring>
#include <iterator>

namespace
{
const char* const WhiteTexture = "vl_colour_white"; // made here: the images are tinted
const char* const ColourImages[] = {"ClrAmb",  "ClrDiff", "ClrSpec",  "ClrFog",
                                    "ClrFog2", "ClrFogH", "ClrGrass", "ClrTrail"};

void MakeWhiteTexture()
{
    MyGUI::RenderManager& rm = MyGUI::RenderManager::getInstance();
    if (rm.getTexture(WhiteTexture)) return;
    MyGUI::ITexture* t = rm.createTexture(WhiteTexture);
    t->createManual(4, 4, MyGUI::TextureUsage::Static | MyGUI::TextureUsage::Write,
                    MyGUI::PixelFormat::R8G8B8A8);
    if (void* p = t->lock(MyGUI::TextureUsage::Write))
    {
        std::memset(p, 255, 4 * 4 * 4);
        t->unlock();
    }
}
bool IsLight(const std::string& n)
{
    return n == "ClrAmb" || n == "ClrDiff" || n == "ClrSpec";
}
bool IsFog(const std::string& n)
{
    return n.rfind("ClrFog", 0) == 0;
}
bool HasAlpha(const std::string& n)
{
    return IsFog(n) || n == "ClrTrail";
}
} // namespace

void CGui::BindColours()
{
    MakeWhiteTexture();
    for (const char* n : ColourImages)
        if (MyGUI::ImageBox* b = Find<MyGUI::ImageBox>(n))
        {
            b->setImageTexture(WhiteTexture);
            if (b->eventMouseButtonClick.empty())
                b->eventMouseButtonClick += MyGUI::newDelegate(this, &CGui::OnClrImage);
        }
    // Hue, saturation, value, alpha, negative offset; on a placeholder until an image is clicked.
    struct Row
    {
        const char* name;
        float* value;
        float max, power, def;
    };
    const Row rows[] = {{"clrHue", &clrNone.h, 1.f, 1.f, 0.53f},
                        {"clrSat", &clrNone.s, 1.f, 1.f, 0.1f},
                        {"clrVal", &clrNone.v, 3.f, 2.f, 0.5f},
                        {"clrAlp", &clrNone.a, 2.f, 2.f, 1.f},
                        {"clrNeg", &clrNone.n, 1.f, 1.f, 0.f}};
    static_assert(std::size(rows) == std::tuple_size<decltype(clrSliders)>::value);
    for (size_t k = 0; k < clrSliders.size(); ++k)
    {
        clrSliders[k].InitFD(rows[k].name, rows[k].value, 0.f, rows[k].max, rows[k].power, 3, 5);
        clrSliders[k].SetDefaultF(rows[k].def);
        if (clrSliders[k].eventChanged.empty())
            clrSliders[k].eventChanged += MyGUI::newDelegate(this, &CGui::OnClrSlider);
    }
    clrImage = nullptr;
}

vl::HsvColour* CGui::ColourOf(const std::string& n)
{
    vl::Scene* s = app ? app->scene : nullptr;
    if (!s) return nullptr;
    if (n == "ClrAmb") return &s->lAmb;
    if (n == "ClrDiff") return &s->lDiff;
    if (n == "ClrSpec") return &s->lSpec;
    if (n == "ClrFog") return &s->fogClr;
    if (n == "ClrFog2") return &s->fogClr2;
    if (n == "ClrFogH") return &s->fogClrH;
    if (n == "ClrGrass") return &s->grLayers[size_t(grassLayer)].tcl;
    if (n == "ClrTrail") // the tyre trail of the surface chosen on the surfaces page
        if (vl::TerrainLayer* l = surfrows::Surface(*s, surfEntry)) return &l->tclr;
    return nullptr;
}

void CGui::UpdateColours()
{
    for (const char* n : ColourImages)
        if (MyGUI::ImageBox* b = Find<MyGUI::ImageBox>(n, false))
            if (const vl::HsvColour* c = ColourOf(n))
            {
                const Ogre::ColourValue v = c->ToColour();
                b->setColour(MyGUI::Colour(v.r, v.g, v.b, 1.f));
            }
}

// The window edits the clicked image's colour; a second click on it closes the window.
void CGui::OnClrImage(MyGUI::Widget* w)
{
    vl::HsvColour* c = w ? ColourOf(w->getName()) : nullptr;
    if (!c || !colorWnd) return;
    const bool alpha = HasAlpha(w->getName());
    float* values[] = {&c->h, &c->s, &c->v, &c->a, &c->n};
    for (size_t k = 0; k < clrSliders.size(); ++k)
    {
        clrSliders[k].SetPtrF(values[k]);
        clrSliders[k].Update();
    }
    clrSliders[3].SetVisible(alpha);
    if (MyGUI::Widget* label = Find<MyGUI::Widget>("clrAlpTxt", false)) label->setVisible(alpha); // goes with its slider
    // Without the alpha row the row below takes its place and the window is a row shorter.
    auto* alpRow = Find<MyGUI::Widget>("clrAlpVal", false);
    auto* valRow = Find<MyGUI::Widget>("clrValVal", false);
    auto* negRow = Find<MyGUI::Widget>("clrNegVal", false);
    if (alpRow && valRow && negRow)
    {
        const int step = alpRow->getTop() - valRow->getTop();
        const int move = alpRow->getTop() + (alpha ? step : 0) - negRow->getTop();
        for (const char* n : {"clrNegTxt", "clrNeg", "clrNegVal"})
            if (MyGUI::Widget* r = Find<MyGUI::Widget>(n, false)) r->setPosition(r->getLeft(), r->getTop() + move);
        colorWnd->setSize(colorWnd->getWidth(), colorWnd->getHeight() + move);
    }
    // Beside the image, but whole in the window: the lower images would push it off the bottom,
    // and where the right has no room it opens on the image's left, so the image stays free to
    // be clicked again and close it.
    const MyGUI::IntSize view = MyGUI::RenderManager::getInstance().getViewSize();
    int x = w->getAbsoluteLeft() + 100;
    if (x + colorWnd->getWidth() > view.width) x = w->getAbsoluteLeft() - colorWnd->getWidth() - 10;
    colorWnd->setPosition(std::max(0, std::min(x, view.width - colorWnd->getWidth())),
                          std::max(0, std::min(w->getAbsoluteTop() - 50, view.height - colorWnd->getHeight())));
    if (!(colorWnd->getVisible() && w != clrImage)) colorWnd->setVisible(!colorWnd->getVisible());
    if (colorWnd->getVisible())
        MyGUI::LayerManager::getInstance().upLayerItem(colorWnd); // over the page clicked
    clrImage = w;
    if (pickWnd && colorWnd->getVisible()) pickWnd->setVisible(false);
}

void CGui::OnClrSlider(SliderValue*)
{
    if (!clrImage || !app || !app->sc) return;
    const std::string n = clrImage->getName();
    UpdateColours();
    if (IsLight(n)) app->sc->UpdateSun(0.f);
    if (IsFog(n)) app->sc->UpdateFog();
    if (n == "ClrTrail")
        if (vl::TerrainLayer* l = app->scene ? surfrows::Surface(*app->scene, surfEntry) : nullptr)
            l->tcl = l->tclr.ToColourAlpha(); // what the trails draw with
    if (const vl::HsvColour* c = ColourOf(n)) LogO("Colour " + n + ": " + c->Save());
}

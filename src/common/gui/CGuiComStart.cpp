// Common GUI start-up, the shared tooltip, key focus of lists and the track previews.
#include "CGuiComFind.h"
#include "GuiComHost.h"
#include "MultiList2.h"
#include <MyGUI_EditBox.h>
#include <MyGUI_Gui.h>
#include <MyGUI_ImageBox.h>
#include <MyGUI_InputManager.h>
#include <MyGUI_LanguageManager.h>
#include <MyGUI_RenderManager.h>
#include <MyGUI_RotatingSkin.h>
#include <MyGUI_OgreTexture.h>
#include <OgreTextureManager.h>
#include <algorithm>
#include <cctype>

// Starts the common GUI: it finds the tooltip widgets, prepares every layout root for tips and
// scaling, then sets up languages, options and track previews. The single tooltip is shared, and
// OnToolTip fills, measures and places it anew for each widget that shows one. Previews exist in
// three sets; a click in set 0 or 1 shows images of set 2, and a click on set 2 hides it.
// UpdateKeyFocus is separate and takes the keyboard away from lists.
void CGuiCom::InitCommonGui()
{
    toolTip = gui->findWidgetT("ToolTip");
    toolTip->setVisible(false);
    // Only the first child is considered; if it is missing or not an edit box the pointer is null,
    // which OnToolTip checks for.
    toolTipText = toolTip->getChildCount() ? toolTip->getChildAt(0)->castType<MyGUI::EditBox>(false) : nullptr;

    for (MyGUI::Widget* root : app->LayoutRoots())
        if (root) SetToolTips(root->getEnumerator());

    InitLanguages();
    InitGraphicsOptions();
    InitVideoOptions();
    InitTrackPreviews();
}

void CGuiCom::OnToolTip(MyGUI::Widget* sender, const MyGUI::ToolTipInfo& info)
{
    if (!toolTip) return;
    // With the GUI hidden, a tip still on screen is removed, whatever the event was.
    if (!app->GuiShown())
    {
        toolTip->setVisible(false);
        return;
    }
    switch (info.type)
    {
    case MyGUI::ToolTipInfo::Show:
    {
        toolTip->setSize(620, 128);
        if (!toolTipText) break;
        // The text gets the full 620 pixels before it is measured, then both widgets shrink to the
        // result. A text of 200 x 36 gives a tip of 208 x 44.
        toolTipText->setSize(620, 128);
        toolTipText->setCaption(MyGUI::LanguageManager::getInstance().replaceTags(sender->getUserString("tip")));
        const MyGUI::IntSize ts = toolTipText->getTextSize();
        toolTipText->setSize(ts.width, ts.height);
        toolTip->setSize(ts.width + 8, ts.height + 8);
        toolTip->setVisible(true);

        // Beside the mouse, kept inside the window.
        const MyGUI::IntSize view = MyGUI::RenderManager::getInstance().getViewSize();
        MyGUI::IntPoint p = info.point + MyGUI::IntPoint(20, 20);
        const MyGUI::IntSize size = toolTip->getSize();
        // In a view 800 wide, a tip 208 wide with the mouse at 700 would start at 720 and end at
        // 928, so it is moved left to 592.
        if (p.left + size.width > view.width) p.left = view.width - size.width;
        if (p.top + size.height > view.height) p.top = view.height - size.height;
        toolTip->setPosition(p);
        break;
    }
    case MyGUI::ToolTipInfo::Hide: toolTip->setVisible(false); break;
    default: break; // it stays where it was shown
    }
}

// Looks at direct children only and ignores case. If several names start with "subtab" the last
// one is returned; with no match, or a null tab, the result is null.
MyGUI::Widget* CGuiCom::FindSubTab(MyGUI::Widget* tab)
{
    MyGUI::Widget* found = nullptr;
    if (!tab) return found;
    for (size_t i = 0; i < tab->getChildCount(); ++i)
    {
        MyGUI::Widget* w = tab->getChildAt(i);
        std::string head = w->getName().substr(0, 6);
        std::transform(head.begin(), head.end(), head.begin(), [](unsigned char c) { return std::tolower(c); });
        if (head == "subtab") found = w;
    }
    return found;
}

void CGuiCom::UpdateKeyFocus()
{
    auto& input = MyGUI::InputManager::getInstance();
    MyGUI::Widget* focus = input.getKeyFocusWidget();
    if (!focus) return;
    std::vector<MyGUI::Widget*> lists = app->FocusLists();
    // A null trackList does no harm here, because the loop below never searches for a null widget.
    lists.push_back(trackList);
    // Walks up through the parents, since the focus may be on a widget inside a list and not on
    // the list itself.
    for (MyGUI::Widget* w = focus; w; w = w->getParent())
        if (std::find(lists.begin(), lists.end(), w) != lists.end())
        {
            input.resetKeyFocusWidget();
            return;
        }
}

namespace
{
// The preview textures are made by the renderer; the GUI gets to know them by name.
void ShareTexture(const std::string& name)
{
    auto& rm = MyGUI::RenderManager::getInstance();
    // A name the GUI already knows is left alone, so repeated calls do not create the texture
    // again.
    if (rm.getTexture(name)) return;
    auto* tm = Ogre::TextureManager::getSingletonPtr();
    Ogre::TexturePtr tex = tm ? tm->getByName(name, Ogre::RGN_DEFAULT) : Ogre::TexturePtr();
    // Nothing is registered for a texture that does not exist yet, so a later call can still share
    // it.
    if (!tex) return;
    if (auto* t = dynamic_cast<MyGUI::OgreTexture*>(rm.createTexture(name))) t->setOgreTexture(tex);
}
} // namespace

void CGuiCom::InitTrackPreviews()
{
    // Must come before the images are given these names below, so that the GUI can resolve them to
    // the renderer's textures.
    for (const char* t : {"PrvView", "PrvTer", "PrvRoad", "PrvStCh"}) ShareTexture(t);
    for (int i = 0; i < 3; ++i)
    {
        const std::string n = std::to_string(i);
        imgPrv[i] = Find<MyGUI::ImageBox>("TrackImg" + n);
        imgTer[i] = Find<MyGUI::ImageBox>("TrkTerImg" + n);
        imgMini[i] = Find<MyGUI::ImageBox>("TrackMap" + n);
        // Owns the delegate it is given, and deletes it if the image is missing or already has a
        // click handler.
        auto attach = [](MyGUI::ImageBox* img, MyGUI::delegates::DelegateFunction<MyGUI::Widget*>* d) {
            if (img && img->eventMouseButtonClick.empty())
                img->eventMouseButtonClick += d;
            else
                delete d;
        };
        // Set 2 is the one that the clicks on the other two open, so its own images only close it.
        if (i == 2)
        {
            attach(imgPrv[i], MyGUI::newDelegate(this, &CGuiCom::OnPreviewHideClick));
            attach(imgTer[i], MyGUI::newDelegate(this, &CGuiCom::OnPreviewHideClick));
            attach(imgMini[i], MyGUI::newDelegate(this, &CGuiCom::OnPreviewHideClick));
        }
        else
        {
            attach(imgPrv[i], MyGUI::newDelegate(this, &CGuiCom::OnPreviewViewClick));
            attach(imgTer[i], MyGUI::newDelegate(this, &CGuiCom::OnPreviewMapClick));
            attach(imgMini[i], MyGUI::newDelegate(this, &CGuiCom::OnPreviewMapClick));
        }
        InitTrackPosImage(i);
    }
    for (int i = 0; i < 3; ++i)
    {
        if (imgPrv[i]) imgPrv[i]->setImageTexture("PrvView");
        if (imgTer[i]) imgTer[i]->setImageTexture("PrvTer");
        if (imgMini[i]) imgMini[i]->setImageTexture("PrvRoad");
    }
}

// Also called by SizeGUI after widgets are placed again, because the turning centre depends on the
// image's current size.
void CGuiCom::InitTrackPosImage(int i)
{
    imgTrkPos[i] = Find<MyGUI::ImageBox>("TrackPos" + std::to_string(i));
    // Reset first, so that the early return below cannot leave a pointer to an earlier widget's
    // skin.
    trkPosSkin[i] = nullptr;
    if (!imgTrkPos[i] || !imgTrkPos[i]->getSubWidgetMain()) return;
    trkPosSkin[i] = imgTrkPos[i]->getSubWidgetMain()->castType<MyGUI::RotatingSkin>(false);
    // The centre lies at nine tenths of the width and height, cut to whole pixels: a 64 x 64 image
    // turns about (57, 57).
    if (trkPosSkin[i])
        trkPosSkin[i]->setCenter(
            MyGUI::IntPoint(int(0.9f * imgTrkPos[i]->getWidth()), int(0.9f * imgTrkPos[i]->getHeight())));
}

void CGuiCom::OnPreviewViewClick(MyGUI::Widget*)
{
    if (imgPrv[2]) imgPrv[2]->setVisible(true);
}

// Terrain and road map are separate images, so both have to be shown together.
void CGuiCom::OnPreviewMapClick(MyGUI::Widget*)
{
    if (imgTer[2]) imgTer[2]->setVisible(true);
    if (imgMini[2]) imgMini[2]->setVisible(true);
}

// Hides all three whichever was clicked, so neither map image is left behind without the other.
void CGuiCom::OnPreviewHideClick(MyGUI::Widget*)
{
    for (MyGUI::ImageBox* img : {imgPrv[2], imgTer[2], imgMini[2]})
        if (img) img->setVisible(false);
}

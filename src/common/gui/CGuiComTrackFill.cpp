// Filling the track list and its gallery, and fitting both to the options window.
#include "CGuiComFind.h"
#include "ColourScales.h"
#include "EditorPageHost.h"
#include "GuiComHost.h"
#include "MultiList2.h"
#include "TrackColumns.h"
#include "common/settings/EditorSettings.h"
#include "common/settings/Settings.h"
#include "common/data/DataSets.h"
#include <MyGUI_FontManager.h>
#include <MyGUI_Gui.h>
#include <MyGUI_ListBox.h>
#include <MyGUI_TextIterator.h>
#include <MyGUI_ImageBox.h>
#include <MyGUI_LanguageManager.h>
#include <MyGUI_ScrollView.h>
#include <MyGUI_TextBox.h>
#include <MyGUI_Window.h>
#include <OgreResourceGroupManager.h>
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>

namespace
{
std::string Lower(std::string s)
{
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return s;
}
std::string Tr(const std::string& tags)
{
    return MyGUI::LanguageManager::getInstance().replaceTags(tags);
}

// The pixels a text takes in a font of this height, colour tags left out.
float TextWidth(const MyGUI::IFont& font, int height, const MyGUI::UString& tagged)
{
    const float scale = font.getDefaultHeight() > 0 ? float(height) / float(font.getDefaultHeight()) : 1.f;
    float w = 0.f;
    for (MyGUI::Char c : MyGUI::TextIterator::getOnlyText(tagged))
        if (const MyGUI::GlyphInfo* g = font.getGlyphInfo(c)) w += (g->bearingX + g->advance) * scale;
    return w;
}

// The width each column of a list needs for its widest cell, from the lines it shows:
// the cell's text with the line's margin before it; 0 for a column with no line shown.
std::vector<int> CellNeeds(MyGUI::MultiList2& list)
{
    std::vector<int> need(list.getColumnCount(), 0);
    for (size_t c = 0; c < list.getColumnCount(); ++c)
    {
        MyGUI::ListBox* column = list.getSubItemAt(c);
        MyGUI::TextBox* line = nullptr;
        for (size_t r = 0; r < column->getItemCount() && !line; ++r)
            if (MyGUI::Widget* w = column->getWidgetByIndex(r)) line = w->castType<MyGUI::TextBox>(false);
        MyGUI::IFont* font = line ? MyGUI::FontManager::getInstance().getByName(line->getFontName()) : nullptr;
        if (!font) continue;
        float widest = 0.f;
        for (size_t r = 0; r < column->getItemCount(); ++r)
            widest = std::max(widest, TextWidth(*font, line->getFontHeight(), column->getItemNameAt(r)));
        if (widest <= 0.f) continue;
        const int before = line->getAbsoluteLeft() + line->getTextRegion().left - column->getAbsoluteLeft();
        need[c] = before + int(std::ceil(widest)) + 3; // the glyphs' rounding, and a pixel apart
    }
    return need;
}
} // namespace

void CGuiCom::UpdateTrackList(bool chooseDefault)
{
    if (!trackList) return;
    trackList->removeAllItems();
    galleryX = galleryY = 0;
    for (auto* v : {&galleryImages, &galleryCaptions})
    {
        for (MyGUI::Widget* w : *v) gui->destroyWidget(w);
        v->clear();
    }

    std::string curTrack;
    bool curUser = false;
    CurrentTrack(curTrack, curUser);
    const auto sorted = vl::SortTrackList(trackEntries, trackList->sortColumn == MyGUI::ITEM_NONE ? 0 : trackList->sortColumn,
                                          trackList->sortUp);
    bool found = false;
    size_t selected = MyGUI::ITEM_NONE, row = 0;
    int shown = 0;
    for (const vl::TrackListEntry& e : sorted)
    {
        const std::string lower = Lower(e.name);
        const bool current = !curUser && e.name == curTrack;
        if (current) found = true, listTrackUser = false;
        if (!trackFind.empty() && lower.find(trackFind) == std::string::npos) continue;
        if (com->tracks_filter && !vl::TrackPassesFilter(e, com->col_fil[0], com->col_fil[1]))
            continue;
        AddTrackRow(e.name, e.ti, e.ut);
        if (current) selected = row, trackList->setIndexSelected(row);
        if (e.ti && !e.ti->test && !e.ti->testC) ++shown;
        ++row;
    }

    const vl::DataSets* data = app->GuiData();
    const int real = data && data->tracks ? data->tracks->realCount : 0;
    const int total = real < 2 ? 1 : real;
    char pct[32];
    std::snprintf(pct, sizeof pct, "%4.1f", float(shown) * 100.f / float(total));
    if (txTracksFCur)
        txTracksFCur->setCaption(Tr("#{Road_Cur}: ") + std::to_string(shown) + "     " +
                                 vl::ColorVioletScale(shown * 9 / total) + pct + "%");
    if (txTracksFAll) txTracksFAll->setCaption(Tr("#{RplAll}: ") + std::to_string(total));

    for (const std::string& name : userTrackNames)
    {
        if (!trackFind.empty() && Lower(name).find(trackFind) == std::string::npos) continue;
        AddTrackRow("*" + name + "*", nullptr, nullptr);
        if (curUser && name == curTrack)
        {
            selected = row, trackList->setIndexSelected(row);
            found = true, listTrackUser = true;
        }
        ++row;
    }

    // The game plays a track that exists; the editor keeps what it loaded.
    if (chooseDefault && !found && !dataTrackNames.empty() && !Editor())
    {
        settings->gui.track = dataTrackNames.front();
        settings->gui.track_user = false;
    }
    if (selected != MyGUI::ITEM_NONE) trackList->beginToItemAt(selected > 11 ? selected - 11 : 0);
}

void CGuiCom::AddTrackRow(const std::string& name, const vl::TrackInfo* ti, const vl::UserTrackInfo* ut)
{
    std::string scenery;
    const std::string colour = GetSceneryColor(name, &scenery);
    const std::vector<std::string> cells = vl::TrackRowCells(name, ti, ut, colour, scenery, Tr);
    const size_t row = trackList->getItemCount();

    if (trackGallery)
    {
        auto* img = trackGallery->createWidget<MyGUI::ImageBox>("ImageBox", MyGUI::IntCoord(galleryX, galleryY, 160, 160),
                                                                MyGUI::Align::Default);
        // A missing picture leaves the tile empty, without a GUI error for each track.
        if (Ogre::ResourceGroupManager::getSingleton().resourceExistsInAnyGroup(name + ".jpg"))
            img->setImageTexture(name + ".jpg");
        img->setUserString("i", std::to_string(row));
        img->eventMouseButtonClick += MyGUI::newDelegate(this, &CGuiCom::OnTrackImageClick);
        auto* txt = trackGallery->createWidget<MyGUI::TextBox>(
            "TextBox", MyGUI::IntCoord(galleryX, galleryY + 160, 160, 26), MyGUI::Align::Default);
        txt->setCaption(cells[2]);
        txt->setTextShadow(true);
        txt->setFontName("font.small");
        galleryX += 176;
        if (galleryX > 800) galleryX = 0, galleryY += 202;
        galleryImages.push_back(img);
        galleryCaptions.push_back(txt);
        trackGallery->setCanvasSize(800 + 176, galleryY + 202);
    }

    trackList->addItem(cells[0], 0);
    for (size_t c = 1; c < cells.size(); ++c)
        if (!cells[c].empty()) trackList->setSubItemAt(c, row, cells[c]);
}

void CGuiCom::CurrentTrack(std::string& name, bool& user) const
{
    if (Editor())
        name = edSet->track, user = edSet->trackUser;
    else
        name = settings->gui.track, user = settings->gui.track_user;
}

void CGuiCom::PlaceTrackListCells(int v, int W, int H)
{
    const std::array<bool, 21> visible = com->col_vis[size_t(std::clamp(v, 0, 3))];
    // The list keeps to its part of the track page, left of the details (two thirds of the page).
    MyGUI::Widget* tab = trackList->getParent();
    int maxRight = tab ? int(float(tab->getWidth()) * vl::TrackListShare) : 1 << 30;
    // In the views that show the track's picture beside the list, the list ends before it.
    if (v < 2 && imgPrv[0] && imgPrv[0]->getParent() == tab)
        maxRight = std::min(maxRight, imgPrv[0]->getLeft() - 4);
    const vl::TrackListPlace p = vl::PlaceTrackList(W, H, v, visible, maxRight, CellNeeds(*trackList));
    auto place = [](MyGUI::Widget* w, const vl::PixelRect& r) {
        if (w) w->setCoord(r.left, r.top, r.width, r.height);
    };
    if (trackGallery && v >= 3) place(trackGallery, p.gallery);
    if (v < 3)
    {
        for (size_t i = 0; i < p.widths.size() && i < trackList->getColumnCount(); ++i)
            trackList->setColumnWidthAt(i, p.widths[i]);
        place(trackList, p.list);
        place(imgTrkIco1, p.icons1);
        place(imgTrkIco2, p.icons2);
        // A description panel under the list (views 0 and 1) stays uncovered; one beside it
        // leaves the list its full height.
        MyGUI::Widget* desc = panTrkDesc[0];
        const MyGUI::IntCoord dc = desc ? desc->getAbsoluteCoord() : MyGUI::IntCoord();
        const MyGUI::IntCoord lc = trackList->getAbsoluteCoord();
        if (desc && desc->getVisible() && dc.left < lc.right() && lc.left < dc.right())
        {
            const int room = desc->getAbsoluteTop() - 4 - trackList->getAbsoluteTop();
            if (trackList->getHeight() > room) trackList->setSize(trackList->getWidth(), std::max(0, room));
        }
    }
}

void CGuiCom::TrackListResize()
{
    if (!trackList) return;
    if (Editor()) return EditorTrackListResize();
    MyGUI::Widget* opts = gui->findWidgetT("OptionsWnd", false);
    if (!opts) return;
    const int v = com->tracks_view;
    PlaceTrackListCells(v, opts->getWidth(), opts->getHeight());
    MyGUI::Widget* carPanel = app->CarPanel();
    if (!carPanel || !carPanel->getVisible()) trackList->setVisible(v < 3);
    if (trackGallery) trackGallery->setVisible(v >= 3);
    const int W = opts->getWidth(), H = opts->getHeight();
    if (MyGUI::MultiList2* cars = app->CarList())
    {
        const int n = int(cars->getColumnCount());
        if (n > 0 && n <= 16)
        {
            const std::vector<int> widths = vl::CarListWidths(W, n, settings->cars_view);
            int total = 0;
            for (int i = 0; i < n; ++i) cars->setColumnWidthAt(size_t(i), widths[size_t(i)]), total += widths[size_t(i)];
            // Beside the track list it takes the list's place; on a tab of its own its layout places it.
            if (cars->getParent() == trackList->getParent())
                cars->setCoord(int(W * 0.017f), int(H * 0.062f), total + 8, int(H * 0.41f));
            else
                cars->setSize(total + 8, cars->getHeight());
        }
    }
    if (carPanel)
        if (MyGUI::Widget* tab = gui->findWidgetT("TabTrack", false))
            carPanel->setCoord(0, int(tab->getHeight() * 0.82f), int(tab->getWidth() * 0.64f),
                               int(tab->getHeight() * 0.162f));
}

// The editor has no car list and no window over the list; besides the list it places the
// pick window's lists and the input bar.
void CGuiCom::EditorTrackListResize()
{
    const int v = com->tracks_view;
    if (MyGUI::Widget* opts = gui->findWidgetT("OptionsWnd", false))
        PlaceTrackListCells(v, opts->getWidth(), opts->getHeight()); // all menu windows have its size
    trackList->setVisible(v < 3);
    if (trackGallery) trackGallery->setVisible(v >= 3);
    if (MyGUI::Widget* pick = gui->findWidgetT("PickWnd", false))
    {
        // measured on the window's inside, where its lists stand: its frame and caption are the skin's
        const auto* wnd = pick->castType<MyGUI::Window>(false);
        const MyGUI::IntSize in = wnd ? wnd->getClientCoord().size() : pick->getSize();
        for (const EditorPageHost::PickList& l : page->PickLists())
            if (l.list)
                l.list->setCoord(int(0.01f * float(in.width)), int(0.055f * float(in.height)), l.width,
                                 int(0.89f * float(in.height)));
    }
    if (MyGUI::Widget* bar = gui->findWidgetT("InpB", false))
    {
        bar->setRealCoord(0.2f, 0.955f, 0.5f, 0.045f);
        // its text takes the bar's height, else the bar cuts it off
        if (auto* text = gui->findWidget<MyGUI::TextBox>("InpT", false))
        {
            const int h = bar->getHeight();
            text->setCoord(h / 2, 0, std::max(1, bar->getWidth() - h / 2), h);
            text->setFontHeight(std::max(10, h * 4 / 5));
        }
    }
}

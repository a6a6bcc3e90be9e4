// Draws the GUI theme: one skin atlas (vl_skin.png) and the MyGUI skin file
// (vl_skin.xml) that places its pictures on every widget type the game uses.
// Usage: gen_guiskin <data folder>
#include "Atlas.h"
#include "Images.h"
#include "SkinXml.h"
#include <fstream>
#include <iostream>

namespace
{
// Palette: dark blue-grey glass with one cyan accent.
const Rgba Clear{0, 0, 0, 0};
// Alphas of 0.90 and 0.92 let a little of the scene show through a panel; panel_solid takes the
// same colours with alpha raised to 0.98.
const Rgba PanelTop{0.075f, 0.095f, 0.13f, 0.90f}, PanelBottom{0.05f, 0.065f, 0.09f, 0.92f};
const Rgba PanelBorder{0.30f, 0.42f, 0.58f, 0.55f};
const Rgba Accent{0.10f, 0.66f, 0.96f, 1.f}, AccentDark{0.05f, 0.42f, 0.70f, 1.f};
// As text colours these pass through Colour, which writes no alpha. TextDim also colours the idle
// arrows in the atlas.
const Rgba TextMain{0.90f, 0.94f, 1.f, 1.f}, TextDim{0.55f, 0.62f, 0.72f, 1.f}, TextAccent{0.55f, 0.85f, 1.f, 1.f};
const Rgba TextDark{0.02f, 0.06f, 0.1f, 1.f};

// Shapes without a border pass Clear and a width of 0; the default gives a one pixel line.
BoxStyle Style(Rgba top, Rgba bottom, Rgba border, float radius, float bw = 1.f)
{
    return BoxStyle{top, bottom, border, radius, bw};
}
// Shifts red, green and blue by d, capped at 1, and keeps the alpha unless a is zero or more.
// Lift(btn, -0.06f, 0.6f) turns 0.17 0.22 0.29 0.95 into 0.11 0.16 0.23 0.6, the dimmed top of a
// disabled button.
Rgba Lift(Rgba c, float d, float a = -1.f)
{
    for (int i = 0; i < 3; ++i) c[i] = std::min(1.f, c[i] + d);
    if (a >= 0.f) c[3] = a;
    return c;
}

// Fills the atlas with the elements that WriteSkins and PointerXml look up by name, so a renamed
// element must be renamed there too. The variants of one widget share a size, because NineSlice
// and Picture measure just the first state's element and apply that to the others.
void DrawAtlas(Atlas& a)
{
    // The corner radius ties in with the margin given to NineSlice: radius 10 here and margin 11
    // in the window skins, so the whole curve sits in the unstretched corner. A larger radius
    // needs a larger margin, or the curve gets stretched.
    a.Box("panel", 32, 32, Style(PanelTop, PanelBottom, PanelBorder, 10.f));
    a.Box("panel_solid", 32, 32, Style(Lift(PanelTop, 0.f, 0.98f), Lift(PanelBottom, 0.f, 0.98f), PanelBorder, 8.f));
    a.Box("caption_line", 8, 4, Style(Accent, AccentDark, Clear, 1.f, 0.f));
    // Square corners, no border and one colour, so the inner 2 x 2 pixels that Polygonal cuts out
    // are plain white.
    a.Box("white", 4, 4, Style({1, 1, 1, 1}, {1, 1, 1, 1}, Clear, 0.f, 0.f));

    const Rgba btn{0.17f, 0.22f, 0.29f, 0.95f}, btnB{0.12f, 0.16f, 0.21f, 0.95f};
    const Rgba btnBorder{0.36f, 0.48f, 0.62f, 0.7f};
    a.Box("btn_normal", 24, 24, Style(btn, btnB, btnBorder, 7.f));
    a.Box("btn_over", 24, 24, Style(Lift(btn, 0.08f), Lift(btnB, 0.08f), Accent, 7.f));
    a.Box("btn_pushed", 24, 24, Style(AccentDark, Lift(AccentDark, -0.06f), Accent, 7.f));
    a.Box("btn_disabled", 24, 24, Style(Lift(btn, -0.06f, 0.6f), Lift(btnB, -0.06f, 0.6f), Lift(btnBorder, -0.2f, 0.4f), 7.f));
    a.Box("btn_checked", 24, 24, Style(Accent, AccentDark, Lift(Accent, 0.2f), 7.f));
    a.Box("btn_checked_over", 24, 24, Style(Lift(Accent, 0.1f), Lift(AccentDark, 0.1f), {1, 1, 1, 0.9f}, 7.f));

    const Rgba field{0.04f, 0.05f, 0.07f, 0.85f}, fieldBorder{0.28f, 0.36f, 0.48f, 0.8f};
    a.Box("field", 24, 24, Style(field, Lift(field, 0.02f), fieldBorder, 6.f));
    a.Box("field_over", 24, 24, Style(field, Lift(field, 0.02f), Accent, 6.f));
    a.Box("field_disabled", 24, 24, Style(Lift(field, 0.f, 0.5f), Lift(field, 0.f, 0.5f), Lift(fieldBorder, -0.1f, 0.4f), 6.f));

    // Fully clear, yet needed: list rows must name an element for their normal state, and its 16 x
    // 16 size sets how all the row states are cut.
    a.Box("line_clear", 16, 16, Style(Clear, Clear, Clear, 4.f, 0.f));
    a.Box("line_over", 16, 16, Style(Lift(btn, 0.05f, 0.8f), Lift(btn, 0.05f, 0.8f), Clear, 4.f, 0.f));
    a.Box("line_checked", 16, 16, Style(AccentDark, AccentDark, Clear, 4.f, 0.f));
    a.Box("line_checked_over", 16, 16, Style(Lift(AccentDark, 0.08f), Lift(AccentDark, 0.08f), Clear, 4.f, 0.f));

    // Clear as the mark colour gives the tick an alpha of 0, so the unticked boxes come from the
    // same call and have the same size as the ticked ones.
    a.Check("check_off", 18, Style(field, field, fieldBorder, 4.f), Clear);
    a.Check("check_off_over", 18, Style(field, field, Accent, 4.f), Clear);
    a.Check("check_on", 18, Style(Accent, AccentDark, Accent, 4.f), TextDark);
    a.Check("check_on_over", 18, Style(Lift(Accent, 0.1f), Lift(AccentDark, 0.1f), {1, 1, 1, 1}, 4.f), TextDark);
    a.Check("check_disabled", 18, Style(Lift(field, 0.f, 0.4f), Lift(field, 0.f, 0.4f), Lift(fieldBorder, 0.f, 0.3f), 4.f), Clear);

    a.Box("groove", 12, 12, Style({0.03f, 0.04f, 0.05f, 0.8f}, {0.06f, 0.07f, 0.09f, 0.8f}, {0.2f, 0.26f, 0.34f, 0.6f}, 5.f));
    a.Box("thumb", 12, 12, Style({0.36f, 0.44f, 0.55f, 0.95f}, {0.28f, 0.35f, 0.45f, 0.95f}, Clear, 5.f, 0.f));
    a.Box("thumb_over", 12, 12, Style(Accent, AccentDark, Clear, 5.f, 0.f));
    a.Box("fill", 12, 12, Style(Accent, AccentDark, Clear, 5.f, 0.f));
    // Radius 9 is half of the 18 pixel size, which makes the outline a full circle.
    a.Knob("knob", 18, Style({0.95f, 0.97f, 1.f, 1.f}, {0.75f, 0.82f, 0.9f, 1.f}, AccentDark, 9.f, 2.f));

    a.Box("tab", 24, 24, Style({0.12f, 0.15f, 0.2f, 0.9f}, {0.09f, 0.11f, 0.15f, 0.9f}, Clear, 6.f, 0.f));
    a.Box("tab_over", 24, 24, Style({0.18f, 0.23f, 0.3f, 0.95f}, {0.12f, 0.16f, 0.21f, 0.95f}, Clear, 6.f, 0.f));
    a.Box("tab_on", 24, 24, Style({0.10f, 0.30f, 0.45f, 0.95f}, PanelTop, Accent, 6.f));
    a.Box("header", 16, 16, Style({0.14f, 0.18f, 0.24f, 0.95f}, {0.10f, 0.13f, 0.17f, 0.95f}, Clear, 3.f, 0.f));
    a.Box("header_over", 16, 16, Style({0.2f, 0.26f, 0.34f, 0.95f}, {0.14f, 0.18f, 0.24f, 0.95f}, Clear, 3.f, 0.f));
    a.Box("separator", 4, 16, Style(PanelBorder, PanelBorder, Clear, 0.f, 0.f));

    for (int d = 0; d < 4; ++d)
    {
        // The order has to match Arrow's dir values, 0 down to 3 right. WriteSkins repeats this
        // list to rebuild the same element names.
        const char* n[] = {"down", "up", "left", "right"};
        a.Arrow(std::string("arrow_") + n[d], 12, TextDim, d);
        a.Arrow(std::string("arrow_") + n[d] + "_over", 12, Accent, d);
    }
    a.Pointer("pointer", 32);
}

using States = SkinXml::States;

// For widgets that are never checked: the four states without the "_checked" ones. The arguments
// are normal, over, pushed and disabled elements.
States Button4(const std::string& n, const std::string& o, const std::string& p, const std::string& d)
{
    return {{"normal", n}, {"highlighted", o}, {"pushed", p}, {"disabled", d}};
}
// Adds the four checked states. Pushing a checked widget shows its checked hover picture co, and a
// disabled one shows d whether or not it is checked.
States Button8(const std::string& n, const std::string& o, const std::string& p, const std::string& d,
               const std::string& cn, const std::string& co)
{
    return {{"normal", n},         {"highlighted", o},           {"pushed", p},           {"disabled", d},
            {"normal_checked", cn}, {"highlighted_checked", co}, {"pushed_checked", co}, {"disabled_checked", d}};
}
// Text colours for the same eight states as Button8. The checked states take the pushed colour,
// hover included, so text stays readable on the accent fill; disabled wins over checked.
States TextStates(const Rgba& normal, const Rgba& over, const Rgba& pushed, const Rgba& disabled)
{
    const std::string n = Colour(normal), o = Colour(over), p = Colour(pushed), d = Colour(disabled);
    return {{"normal", n},         {"highlighted", o},         {"pushed", p},         {"disabled", d},
            {"normal_checked", p}, {"highlighted_checked", p}, {"pushed_checked", p}, {"disabled_checked", d}};
}

// A skin with no sub-skins draws nothing. It serves as the plain container for client areas, tab
// bars and other places that only hold widgets.
void Empty(SkinXml& x, const std::string& name)
{
    x.Begin(name, 16, 16);
    x.End();
}

// Writes each skin at a small design size; the align words tell MyGUI how the parts follow when a
// widget grows. Offsets and sizes are therefore relative to the numbers in Begin, and changing
// those means reworking the parts below. Skins refer to each other by name in Child and Property,
// which nothing here compares, so a rename must be made in every place.
void WriteSkins(SkinXml& x)
{
    Empty(x, "PanelEmpty");

    x.Begin("PanelSkin", 32, 32);
    x.NineSlice({{"normal", "panel"}}, 0, 0, 32, 32, 11);
    x.End();

    // Graph lines: MyGUI's polygonal line drawn with the atlas' white square.
    x.Begin("PolygonalSkin", 4, 4);
    x.Polygonal("white");
    x.End();
    x.Begin("PanelSolid", 32, 32);
    x.NineSlice({{"normal", "panel_solid"}}, 0, 0, 32, 32, 9);
    x.End();

    x.Begin("TextBox", 64, 24);
    x.Property("FontName", "font.normal");
    x.Property("TextAlign", "Left VCenter");
    x.Property("TextColour", Colour(TextMain));
    x.Text(0, 0, 64, 24, {{"normal", Colour(TextMain)}});
    x.End();
    x.Begin("TextBoxCaption", 64, 30);
    x.Property("FontName", "font.big");
    x.Property("TextAlign", "Left VCenter");
    x.Property("TextColour", Colour(TextAccent));
    x.Text(0, 0, 64, 30, {{"normal", Colour(TextAccent)}});
    x.End();

    x.Begin("ImageBox", 16, 16);
    // An empty colour list writes the sub-skin without any State line; the picture is set on the
    // widget later.
    x.Text(0, 0, 16, 16, {}, "MainSkin");
    x.End();

    // Windows: a glass panel; "WindowC" adds a caption with an accent line.
    x.Begin("Window", 96, 96);
    x.NineSlice({{"normal", "panel"}}, 0, 0, 96, 96, 11);
    // 12 pixels free on each side (12 + 72 + 12 = 96), just clear of the 11 pixel border slices.
    x.Child("Widget", "PanelEmpty", 12, 12, 72, 72, "Stretch", "Client");
    x.End();
    x.Begin("WindowC", 96, 96);
    x.Property("Snap", "true");
    x.NineSlice({{"normal", "panel"}}, 0, 0, 96, 96, 11);
    // From top to bottom: caption at 6 to 38, accent line at 40 to 42, client from 48 to 84. A
    // taller caption has to push both others down.
    x.Stretch({{"normal", "caption_line"}}, 14, 40, 68, 2, "HStretch Top");
    x.Child("TextBox", "TextBoxCaption", 16, 6, 64, 32, "HStretch Top", "Caption");
    x.Child("Widget", "PanelEmpty", 14, 48, 68, 36, "Stretch", "Client");
    x.End();

    // Buttons: rounded, lighter on hover, accent when pushed or checked.
    const States btn = Button8("btn_normal", "btn_over", "btn_pushed", "btn_disabled", "btn_checked", "btn_checked_over");
    x.Begin("Button", 64, 28);
    x.Property("FontName", "font.normal");
    x.Property("TextAlign", "Center");
    // Margin 8 for a radius of 7, leaving 28 - 16 = 12 pixels of the height to stretch.
    x.NineSlice(btn, 0, 0, 64, 28, 8);
    x.Text(6, 2, 52, 24, TextStates(TextMain, {1, 1, 1, 1}, {1, 1, 1, 1}, TextDim));
    x.End();
    x.Begin("ButtonEmpty", 16, 16);
    x.End();

    x.Begin("CheckBox", 96, 24);
    x.Property("FontName", "font.normal");
    x.Property("TextAlign", "Left VCenter");
    // The 18 pixel box is centred in the 24 pixel height by (24 - 18) / 2 = 3. It ends at x 20,
    // and the text starts 8 pixels further on.
    x.Picture(Button8("check_off", "check_off_over", "check_off_over", "check_disabled", "check_on", "check_on_over"), 2,
              3, "Left VCenter");
    x.Text(28, 0, 68, 24, TextStates(TextMain, {1, 1, 1, 1}, TextMain, TextDim));
    x.End();

    // Text fields.
    const States field{{"normal", "field"}, {"highlighted", "field_over"}, {"pushed", "field_over"},
                       {"disabled", "field_disabled"}};
    // The inner area of edit and combo boxes, which carries the "EditText" sub-skin; the frame
    // around it belongs to the outer skin.
    x.Begin("EditBoxClient", 16, 16);
    x.Text(0, 0, 16, 16, {{"normal", Colour(TextMain)}, {"disabled", Colour(TextDim)}}, "EditText");
    x.End();
    x.Begin("EditBox", 64, 28);
    x.Property("FontName", "font.normal");
    x.Property("TextAlign", "Left VCenter");
    x.Property("TextColour", Colour(TextMain));
    x.NineSlice(field, 0, 0, 64, 28, 7);
    x.Child("Widget", "EditBoxClient", 8, 2, 48, 24, "Stretch", "Client");
    x.End();

    // Scroll bars: a thin groove with a rounded thumb.
    const States thumb{{"normal", "thumb"}, {"highlighted", "thumb_over"}, {"pushed", "thumb_over"}, {"disabled", "thumb"}};
    x.Begin("ScrollThumb", 12, 24);
    // Two margins of 5 take 10 of the 12 pixel width. The bars' MinTrackSize of 16 keeps the thumb
    // longer than its two rounded ends.
    x.NineSlice(thumb, 0, 0, 12, 24, 5);
    x.End();
    for (int d = 0; d < 4; ++d)
    {
        // Both lists run in the same order, so that skin[d] gets the picture of direction n[d].
        const char* n[] = {"down", "up", "left", "right"};
        const char* skin[] = {"ArrowDown", "ArrowUp", "ArrowLeft", "ArrowRight"};
        const std::string a = std::string("arrow_") + n[d];
        x.Begin(skin[d], 12, 12);
        x.Picture(Button4(a, a + "_over", a + "_over", a), 0, 0, "Center");
        x.End();
    }
    x.Begin("ScrollBarV", 12, 96);
    x.Property("VerticalAlignment", "true");
    // Equal to the arrow buttons' 12 pixels at both ends, which keeps the thumb from sliding over
    // them. Change the arrows' size and these margins together.
    x.Property("TrackRangeMargins", "12 12");
    x.Property("MinTrackSize", "16");
    x.NineSlice({{"normal", "groove"}}, 0, 0, 12, 96, 5);
    x.Child("Button", "ArrowUp", 0, 0, 12, 12, "Top HStretch", "Start");
    x.Child("Button", "ArrowDown", 0, 84, 12, 12, "Bottom HStretch", "End");
    // The two invisible buttons fill the groove between the arrows: 12 to 48 and 48 to 84, in a
    // bar of 96. The thumb is written after them, over the same stretch.
    x.Child("Button", "ButtonEmpty", 0, 12, 12, 36, "Top HStretch", "FirstPart");
    x.Child("Button", "ButtonEmpty", 0, 48, 12, 36, "Top HStretch", "SecondPart");
    x.Child("Button", "ScrollThumb", 0, 12, 12, 24, "Top HStretch", "Track");
    x.End();
    // The vertical bar with its axes swapped; keep the two in step.
    x.Begin("ScrollBarH", 96, 12);
    x.Property("VerticalAlignment", "false");
    x.Property("TrackRangeMargins", "12 12");
    x.Property("MinTrackSize", "16");
    x.NineSlice({{"normal", "groove"}}, 0, 0, 96, 12, 5);
    x.Child("Button", "ArrowLeft", 0, 0, 12, 12, "Left VStretch", "Start");
    x.Child("Button", "ArrowRight", 84, 0, 12, 12, "Right VStretch", "End");
    x.Child("Button", "ButtonEmpty", 12, 0, 36, 12, "Left VStretch", "FirstPart");
    x.Child("Button", "ButtonEmpty", 48, 0, 36, 12, "Left VStretch", "SecondPart");
    x.Child("Button", "ScrollThumb", 12, 0, 24, 12, "Left VStretch", "Track");
    x.End();

    // Lists: rows light up on hover, the chosen row in the accent.
    x.Begin("ListBoxItem", 64, 24);
    x.Property("FontName", "font.normal");
    x.Property("TextAlign", "Left VCenter");
    // Pushed and checked share one picture, so a row looks chosen as soon as the mouse button goes
    // down.
    x.NineSlice(Button8("line_clear", "line_over", "line_checked", "line_clear", "line_checked", "line_checked_over"), 0, 0,
                64, 24, 5);
    x.Text(8, 0, 52, 24, TextStates(TextMain, {1, 1, 1, 1}, {1, 1, 1, 1}, TextDim));
    x.End();
    // A cell of a multi-column list: narrow rating columns hold their digits, so the text
    // keeps only a pixel from the cell's edges.
    x.Begin("MultiListItem", 64, 24);
    x.Property("FontName", "font.normal");
    x.Property("TextAlign", "Left VCenter");
    x.NineSlice(Button8("line_clear", "line_over", "line_checked", "line_clear", "line_checked", "line_checked_over"), 0, 0,
                64, 24, 5);
    x.Text(1, 0, 62, 24, TextStates(TextMain, {1, 1, 1, 1}, {1, 1, 1, 1}, TextDim));
    x.End();
    // The normal state of a row is clear: its picture only shows on hover.
    for (const char* name : {"ListBox", "PopupList", "MultiListSubList"})
    {
        // The multi-column list's inner lists get no frame and no scroll bar, and their client
        // spans the full width: MultiListBox below draws the frame around all columns. The popup
        // takes the nearly opaque panel, as it opens over other widgets.
        const bool popup = std::string(name) == "PopupList", sub = std::string(name) == "MultiListSubList";
        x.Begin(name, 96, 96);
        x.Property("SkinLine", sub ? "MultiListItem" : "ListBoxItem");
        // Matches the 24 pixel height of both row skins.
        x.Property("HeightLine", "24");
        if (!sub) x.NineSlice({{"normal", popup ? "panel_solid" : "field"}}, 0, 0, 96, 96, popup ? 9 : 7);
        if (sub)
            x.Child("Widget", "PanelEmpty", 0, 3, 96, 90, "Stretch", "Client");
        else
            x.Child("Widget", "PanelEmpty", 3, 3, 77, 90, "Stretch", "Client");
        // The bar spans 82 to 94, beside a client that ends at 80, so rows never run under it.
        if (!sub) x.Child("ScrollBar", "ScrollBarV", 82, 3, 12, 90, "Right VStretch", "VScroll");
        x.End();
    }

    x.Begin("ComboButton", 20, 20);
    // A 12 pixel arrow centred in the 20 pixel button: (20 - 12) / 2 = 4.
    x.Picture(Button4("arrow_down", "arrow_down_over", "arrow_down_over", "arrow_down"), 4, 4, "Center");
    x.End();
    x.Begin("ComboBox", 96, 28);
    x.Property("FontName", "font.normal");
    x.Property("TextAlign", "Left VCenter");
    x.Property("TextColour", Colour(TextMain));
    x.Property("MaxListLength", "200");
    x.Property("SmoothShow", "true");
    x.NineSlice(field, 0, 0, 96, 28, 7);
    x.Child("Widget", "EditBoxClient", 8, 2, 62, 24, "Stretch", "Client");
    x.Child("Button", "ComboButton", 72, 4, 20, 20, "Right VCenter", "Button");
    // Starts at y 28, right below the box and outside its own 96 x 28 area. The extra attributes
    // make it a popup on the "Popup" layer instead of a part drawn inside the box.
    x.Child("ListBox", "PopupList", 0, 28, 96, 120, "HStretch Top", "List", " style=\"Popup\" layer=\"Popup\"");
    x.End();

    // Tabs: a bar of buttons over a panel; the chosen tab in the accent.
    x.Begin("TabButton", 64, 30);
    x.Property("FontName", "font.normal");
    x.Property("TextAlign", "Center");
    // Pushed and both enabled checked states share "tab_on", so the chosen tab doesn't change
    // under the mouse.
    x.NineSlice(Button8("tab", "tab_over", "tab_on", "tab", "tab_on", "tab_on"), 0, 0, 64, 30, 7);
    x.Text(8, 2, 48, 26, TextStates(TextDim, TextMain, {1, 1, 1, 1}, TextDim));
    x.End();
    x.Begin("TabControl", 128, 96);
    x.Property("ButtonSkin", "TabButton");
    x.Property("ButtonAutoWidth", "true");
    x.Property("EmptyBarSkin", "PanelEmpty");
    x.Property("OffsetBar", "0");
    x.Child("Widget", "PanelEmpty", 0, 0, 128, 30, "HStretch Top", "Bar");
    // The scroll arrows sit in the middle of the 30 pixel bar: (30 - 12) / 2 = 9. The bar height
    // is also TabButton's height and the top of the panel below.
    x.Child("Button", "ArrowLeft", 92, 9, 12, 12, "Right Top", "Left");
    x.Child("Button", "ArrowRight", 110, 9, 12, 12, "Right Top", "Right");
    x.Child("Widget", "PanelSkin", 0, 30, 128, 66, "Stretch", "TabItem");
    x.End();

    x.Begin("ScrollView", 96, 96);
    x.Child("Widget", "PanelEmpty", 0, 0, 82, 82, "Stretch", "Client");
    // Each bar begins 2 pixels beyond the 82 pixel client and stops where the client does, which
    // leaves the lower right corner free for neither to overlap.
    x.Child("ScrollBar", "ScrollBarV", 84, 0, 12, 82, "Right VStretch", "VScroll");
    x.Child("ScrollBar", "ScrollBarH", 0, 84, 82, 12, "HStretch Bottom", "HScroll");
    x.End();

    x.Begin("ProgressTrack", 16, 12);
    x.NineSlice({{"normal", "fill"}}, 0, 0, 16, 12, 5);
    x.End();
    x.Begin("ProgressBar", 96, 16);
    x.Property("TrackSkin", "ProgressTrack");
    x.Property("TrackWidth", "12");
    x.Property("TrackFill", "true");
    x.NineSlice({{"normal", "groove"}}, 0, 0, 96, 16, 5);
    // Inset by 2 on each side, so the place is 16 - 4 = 12 high, the height of ProgressTrack, and
    // a rim of the groove stays visible.
    x.Child("Widget", "PanelEmpty", 2, 2, 92, 12, "Stretch", "TrackPlace");
    x.End();

    // The game's own widgets: the multi-column list and the slider.
    x.Begin("MultiListButton", 64, 24);
    x.Property("FontName", "font.small");
    x.Property("TextAlign", "Left VCenter");
    x.NineSlice(Button8("header", "header_over", "header_over", "header", "header", "header_over"), 0, 0, 64, 24, 4);
    x.Text(6, 0, 52, 24, TextStates(TextAccent, {1, 1, 1, 1}, {1, 1, 1, 1}, TextDim));
    x.End();
    x.Begin("MultiListButtonEmpty", 16, 24);
    x.NineSlice({{"normal", "header"}}, 0, 0, 16, 24, 4);
    x.End();
    x.Begin("MultiListSeparator", 2, 24);
    x.Stretch({{"normal", "separator"}}, 0, 0, 2, 24, "Stretch");
    x.End();
    x.Begin("MultiListBox", 128, 96);
    x.Property("SkinButton", "MultiListButton");
    x.Property("SkinList", "MultiListSubList");
    x.Property("SkinSeparator", "MultiListSeparator");
    x.Property("SkinButtonEmpty", "MultiListButtonEmpty");
    // Same as the width of MultiListSeparator. HeightButton likewise equals the 24 pixel height of
    // HeaderPlace.
    x.Property("WidthSeparator", "2");
    x.Property("HeightButton", "24");
    x.NineSlice({{"normal", "field"}}, 0, 0, 128, 96, 7);
    x.Child("Widget", "PanelEmpty", 3, 3, 122, 24, "HStretch Top", "HeaderPlace");
    // Begins at 27, the frame's 3 pixels plus the 24 of the header, and ends 3 pixels above the
    // bottom: 27 + 66 = 93.
    x.Child("Widget", "PanelEmpty", 3, 27, 122, 66, "Stretch", "Client");
    x.End();

    x.Begin("SliderTrack", 18, 18);
    x.Picture({{"normal", "knob"}}, 0, 0, "Stretch");
    x.End();
    x.Begin("Slider", 128, 20);
    // The groove is only 8 high here, so the margin is 3: with the scroll bars' 5, the upper and
    // lower corners would overlap. It lies at 6 to 14, in the middle of the 20 pixel height.
    x.NineSlice({{"normal", "groove"}}, 0, 6, 128, 8, 3);
    x.Child("ImageBox", "SliderTrack", 0, 1, 18, 18, "Left Top", "Track");
    x.End();

    // The start position over a track's map, turned to the start's heading by code: the
    // picture track_pos.png, its one drawing.
    x.Begin("TrackPos", StartMarkerW, StartMarkerH, "track_pos.png");
    // The rectangle is in pixels of track_pos.png, not of the atlas, and takes in the whole
    // picture. The same constants size the picture in WriteStartMarkerImage, so a new size carries
    // through; the file name is repeated in main.
    x.Rotating(Rect{0, 0, StartMarkerW, StartMarkerH});
    x.End();

    x.Begin("Separator", 64, 2);
    x.Stretch({{"normal", "caption_line"}}, 0, 0, 64, 2, "Stretch");
    x.End();
}

// Describes the mouse pointer as an image set holding one frame, at the pointer's place in the
// atlas, and a pointer resource that refers to the set by name. These are not skins, so they
// bypass SkinXml. The texture name must stay the one main saves the atlas under.
std::string PointerXml(const Atlas& a)
{
    const Rect& p = a["pointer"];
    std::ostringstream o;
    o << "  <Resource type=\"ResourceImageSet\" name=\"vl_pointer_images\">\n"
      << "    <Group name=\"Pointer\" texture=\"vl_skin.png\" size=\"" << p.w << " " << p.h << "\">\n"
      << "      <Index name=\"arrow\"><Frame point=\"" << p.x << " " << p.y << "\"/></Index>\n"
      << "    </Group>\n  </Resource>\n"
      << "  <Resource type=\"ResourceImageSetPointer\" name=\"arrow\">\n"
      << "    <Property key=\"Point\" value=\"1 1\"/>\n"
      << "    <Property key=\"Size\" value=\"" << p.w << " " << p.h << "\"/>\n"
      << "    <Property key=\"Resource\" value=\"vl_pointer_images\"/>\n"
      << "  </Resource>\n";
    return o.str();
}
}  // namespace

// Returns 2 without a folder argument, 1 at the first file that can't be written, with the earlier
// ones left in place, and 0 when all are done.
int main(int argc, char* argv[])
{
    if (argc < 2)
    {
        std::cerr << "usage: gen_guiskin <data folder>\n";
        return 2;
    }
    // The output streams create no folders, so "gui" must already exist in the data folder.
    const std::string gui = std::string(argv[1]) + "/gui/";
    Atlas atlas(256);
    // Must come before WriteSkins and PointerXml, which read the places that drawing assigned.
    DrawAtlas(atlas);
    if (!atlas.Save(gui + "vl_skin.png"))
    {
        std::cerr << "gen_guiskin: can't write " << gui << "vl_skin.png\n";
        return 1;
    }
    // Holds a reference to the atlas, which therefore has to outlive it.
    SkinXml xml(atlas, "vl_skin.png");
    WriteSkins(xml);
    std::string text = xml.Str();
    // Str already closes the document, so the pointer's resources go in just before the final
    // closing tag to stay inside the root element.
    text.insert(text.rfind("</MyGUI>"), PointerXml(atlas));
    // Binary mode keeps the line ends as written on every platform, so the output is the same
    // everywhere.
    std::ofstream f(gui + "vl_skin.xml", std::ios::binary);
    f << text;
    if (!f)
    {
        std::cerr << "gen_guiskin: can't write " << gui << "vl_skin.xml\n";
        return 1;
    }
    // std::pair turns each literal into a const char*, which gives all entries one type, as the
    // braced list requires. A further picture needs a writer with the same signature.
    for (auto [file, write] : {std::pair{"gui_bar.png", &WriteBarImage}, std::pair{"gui_warn.png", &WriteWarnImage},
                              std::pair{"track_pos.png", &WriteStartMarkerImage},
                              std::pair{"road_rows.png", &WriteRoadRowsImage}})
        if (!write(gui + file))
        {
            std::cerr << "gen_guiskin: can't write " << gui << file << "\n";
            return 1;
        }
    return 0;
}

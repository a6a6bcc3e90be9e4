/*
 * Shows a message window built from a layout, with an icon, up to four buttons and a result event.
 * Create fills the window in steps, and each change to the text, icon or buttons needs a Relayout
 * afterwards, because window size and button places are computed from the current content.
 * Relayout only gathers measures and applies the result; the arithmetic is in
 * MessageGeometry::Make. A button carries its answer as internal data, which OnButton reads and
 * passes to eventResult before the object deletes itself.
 */
#include "MessageBox.h"
#include "MessageGeometry.h"
#include <MyGUI_Button.h>
#include <MyGUI_ImageBox.h>
#include <MyGUI_InputManager.h>
#include <MyGUI_LanguageManager.h>
#include <MyGUI_LogManager.h>
#include <MyGUI_Diagnostic.h>
#include <MyGUI_RenderManager.h>
#include <MyGUI_ResourceImageSet.h>
#include <MyGUI_TextBox.h>
#include <algorithm>
#include <MyGUI_Window.h>
#include <MyGUI_WidgetManager.h>

namespace MyGUI
{
Message::Message()
{
    LoadLayout("MessageBox.layout", nullptr, true, true);
    textWidget = BindWidget<TextBox>("Text", false, true);
    iconWidget = BindWidget<ImageBox>("Icon", false, true);
    Widget* place = BindWidget<Widget>("ButtonPlace", false, true);
    Widget* tmpl = BindWidget<Widget>("ButtonTemplate", false, true);

    // The margins must be taken here, before the first Relayout changes any size. A client 400
    // wide with a text box 340 wide gives a text margin of 60.
    const IntCoord client = mainWidget->getClientCoord();
    textMargin = IntSize(client.width - textWidget->getWidth(), client.height - textWidget->getHeight());
    leftOffsetPlain = leftOffsetIcon = textWidget->getLeft();
    // The 3 pixel gap between icon and text is the same 3 that MessageGeometry::Make adds to the
    // content width; change both together.
    leftOffsetIcon = iconWidget->getRight() + 3;
    buttonClass = Button::getClassTypeName();
    buttonSkinName = mainWidget->isUserString("ButtonSkin") ? mainWidget->getUserString("ButtonSkin") : "";
    // The vertical part is the distance from the client's bottom edge up to the top of the button
    // row, so the row keeps its place when the window grows.
    buttonMargin = IntPoint(place->getLeft(), client.height - place->getTop());
    place->setVisible(false);
    buttonExtent = tmpl->getSize();
}

// Only drops the pointers; no widget is destroyed here.
Message::~Message()
{
    textWidget = nullptr;
    iconWidget = nullptr;
    buttons.clear();
}

Message* Message::Create(const UString&, const UString& caption, const UString& message, MessageBoxStyle style,
                         const std::string&, bool modal, const std::string& button1, const std::string& button2,
                         const std::string& button3)
{
    // The object has no owner: OnButton deletes it, so a caller may use the returned pointer only
    // until a button is pressed.
    Message* m = new Message();
    Window* wnd = m->mainWidget->castType<Window>();
    wnd->setCaption(caption);
    m->textWidget->setCaption(message);
    m->Relayout();

    // Alpha goes to zero before the window is shown, so that the smooth fade starts from fully
    // transparent.
    wnd->setAlpha(0.f);
    wnd->setVisible(true);
    wnd->setVisibleSmooth(true);

    m->SetButtons(style);

    const int icon = vl::MessageStyle::IconIndex(style.value);
    // An icon box with an item resource is set by name, any other by image index. Without an icon
    // bit IconIndex gives -1, which becomes an empty name or ITEM_NONE.
    if (m->iconWidget->getItemResource()) m->iconWidget->setItemName(vl::MessageStyle::IconName(icon));
    else m->iconWidget->setImageIndex(icon < 0 ? ITEM_NONE : static_cast<size_t>(icon));
    // The icon was set after the last layout in SetButtons, and a shown icon moves the text and
    // widens the content.
    m->Relayout();

    // A later caption counts only if the ones before it are given. These buttons share the limit
    // of four with the style's buttons: with Yes and No present, a third extra caption is ignored.
    if (!button1.empty())
    {
        m->AddButton(button1);
        if (!button2.empty())
        {
            m->AddButton(button2);
            if (!button3.empty()) m->AddButton(button3);
        }
    }
    if (modal) InputManager::getInstance().addWidgetModal(wnd);
    return m;
}

UString Message::ButtonCaption(MessageBoxStyle bit)
{
    const int i = vl::MessageStyle::ButtonIndex(bit.value);
    const std::string tag = vl::MessageStyle::ButtonTag(i);
    const UString text = LanguageManager::getInstance().replaceTags("#{" + tag + "}");
    // A tag without translation is recognised by getting its own name back. For Yes the tag is
    // "MessageBox_Yes"; if the text equals that, the caption becomes "Yes".
    return text == tag ? UString(vl::MessageStyle::ButtonName(i)) : text;
}

MessageBoxStyle Message::AddButton(const UString& caption, const std::string& widgetName)
{
    if (buttons.size() >= vl::MessageStyle::MaxButtons)
    {
        MYGUI_LOG(Warning, "Too many buttons in message box, ignored");
        return MessageBoxStyle::None;
    }
    // The bit follows from the number of buttons already present: 1 << 9 for the first, 1 << 11
    // when two exist. SetButtons replaces it with the standard bit.
    const MessageBoxStyle bit(1u << (vl::MessageStyle::FirstExtraBit + buttons.size()));
    Button* b = mainWidget->createWidgetT(buttonClass, buttonSkinName, IntCoord(), Align::Left | Align::Bottom, widgetName)
                    ->castType<Button>();
    b->eventMouseButtonClick += newDelegate(this, &Message::OnButton);
    b->setCaption(caption);
    b->_setInternalData(bit);
    buttons.push_back(b);
    // The button was created with an empty rectangle and gets its place and size only here.
    Relayout();
    return bit;
}

// Replaces the whole row. AddButton returns None once the row is full, and that check keeps a
// refused button's bit from overwriting the answer of the last accepted one.
void Message::SetButtons(MessageBoxStyle style)
{
    for (Button* b : buttons) WidgetManager::getInstance().destroyWidget(b);
    buttons.clear();
    // Named by the answer they give, so a test script can press them.
    for (uint32_t bit : vl::MessageStyle::ButtonList(style.value))
        if (AddButton(ButtonCaption(bit),
                      std::string("Message") + vl::MessageStyle::ButtonName(vl::MessageStyle::ButtonIndex(bit))) !=
            MessageBoxStyle::None)
            buttons.back()->_setInternalData(MessageBoxStyle(bit));
    // Needed for a style without button bits: AddButton then never ran, and the window would keep
    // the size for the old row.
    Relayout();
}

void Message::Relayout()
{
    vl::MessageMeasures m;
    const IntSize text = textWidget->getTextSize();
    m.textWidth = text.width, m.textHeight = text.height;
    // The icon counts as shown by its image index, so an icon box without an image takes no width
    // and the text moves to the plain offset.
    m.iconShown = iconWidget->getImageIndex() != ITEM_NONE;
    m.iconWidth = iconWidget->getWidth(), m.iconHeight = iconWidget->getHeight();
    m.buttons = static_cast<int>(buttons.size());
    m.buttonWidth = buttonExtent.width, m.buttonHeight = buttonExtent.height;
    m.marginX = buttonMargin.left, m.marginY = buttonMargin.top;
    m.textMarginWidth = textMargin.width, m.textMarginHeight = textMargin.height;
    const IntCoord client = mainWidget->getClientCoord();
    // Border and caption size, taken as outer size minus client size, since Make works on the
    // client area and setCoord wants the outer size.
    m.frameWidth = mainWidget->getWidth() - client.width;
    m.frameHeight = mainWidget->getHeight() - client.height;
    const IntSize view = RenderManager::getInstance().getViewSize();
    m.viewWidth = view.width, m.viewHeight = view.height;

    const vl::MessageGeometry g = vl::MessageGeometry::Make(m);
    mainWidget->setCoord(g.window.left, g.window.top, g.window.width, g.window.height);
    textWidget->setPosition(m.iconShown ? leftOffsetIcon : leftOffsetPlain, textWidget->getTop());
    // the window grew to the text: the text box must too, or a long line is cut
    textWidget->setSize(std::max(textWidget->getWidth(), text.width), std::max(textWidget->getHeight(), text.height));
    // Make returns exactly m.buttons rectangles, and that was set from buttons.size(), so both
    // lists have the same length.
    for (size_t i = 0; i < buttons.size(); ++i)
    {
        const auto& r = g.buttons[i];
        buttons[i]->setCoord(r.left, r.top, r.width, r.height);
    }
}

void Message::OnButton(Widget* sender)
{
    const MessageBoxStyle* bit = sender->_getInternalData<MessageBoxStyle>(false);
    eventResult(this, bit ? *bit : MessageBoxStyle::None);
    // Must stay the last statement, as no member may be touched after it. For the same reason a
    // handler of eventResult must not delete the message itself.
    delete this;
}
}  // namespace MyGUI

#pragma once
#include "BaseLayout.h"
#include <MyGUI_Delegate.h>
#include <MyGUI_UString.h>
#include <cstdint>

namespace MyGUI
{
class Button;
class ImageBox;
class TextBox;

// Buttons 0..8, four extra buttons 9..12, icons 13..16.
struct MessageBoxStyle
{
    enum Enum : uint32_t
    {
        None = 0,
        Ok = 1u << 0, Yes = 1u << 1, No = 1u << 2, Abort = 1u << 3, Retry = 1u << 4,
        Ignore = 1u << 5, Cancel = 1u << 6, Try = 1u << 7, Continue = 1u << 8,
        Button1 = 1u << 9, Button2 = 1u << 10, Button3 = 1u << 11, Button4 = 1u << 12,
        IconInfo = 1u << 13, IconQuest = 1u << 14, IconError = 1u << 15, IconWarning = 1u << 16
    };
    MessageBoxStyle(uint32_t v = None) : value(v) {}
    MessageBoxStyle(Enum v) : value(v) {}
    friend MessageBoxStyle operator|(MessageBoxStyle a, MessageBoxStyle b) { return a.value | b.value; }
    friend bool operator==(MessageBoxStyle a, MessageBoxStyle b) { return a.value == b.value; }
    friend bool operator!=(MessageBoxStyle a, MessageBoxStyle b) { return a.value != b.value; }
    uint32_t value;
};
inline MessageBoxStyle operator|(MessageBoxStyle::Enum a, MessageBoxStyle::Enum b)
{
    return MessageBoxStyle(uint32_t(a) | uint32_t(b));
}

class Message;
typedef delegates::CMultiDelegate2<Message*, MessageBoxStyle> EventHandle_MessageStyle;

// Message box from "MessageBox.layout"; deletes itself after the handlers of a press ran.
class Message : public wraps::BaseLayout
{
public:
    static Message* Create(const UString& name, const UString& caption, const UString& message,
                           MessageBoxStyle style, const std::string& layer, bool modal,
                           const std::string& button1 = "", const std::string& button2 = "",
                           const std::string& button3 = "");

    // None when four are present. widgetName: what finds the button, as "MessageYes".
    MessageBoxStyle AddButton(const UString& caption, const std::string& widgetName = "");
    void SetButtons(MessageBoxStyle style);
    static UString ButtonCaption(MessageBoxStyle bit);  // translated, else the plain name

    EventHandle_MessageStyle eventResult;

    const std::vector<Button*>& Buttons() const { return buttons; }
    Widget* Main() const { return mainWidget; }

    ~Message() override;

private:
    Message();
    void Relayout();
    void OnButton(Widget* sender);

    TextBox* textWidget = nullptr;
    ImageBox* iconWidget = nullptr;
    IntSize textMargin;                 // client size minus text size at load
    int leftOffsetPlain = 0, leftOffsetIcon = 0;
    std::string buttonClass, buttonSkinName;
    IntSize buttonExtent;               // size of "ButtonTemplate"
    IntPoint buttonMargin;              // "ButtonPlace": left, client height - top
    std::vector<Button*> buttons;       // in row order; each holds its style as internal data
};
}  // namespace MyGUI

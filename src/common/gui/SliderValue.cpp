/*
 * Ties one setting, reached through a pointer, to a slider, a text and an edit box. The Init
 * methods find the widgets through the static GUI pointer, set the range and fill the widgets from
 * the setting. After that, slider and edit input is written through the pointer, while Update and
 * the SetValue methods carry the setting to the widgets. eventChanged fires only while
 * guiInitialised points to true.
 */
#include "SliderValue.h"
#include "Slider.h"
#include "TextFormat.h"
#include "common/log/Log.h"
#include <MyGUI_EditBox.h>
#include <MyGUI_Gui.h>
#include <MyGUI_TextBox.h>
#include <OgreStringConverter.h>
#include <cassert>

MyGUI::Gui* SliderValue::gui = nullptr;
bool* SliderValue::guiInitialised = nullptr;

namespace
{
template <class T> T* Find(const std::string& name)
{
    assert(SliderValue::gui && "binders need the GUI set at start-up");
    // false asks for null instead of an exception, so a missing widget or one of another type is
    // something the callers can test.
    MyGUI::Widget* w = SliderValue::gui->findWidgetT(name, false);
    return w ? w->castType<T>(false) : nullptr;
}
}  // namespace

void SliderValue::Bind(const std::string& n)
{
    name = n;
    // Handlers are added only to an empty event, so binding the same widgets again does not run
    // them twice. The delegates keep this object's address: it must stay in place as long as the
    // widgets can fire.
    slider = Find<MyGUI::Slider>(name);
    if (!slider) LogO("!! Error: GUI slider not found: " + name);
    else if (slider->eventValueChanged.empty())
        slider->eventValueChanged += MyGUI::newDelegate(this, &SliderValue::OnSlider);

    text = Find<MyGUI::TextBox>(name + "Val");
    edit = Find<MyGUI::EditBox>(name + "Edit");
    if (edit && edit->eventEditTextChange.empty())
        edit->eventEditTextChange += MyGUI::newDelegate(this, &SliderValue::OnEdit);
}

void SliderValue::Init(const std::string& n, int* pI, int min, int max, float power)
{
    assert(pI);
    Bind(n);
    map = {static_cast<float>(min), static_cast<float>(max - min), power};
    pInt = pI;
    Finish();
}

void SliderValue::InitF(const std::string& n, float* pF, float min, float max, float power)
{
    InitFull(n, pF, min, max, power, 2, 4, 1.f, "");
}

void SliderValue::InitFD(const std::string& n, float* pF, float min, float max, float power, int dig, int w)
{
    InitFull(n, pF, min, max, power, dig, w, 1.f, "");
}

void SliderValue::InitFull(const std::string& n, float* pF, float min, float max, float power, int dig, int w,
                           float mul, const std::string& u)
{
    assert(pF);
    Bind(n);
    // The range is stored as a width, not a maximum: 0.5..2 becomes min 0.5 and range 1.5. It and
    // the format fields must be set before Finish, which uses them to place the slider and write
    // the text.
    map = {min, max - min, power};
    digits = dig, width = w, multiplier = mul, unit = u;
    pFloat = pF;
    Finish();
}

void SliderValue::Finish()
{
    Update();
    if (Initialised()) eventChanged(this);
}

void SliderValue::SetValueF(float v)
{
    if (pFloat) *pFloat = v;
    Finish();
}

void SliderValue::SetValueI(int v)
{
    if (pInt) *pInt = v;
    Finish();
}

void SliderValue::Update()
{
    MoveSlider();
    ShowText();
}

void SliderValue::SetPtrF(float* pF)
{
    // Points the binder at another setting with the same range and fires nothing. If both pointers
    // end up null, the widgets keep what they last showed.
    pFloat = pF;
    Update();
}

void SliderValue::SetPtrI(int* pI)
{
    pInt = pI;
    Update();
}

void SliderValue::SetDefaultF(float v)
{
    // Kept as a slider position, so the range must be set first. A right click then passes through
    // OnSlider like any other input.
    if (slider) slider->defaultValue = map.ToPos(v);
}

void SliderValue::SetDefaultI(int v)
{
    if (slider) slider->defaultValue = map.ToPos(static_cast<float>(v));
}

void SliderValue::SetVisible(bool visible)
{
    if (slider) slider->setVisible(visible);
    if (text) text->setVisible(visible);
    if (edit) edit->setVisible(visible);
}

void SliderValue::SetColour(const MyGUI::Colour& c)
{
    if (text) text->setTextColour(c);
    if (edit) edit->setTextColour(c);
    if (slider) slider->setColour(c);
}

void SliderValue::MoveSlider()
{
    if (!slider) return;
    // Slider::setValue fires no event, so this cannot come back through OnSlider.
    if (pFloat) slider->setValue(map.ToPos(*pFloat));
    else if (pInt) slider->setValue(map.ToPos(static_cast<float>(*pInt)));
}

std::string SliderValue::ValueText()
{
    if (pFloat) return vl::FloatToStr(multiplier * *pFloat, digits, width, ' ') + unit;
    if (!pInt) return "";
    // The lookup inserts an empty entry for a value without a name, so this method cannot be
    // const.
    if (!valueTexts.empty()) return valueTexts[*pInt];  // unnamed values show empty
    return std::to_string(*pInt);
}

void SliderValue::ShowText()
{
    if (!pFloat && !pInt) return;
    // The edit box takes precedence; when both widgets exist, the text keeps its caption.
    if (edit) edit->setCaption(ValueText());
    else if (text) text->setCaption(ValueText());
}

void SliderValue::OnSlider(MyGUI::Slider*, float pos)
{
    if (Initialised())
    {
        if (pFloat) *pFloat = map.ToFloat(pos);
        else if (pInt) *pInt = map.ToInt(pos);
    }
    // Before initialisation the setting was not written above, so this shows its old value.
    ShowText();
    if (Initialised()) eventChanged(this);
}

void SliderValue::OnEdit(MyGUI::EditBox* e)
{
    // Typed values stay within the range the slider offers.
    const std::string s = e->getCaption();
    if (pFloat) *pFloat = map.Clamp(Ogre::StringConverter::parseReal(s));
    else if (pInt) *pInt = static_cast<int>(map.Clamp(static_cast<float>(Ogre::StringConverter::parseInt(s))));
    else return;
    // Only the slider follows. ShowText would replace the caption during typing, turning "0." into
    // "0.00" at two decimals.
    MoveSlider();
    if (Initialised()) eventChanged(this);
}

#pragma once
#include <MyGUI_Widget.h>
#include <MyGUI_BiIndexBase.h>
#include <MyGUI_IItemContainer.h>
#include <MyGUI_ListBox.h>
#include <MyGUI_EventPair.h>
#include <MyGUI_ResizingPolicy.h>
#include <vector>

namespace MyGUI
{
class MultiList2;
typedef delegates::CMultiDelegate2<MultiList2*, size_t> EventHandle_MultiList2PtrSizeT;

// Multi-column list: one ListBox per column under a header button. Rows scroll, highlight
// and select together. A header click only changes the shown sort state: owners watch
// sortColumn/sortUp and refill the rows in their own order.
class MultiList2 : public Widget, public BiIndexBase, public IItemContainer, public MemberObsolete<MultiList2>
{
    MYGUI_RTTI_DERIVED(MultiList2)

public:
    MultiList2();

    size_t sortColumn = ITEM_NONE;     // header that shows the arrow
    bool sortUp = true;                // its direction ("Up" image when true)
    size_t sortColumnOld = ITEM_NONE;  // last state seen by the owner
    bool sortUpOld = true;

    // columns
    void addColumn(const UString& name, int width = 0, Any data = Any::Null);
    void insertColumnAt(size_t index, const UString& name, int width = 0, Any data = Any::Null);
    void removeColumnAt(size_t index);
    void removeAllColumns();
    size_t getColumnCount() const { return mColumns.size(); }
    void setColumnNameAt(size_t index, const UString& name);
    const UString& getColumnNameAt(size_t index) const;
    void setColumnWidthAt(size_t index, int width);
    void setColumnResizingPolicyAt(size_t index, ResizingPolicy sizing);
    ListBox* getSubItemAt(size_t column) const;

    // rows and cells, indices in shown order
    void addItem(const UString& name, Any data = Any::Null);
    void insertItemAt(size_t index, const UString& name, Any data = Any::Null);
    void setSubItemAt(size_t column, size_t row, const UString& name);
    const UString& getSubItemNameAt(size_t column, size_t row) const;
    const UString& getItemNameAt(size_t row) const { return getSubItemNameAt(0, row); }
    template <typename T> T* getSubItemDataAt(size_t column, size_t row, bool throwOnError = true) const
    {
        MYGUI_ASSERT_RANGE(row, getItemCount(), "MultiList2::getSubItemDataAt");
        return getSubItemAt(column)->getItemDataAt<T>(BiIndexBase::convertToBack(row), throwOnError);
    }
    size_t getItemCount() const;
    void removeAllItems();
    void setIndexSelected(size_t row);  // fires no event
    size_t getIndexSelected() const { return itemSelected; }
    void beginToItemAt(size_t row);

    EventPair<EventHandle_WidgetSizeT, EventHandle_MultiList2PtrSizeT> eventListSelectAccept;
    EventPair<EventHandle_WidgetSizeT, EventHandle_MultiList2PtrSizeT> eventListChangePosition;

    void setSize(const IntSize& size) override;
    void setCoord(const IntCoord& coord) override;
    using Widget::setSize;
    using Widget::setCoord;

    // the columns as the GUI tools' items
    size_t _getItemCount() const override { return getColumnCount(); }
    void _addItem(const UString& name) override;
    void _removeItemAt(size_t index) override { removeColumnAt(index); }
    Widget* _getItemAt(size_t index) const override;
    void _setItemNameAt(size_t index, const UString& name) override { setColumnNameAt(index, name); }
    const UString& _getItemNameAt(size_t index) const override { return getColumnNameAt(index); }

protected:
    void initialiseOverride() override;
    void shutdownOverride() override;
    void onWidgetCreated(Widget* widget) override;
    void onWidgetDestroy(Widget* widget) override;

private:
    struct Column
    {
        Widget* item = nullptr;    // MultiListItem child; owns list
        ListBox* list = nullptr;
        Button* button = nullptr;  // header
        int width = 0;             // requested, used when Fixed
        int realWidth = 0;         // from the last layout
        UString name;
        Any data;
        ResizingPolicy sizing = ResizingPolicy::Auto;
    };

    void updateColumns();
    void redrawButtons();
    bool needsLayout() const;
    void showLastScroll();
    int buttonHeight() const;

    void OnHeader(Widget* sender);
    void OnSelect(ListBox* sender, size_t pos);
    void OnFocus(ListBox* sender, size_t pos);
    void OnScroll(ListBox* sender, size_t pos);
    void OnAccept(ListBox* sender, size_t pos);

    std::vector<Column> mColumns;
    std::vector<Widget*> separators;  // created lazily between columns
    std::string skinButton, skinList, skinSeparator;
    int heightButton = 0, widthSeparator = 0;
    int widthBar = 0;                 // x reached by the last layout
    Widget* client = nullptr;
    Widget* headerPlace = nullptr;
    Widget* widgetEmpty = nullptr;    // filler header right of the columns
    size_t lastMouseFocus = ITEM_NONE;
    size_t itemSelected = ITEM_NONE;
};
}  // namespace MyGUI

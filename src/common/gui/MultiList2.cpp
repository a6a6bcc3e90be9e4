/*
 * Joins several list boxes into one table with header buttons. Each column is a record tying
 * together a child item, its list and its header, and the order of the records is the order on
 * screen. Creating or destroying the child item is what adds or removes the record, through
 * onWidgetCreated and onWidgetDestroy. All lists hold the same number of rows, and selection,
 * focus and scrolling in one are copied to the others. Callers use row numbers in shown order
 * (face), while the lists use stored order (back), and BiIndexBase converts between them. Changes
 * to columns end in updateColumns, which places everything again.
 */
#include "MultiList2.h"
#include "ColumnSizing.h"
#include "NumberParse.h"
#include <MyGUI_Button.h>
#include <MyGUI_MultiListItem.h>
#include <MyGUI_WidgetManager.h>
#include <algorithm>

namespace MyGUI
{
MultiList2::MultiList2() = default;

void MultiList2::initialiseOverride()
{
    Base::initialiseOverride();
    // The skins and sizes are read first, because the widgets created later use them.
    if (isUserString("SkinButton")) skinButton = getUserString("SkinButton");
    if (isUserString("SkinList")) skinList = getUserString("SkinList");
    if (isUserString("SkinSeparator")) skinSeparator = getUserString("SkinSeparator");
    if (isUserString("WidthSeparator")) widthSeparator = vl::ParseIntOrZero(getUserString("WidthSeparator"));
    if (isUserString("HeightButton")) heightButton = std::max(0, vl::ParseIntOrZero(getUserString("HeightButton")));

    assignWidget(headerPlace, "HeaderPlace");
    Widget* c = nullptr;
    assignWidget(c, "Client");
    if (c) setWidgetClient(c);
    // Without a "Client" child the widget itself holds the columns. From here on client is set,
    // which updateColumns requires.
    client = c ? c : this;

    assignWidget(widgetEmpty, "Empty");
    const std::string skinEmpty = isUserString("SkinButtonEmpty") ? getUserString("SkinButtonEmpty") : "";
    // The filler is created from a skin only when the layout brings no "Empty" child of its own.
    if (!widgetEmpty && !skinEmpty.empty())
        widgetEmpty = client->createWidget<Widget>(skinEmpty, IntCoord(0, 0, client->getWidth(), buttonHeight()),
                                                   Align::Default);
    if (needsLayout()) updateColumns();
}

void MultiList2::shutdownOverride()
{
    // With client null updateColumns returns at once, so a layout asked for during the base
    // shutdown does nothing.
    client = nullptr;
    Base::shutdownOverride();
}

int MultiList2::buttonHeight() const { return headerPlace ? headerPlace->getHeight() : heightButton; }

// Tells whether a change of size calls for a new layout: the filler header and Fill columns take
// up the width that is left over.
bool MultiList2::needsLayout() const
{
    if (widgetEmpty) return true;
    for (const auto& c : mColumns)
        if (c.sizing == ResizingPolicy::Fill) return true;
    return false;
}

// Only the last column shows its scroll bar, so callers that append or reorder columns hide the
// one on the former last column first.
void MultiList2::showLastScroll()
{
    if (!mColumns.empty()) mColumns.back().list->setScrollVisible(true);
}

// columns

void MultiList2::addColumn(const UString& name, int width, Any data) { insertColumnAt(ITEM_NONE, name, width, data); }

void MultiList2::insertColumnAt(size_t index, const UString& name, int width, Any data)
{
    MYGUI_ASSERT_RANGE_INSERT(index, mColumns.size(), "MultiList2::insertColumnAt");
    if (index == ITEM_NONE) index = mColumns.size();

    // onWidgetCreated runs within this call and pushes the record, which is why back() below is
    // the new column.
    createWidgetT(MultiListItem::getClassTypeName(), "", IntCoord(), Align::Default);  // appends a column
    Column& c = mColumns.back();
    c.width = width;
    c.sizing = ResizingPolicy::Fixed;
    c.name = name;
    c.data = data;
    if (c.button) c.button->setCaption(name);

    if (index == mColumns.size() - 1)
    {
        updateColumns();
        showLastScroll();
        return;
    }
    // Both bars are hidden before the order changes; showLastScroll then turns on the one that
    // ends up last.
    mColumns[index].list->setScrollVisible(false);
    mColumns.back().list->setScrollVisible(false);
    std::swap(mColumns[index], mColumns.back());
    updateColumns();
    showLastScroll();
}

void MultiList2::removeColumnAt(size_t index)
{
    MYGUI_ASSERT_RANGE(index, mColumns.size(), "MultiList2::removeColumnAt");
    // The record is not erased here: onWidgetDestroy does it, along with the header button and the
    // new layout.
    WidgetManager::getInstance().destroyWidget(mColumns[index].item);
}

// The loop ends because each destroyed item makes onWidgetDestroy erase its record. Taking front()
// anew each time avoids holding an iterator across the erase.
void MultiList2::removeAllColumns()
{
    while (!mColumns.empty()) WidgetManager::getInstance().destroyWidget(mColumns.front().item);
}

void MultiList2::setColumnNameAt(size_t index, const UString& name)
{
    MYGUI_ASSERT_RANGE(index, mColumns.size(), "MultiList2::setColumnNameAt");
    mColumns[index].name = name;
    // The caption must be on the button before the layout, since updateColumns measures the
    // button's text for the automatic width.
    redrawButtons();
    updateColumns();
}

const UString& MultiList2::getColumnNameAt(size_t index) const
{
    MYGUI_ASSERT_RANGE(index, mColumns.size(), "MultiList2::getColumnNameAt");
    return mColumns[index].name;
}

void MultiList2::setColumnWidthAt(size_t index, int width)
{
    MYGUI_ASSERT_RANGE(index, mColumns.size(), "MultiList2::setColumnWidthAt");
    mColumns[index].width = width;
    updateColumns();
}

void MultiList2::setColumnResizingPolicyAt(size_t index, ResizingPolicy sizing)
{
    MYGUI_ASSERT_RANGE(index, mColumns.size(), "MultiList2::setColumnResizingPolicyAt");
    mColumns[index].sizing = sizing;
    updateColumns();
}

ListBox* MultiList2::getSubItemAt(size_t column) const
{
    MYGUI_ASSERT_RANGE(column, mColumns.size(), "MultiList2::getSubItemAt");
    return mColumns[column].list;
}

// rows

void MultiList2::addItem(const UString& name, Any data) { insertItemAt(ITEM_NONE, name, data); }

void MultiList2::insertItemAt(size_t index, const UString& name, Any data)
{
    MYGUI_ASSERT(!mColumns.empty(), "MultiList2::insertItemAt");
    const size_t count = getItemCount();
    MYGUI_ASSERT_RANGE_INSERT(index, count, "MultiList2::insertItemAt");
    if (index == ITEM_NONE) index = count;
    // Rows from index on move down by one, and the selection follows its row: with row 3 selected,
    // an insert at 2 makes it 4. No event is fired for this.
    if (itemSelected != ITEM_NONE && itemSelected >= index) ++itemSelected;

    const size_t back = BiIndexBase::insertItemAt(index);
    // Every list gets the new row, even if its cell stays empty, so that one back index means the
    // same row in all columns.
    for (auto& c : mColumns) c.list->insertItemAt(back, "", Any::Null);
    // Name and data go to the first column only; the other cells are filled through setSubItemAt.
    mColumns.front().list->setItemNameAt(back, name);
    mColumns.front().list->setItemDataAt(back, data);
}

void MultiList2::setSubItemAt(size_t column, size_t row, const UString& name)
{
    MYGUI_ASSERT_RANGE(row, getItemCount(), "MultiList2::setSubItemAt");
    getSubItemAt(column)->setItemNameAt(BiIndexBase::convertToBack(row), name);
}

const UString& MultiList2::getSubItemNameAt(size_t column, size_t row) const
{
    MYGUI_ASSERT_RANGE(row, getItemCount(), "MultiList2::getSubItemNameAt");
    return getSubItemAt(column)->getItemNameAt(BiIndexBase::convertToBack(row));
}

// The first list speaks for all, as they have equal row counts. Without columns there are no rows.
size_t MultiList2::getItemCount() const { return mColumns.empty() ? 0 : mColumns.front().list->getItemCount(); }

void MultiList2::removeAllItems()
{
    // The index map and the lists must be emptied together, or later conversions would refer to
    // rows that are gone.
    BiIndexBase::removeAllItems();
    for (auto& c : mColumns) c.list->removeAllItems();
    itemSelected = ITEM_NONE;
}

void MultiList2::setIndexSelected(size_t row)
{
    // Comes before the checks, so clearing an already empty selection is allowed even without
    // columns.
    if (row == itemSelected) return;
    MYGUI_ASSERT(!mColumns.empty(), "MultiList2::setIndexSelected");
    MYGUI_ASSERT_RANGE_AND_NONE(row, getItemCount(), "MultiList2::setIndexSelected");
    itemSelected = row;
    // ITEM_NONE is not a row and must not go through the conversion.
    const size_t back = row == ITEM_NONE ? ITEM_NONE : BiIndexBase::convertToBack(row);
    for (auto& c : mColumns)
        if (back == ITEM_NONE) c.list->clearIndexSelected();
        else c.list->setIndexSelected(back);
}

void MultiList2::beginToItemAt(size_t row)
{
    const size_t back = BiIndexBase::convertToBack(row);
    for (auto& c : mColumns) c.list->beginToItemAt(back);
}

// item container

void MultiList2::_addItem(const UString& name)
{
    addColumn(name);
    // addColumn makes the column Fixed with the default width of 0, so it is switched to Auto here
    // to be sized by its header.
    setColumnResizingPolicyAt(mColumns.size() - 1, ResizingPolicy::Auto);
}

Widget* MultiList2::_getItemAt(size_t index) const
{
    MYGUI_ASSERT_RANGE(index, mColumns.size(), "MultiList2::_getItemAt");
    return mColumns[index].item;
}

// child widgets

void MultiList2::onWidgetCreated(Widget* widget)
{
    Base::onWidgetCreated(widget);
    // Only MultiListItem children become columns; other child widgets need no record.
    if (!widget->isType<MultiListItem>()) return;

    // The first column starts without a sort arrow. For later ones the former last column gives up
    // its scroll bar.
    if (mColumns.empty()) sortColumn = ITEM_NONE;
    else mColumns.back().list->setScrollVisible(false);

    Column c;
    c.item = widget;
    c.list = widget->createWidget<ListBox>(skinList, IntCoord(0, 0, widget->getWidth(), widget->getHeight()),
                                           Align::Stretch);
    c.list->eventListChangePosition += newDelegate(this, &MultiList2::OnSelect);
    c.list->eventListMouseItemFocus += newDelegate(this, &MultiList2::OnFocus);
    c.list->eventListChangeScroll += newDelegate(this, &MultiList2::OnScroll);
    c.list->eventListSelectAccept += newDelegate(this, &MultiList2::OnAccept);

    Widget* headerParent = headerPlace ? headerPlace : client;
    c.button = headerParent->createWidget<Button>(skinButton, IntCoord(), Align::Default);
    c.button->eventMouseButtonClick += newDelegate(this, &MultiList2::OnHeader);

    // A column added to a filled table gets as many empty rows as the others have. This runs
    // before push_back, so front() is still an older column.
    if (!mColumns.empty())
        for (size_t i = 0, n = mColumns.front().list->getItemCount(); i < n; ++i) c.list->addItem("", Any::Null);

    mColumns.push_back(c);
    updateColumns();
    showLastScroll();
}

void MultiList2::onWidgetDestroy(Widget* widget)
{
    Base::onWidgetDestroy(widget);
    for (auto it = mColumns.begin(); it != mColumns.end(); ++it)
    {
        if (it->item == widget)
        {
            // If this destruction enters onWidgetDestroy again, the inner call only sets button to
            // null and leaves the vector alone, so the iterator stays valid for the erase.
            if (it->button) WidgetManager::getInstance().destroyWidget(it->button);
            mColumns.erase(it);
            if (mColumns.empty()) itemSelected = ITEM_NONE;
            else sortUp = true;
            // The arrow is dropped whichever column went, since the indices of later columns have
            // shifted.
            sortColumn = ITEM_NONE;
            updateColumns();
            showLastScroll();
            return;
        }
        // A header can go on its own; the column then stays, and the layout and redraw code skip
        // its null button.
        if (it->button == widget)
        {
            it->button = nullptr;
            return;
        }
    }
}

// layout

void MultiList2::updateColumns()
{
    if (!client) return;
    std::vector<vl::ColumnSize> sizes;
    for (auto& c : mColumns)
    {
        vl::ColumnSize s;
        // The cast relies on both enumerations using the same values for the same policies.
        s.sizing = static_cast<vl::ColumnSizing>(c.sizing.getValue());
        s.width = c.width;
        // Button width without its text area, plus the text: a button of 100 with a text region of
        // 90 and a text of 60 needs 70.
        if (c.button) s.autoWidth = c.button->getWidth() - c.button->getTextRegion().width + c.button->getTextSize().width;
        sizes.push_back(s);
    }
    const int clientW = client->getWidth(), clientH = client->getHeight();
    const std::vector<int> widths = vl::ColumnWidths(sizes, clientW, widthSeparator);
    // Without a header place the buttons lie in the client itself, so the lists start below them:
    // with heightButton 20 and a client 200 high they begin at 20 and are 180 high.
    const int top = headerPlace ? 0 : heightButton;
    const int btnH = buttonHeight();

    widthBar = 0;
    for (size_t i = 0; i < mColumns.size(); ++i)
    {
        Column& c = mColumns[i];
        const int w = widths[i];
        c.realWidth = w;
        c.item->setCoord(widthBar, top, w, clientH - top);
        if (c.button)
        {
            c.button->setCoord(widthBar, 0, w, btnH);
            // OnHeader reads this index back as size_t. It is written at every layout because
            // inserting and removing columns changes positions.
            c.button->_setInternalData(i);
        }
        widthBar += w;
        if (i + 1 < mColumns.size() && widthSeparator != 0 && !skinSeparator.empty())
        {
            // Separators are created on first need and reused by index in later layouts.
            if (separators.size() <= i)
                separators.push_back(client->createWidget<Widget>(skinSeparator, IntCoord(), Align::Default));
            separators[i]->setCoord(widthBar, 0, widthSeparator, clientH);
        }
        // The separator width is added after the last column too: widths 100 and 50 with a
        // separator of 2 put the columns at 0 and 102 and end at 154.
        widthBar += widthSeparator;
    }
    redrawButtons();

    if (widgetEmpty)
    {
        // The filler covers the header strip right of the columns. With widthBar 154 and a client
        // 300 wide it starts at 154 and is 146 wide; with no room left it is hidden.
        if (widthBar >= clientW) widgetEmpty->setVisible(false);
        else
        {
            widgetEmpty->setCoord(widthBar, 0, clientW - widthBar, btnH);
            widgetEmpty->setVisible(true);
        }
    }
}

void MultiList2::redrawButtons()
{
    for (size_t i = 0; i < mColumns.size(); ++i)
    {
        Column& c = mColumns[i];
        if (!c.button) continue;
        // With sortColumn at ITEM_NONE no index matches, and every header shows "None".
        c.button->setImageName(i != sortColumn ? "None" : sortUp ? "Up" : "Down");
        c.button->setCaption(c.name);
    }
}

void MultiList2::setSize(const IntSize& size)
{
    // The base class resizes first, since the layout reads the client's size.
    Base::setSize(size);
    if (needsLayout()) updateColumns();
}

void MultiList2::setCoord(const IntCoord& coord)
{
    Base::setCoord(coord);
    if (needsLayout()) updateColumns();
}

// input

void MultiList2::OnHeader(Widget* sender)
{
    const size_t* col = sender->_getInternalData<size_t>(false);
    if (!col) return;
    // The click rule works on a copy of the sort state, and the result is written back. No row
    // moves here; only the arrows are redrawn.
    vl::SortState s{sortColumn, sortUp};
    s.Click(*col);
    sortColumn = s.column;
    sortUp = s.up;
    redrawButtons();
}

void MultiList2::OnSelect(ListBox* sender, size_t pos)
{
    for (auto& c : mColumns)
        if (c.list != sender) c.list->setIndexSelected(pos);
    for (auto& c : mColumns)
        if (pos == ITEM_NONE) c.list->clearIndexSelected();
        else c.list->setIndexSelected(pos);
    // The list reports a back index, but owners expect the shown row. The member is set before the
    // event, so a handler that asks getIndexSelected already gets the new row.
    itemSelected = pos == ITEM_NONE ? ITEM_NONE : BiIndexBase::convertToFace(pos);
    eventListChangePosition(this, itemSelected);
}

void MultiList2::OnFocus(ListBox* sender, size_t pos)
{
    for (auto& c : mColumns)
    {
        if (c.list == sender) continue;
        // Rows may have been removed since the last focus event, so the remembered index is
        // checked against the present count.
        if (lastMouseFocus != ITEM_NONE && lastMouseFocus < c.list->getItemCount())
            c.list->_setItemFocus(lastMouseFocus, false);
        if (pos != ITEM_NONE) c.list->_setItemFocus(pos, true);
    }
    // Stored after the loop, which still needs the previous row to take its highlight away.
    lastMouseFocus = pos;
}

void MultiList2::OnScroll(ListBox* sender, size_t pos)
{
    // The sender is skipped because it already stands at pos.
    for (auto& c : mColumns)
        if (c.list != sender) c.list->setScrollPosition(pos);
}

void MultiList2::OnAccept(ListBox*, size_t pos)
{
    // Converted to the shown row, as in OnSelect.
    eventListSelectAccept(this, BiIndexBase::convertToFace(pos));
}
}  // namespace MyGUI

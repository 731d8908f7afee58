/*
 * Lays out items in lines that wrap once the next item would pass the end of the available extent.
 * Lines run as rows or as columns, depending on the stored orientation. setGeometry places the
 * items through doFlow. heightForWidth runs the same pass without placing anything and returns the
 * extent it used. Spacing is the explicit value if given, else the parent's style metric or the
 * parent layout's spacing; when that gives -1, each item's own style spacing is used. The layout
 * keeps the items it is given and deletes any it still holds when destroyed.
 */
#include "control/flow-layout.h"

#include <QApplication>
#include <QWidget>

#include <algorithm>

// A negative spacing means it is derived later from the parent, and then from each item's style.
FlowLayout::FlowLayout(QWidget* parent, int margin, int hSpacing, int vSpacing)
    : QLayout(parent),
      m_hSpace(hSpacing),
      m_vSpace(vSpacing)
{
    setContentsMargins(margin, margin, margin, margin);
}

FlowLayout::FlowLayout(int margin, int hSpacing, int vSpacing)
    : m_hSpace(hSpacing),
      m_vSpace(vSpacing)
{
    setContentsMargins(margin, margin, margin, margin);
}

FlowLayout::~FlowLayout()
{
    // takeAt returns nullptr once the list is empty, which ends the loop.
    while (QLayoutItem* item = takeAt(0)) {
        delete item;
    }
}

void FlowLayout::addItem(QLayoutItem* item)
{
    itemList.append(item);
}

int FlowLayout::horizontalSpacing() const
{
    // smartSpacing may itself return -1; doFlow then asks styleSpacing for each item.
    return m_hSpace >= 0 ? m_hSpace : smartSpacing(QStyle::PM_LayoutHorizontalSpacing);
}

int FlowLayout::verticalSpacing() const
{
    return m_vSpace >= 0 ? m_vSpace : smartSpacing(QStyle::PM_LayoutVerticalSpacing);
}

int FlowLayout::count() const
{
    return itemList.size();
}

QLayoutItem* FlowLayout::itemAt(int index) const
{
    // QList::value gives nullptr for an index outside the list, which is how callers of itemAt
    // learn they have reached the end.
    return itemList.value(index);
}

QLayoutItem* FlowLayout::takeAt(int index)
{
    // An index outside the list gives nullptr instead of asserting; the destructor's loop relies
    // on this.
    if (index < 0 || index >= itemList.size()) {
        return nullptr;
    }
    return itemList.takeAt(index);
}

Qt::Orientations FlowLayout::expandingDirections() const
{
    // No expanding direction: the layout does not ask for more room than its hints.
    return {};
}

bool FlowLayout::hasHeightForWidth() const
{
    return true;
}

int FlowLayout::heightForWidth(int width) const
{
    // Measures with a zero-height rectangle and testOnly set, so no item moves. It always flows as
    // rows, whatever the orientation.
    return doLayout(QRect(0, 0, width, 0), true);
}

void FlowLayout::setGeometry(const QRect& rect)
{
    QLayout::setGeometry(rect);
    if (orientation == Qt::Horizontal) {
        doLayout(rect, false);
    } else {
        doLayoutVertical(rect, false);
    }
}

QSize FlowLayout::sizeHint() const
{
    // The hint is the minimum: the widest and tallest single item, not the area of all lines.
    return minimumSize();
}

QSize FlowLayout::minimumSize() const
{
    QSize size;
    for (const QLayoutItem* item : itemList) {
        // Width and height are maximised separately: items of 40x10 and 20x30 give 40x30, before
        // margins are added.
        size = size.expandedTo(item->minimumSize());
    }
    const QMargins margins = contentsMargins();
    size += QSize(margins.left() + margins.right(), margins.top() + margins.bottom());
    return size;
}

void FlowLayout::orientationSet(Qt::Orientation orientation)
{
    // Only stored; it takes effect at the next setGeometry.
    this->orientation = orientation;
}

int FlowLayout::styleSpacing(QLayoutItem* item, Qt::Orientation direction) const
{
    // Spacers and nested layouts have no widget of their own: they go by
    // the style of the widget the layout manages.
    const QWidget* widget = item->widget() ? item->widget() : parentWidget();
    const QStyle* style = widget ? widget->style() : QApplication::style();
    // A style that knows no spacing between push buttons answers -1; the
    // items then touch instead of overlapping.
    return std::max(0, style->layoutSpacing(QSizePolicy::PushButton, QSizePolicy::PushButton, direction));
}

int FlowLayout::doLayout(const QRect& rect, bool testOnly) const
{
    return doFlow(rect, testOnly, Qt::Horizontal);
}

int FlowLayout::doLayoutVertical(const QRect& rect, bool testOnly) const
{
    return doFlow(rect, testOnly, Qt::Vertical);
}

// Returns the extent used across the flow, measured from the origin of rect. Example, as rows with
// width 100, no margins and spacing 10, for three items 40 wide: the first goes at 0 and the
// second at 50. The third would end at 140, which is past 100, so it starts a new line.
int FlowLayout::doFlow(const QRect& rect, bool testOnly, Qt::Orientation flow) const
{
    // Rows and columns are laid out alike: items go along the flow and a
    // new line starts across it. Positions here are (along, across).
    const bool rows = flow == Qt::Horizontal;
    auto along = [rows](int x, int y) { return rows ? x : y; };
    auto across = [rows](int x, int y) { return rows ? y : x; };

    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    getContentsMargins(&left, &top, &right, &bottom);
    const QRect effectiveRect = rect.adjusted(+left, +top, -right, -bottom);
    const int lineStart = along(effectiveRect.x(), effectiveRect.y());
    // The far edge is x + width (one past QRect::right()), so an item may end exactly on it.
    const int lineEnd = along(effectiveRect.x() + effectiveRect.width(), effectiveRect.y() + effectiveRect.height());
    int a = lineStart;
    int b = across(effectiveRect.x(), effectiveRect.y());
    int lineExtent = 0;

    for (QLayoutItem* item : itemList) {
        int spaceX = horizontalSpacing();
        if (spaceX == -1) {
            spaceX = styleSpacing(item, Qt::Horizontal);
        }
        int spaceY = verticalSpacing();
        if (spaceY == -1) {
            spaceY = styleSpacing(item, Qt::Vertical);
        }
        const int gapAlong = along(spaceX, spaceY);
        const QSize hint = item->sizeHint();
        const int length = along(hint.width(), hint.height());

        // next includes the gap after the item; the test below subtracts it, so a trailing gap
        // never forces a wrap.
        int next = a + length + gapAlong;
        // A line never starts empty: an item too long for it stays.
        if (next - gapAlong > lineEnd && lineExtent > 0) {
            a = lineStart;
            // The new line starts past the thickest item of the line before, plus the spacing
            // across.
            b = b + lineExtent + across(spaceX, spaceY);
            next = a + length + gapAlong;
            lineExtent = 0;
        }
        if (!testOnly) {
            // Positions are kept as (along, across) and are swapped back to (x, y) for columns.
            item->setGeometry(QRect(rows ? QPoint(a, b) : QPoint(b, a), hint));
        }
        a = next;
        lineExtent = std::max(lineExtent, across(hint.width(), hint.height()));
    }
    return b + lineExtent - across(rect.x(), rect.y()) + across(bottom, right);
}

// Returns the style metric for a widget parent and the spacing for a layout parent. With no
// parent, or a parent that is neither, it returns -1.
int FlowLayout::smartSpacing(QStyle::PixelMetric pm) const
{
    QObject* parent = this->parent();
    if (!parent) {
        return -1;
    }
    if (parent->isWidgetType()) {
        auto* pw = static_cast<QWidget*>(parent);
        return pw->style()->pixelMetric(pm, nullptr, pw);
    }
    const auto* layout = qobject_cast<const QLayout*>(parent);
    return layout ? layout->spacing() : -1;
}

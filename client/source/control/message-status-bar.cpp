/*
 * A QStatusBar that wraps a long message over several lines instead of cutting it off. Whenever
 * the message changes, and whenever the width changes, fit sets the minimum height to the wrapped
 * text height plus 4, or to 0 when the message fits on one line. paintEvent draws the panel and
 * the wrapped text itself only when more than one line is needed; otherwise QStatusBar paints as
 * usual. The text width runs from the left margin to the right margin or to the first visible
 * child widget, whichever is further left; the size grip is ignored.
 */
#include "control/message-status-bar.h"

#include <QPainter>
#include <QResizeEvent>
#include <QSizeGrip>
#include <QStyleOption>
#include <QTextLayout>

#include <cmath>

namespace {

// QStatusBar's own margins around its message.
constexpr int MarginLeft = 6;
constexpr int MarginRight = 12;

}  // namespace

MessageStatusBar::MessageStatusBar(QWidget* pParent)
    : QStatusBar(pParent)
{
    connect(this, &QStatusBar::messageChanged, this, [this] { fit(); });
}

QRect MessageStatusBar::messageRect() const
{
    // Example: width 400 with a visible child at x 300 gives right = 298, so the text rect is 292
    // wide.
    int right = width() - MarginRight;
    // While a message stands only the permanent widgets are shown.
    for (const QWidget* pChild : findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (pChild->isVisible() && !pChild->isWindow() && !qobject_cast<const QSizeGrip*>(pChild)) {
            right = qMin(right, pChild->x() - 2);
        }
    }
    return QRect(MarginLeft, 0, qMax(0, right - MarginLeft), height());
}

qreal MessageStatusBar::layOut(QTextLayout& layout, int width) const
{
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.setFont(font());
    qreal height = 0;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        // At least 1 so that a zero width still lays out lines.
        line.setLineWidth(qMax(1, width));
        line.setPosition(QPointF(0, height));
        height += line.height();
    }
    layout.endLayout();
    return height;
}

int MessageStatusBar::messageLineCount() const
{
    if (currentMessage().isEmpty()) {
        return 0;
    }
    QTextLayout layout(currentMessage());
    layOut(layout, messageRect().width());
    return layout.lineCount();
}

void MessageStatusBar::fit()
{
    int least = 0;
    if (messageLineCount() > 1) {
        QTextLayout layout(currentMessage());
        // Rounded up plus 4, so the last line is not cut.
        least = int(std::ceil(layOut(layout, messageRect().width()))) + 4;
    }
    if (minimumHeight() != least) {
        setMinimumHeight(least);
    }
}

void MessageStatusBar::resizeEvent(QResizeEvent* pEvent)
{
    QStatusBar::resizeEvent(pEvent);
    // Only width changes re-wrap; a change of height alone, such as the one setMinimumHeight
    // causes, does not call fit again.
    if (pEvent->size().width() != pEvent->oldSize().width()) {
        fit();
    }
}

void MessageStatusBar::paintEvent(QPaintEvent* pEvent)
{
    if (messageLineCount() <= 1) {
        QStatusBar::paintEvent(pEvent);
        return;
    }
    QPainter painter(this);
    QStyleOption option;
    option.initFrom(this);
    style()->drawPrimitive(QStyle::PE_PanelStatusBar, &option, &painter, this);
    const QRect rect = messageRect();
    QTextLayout layout(currentMessage());
    const qreal height = layOut(layout, rect.width());
    painter.setPen(palette().windowText().color());
    // Centred vertically in the bar.
    layout.draw(&painter, QPointF(rect.left(), rect.top() + (rect.height() - height) / 2));
}

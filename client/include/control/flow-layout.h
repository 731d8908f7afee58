#pragma once

#include <QLayout>
#include <QList>
#include <QRect>
#include <QStyle>

// A layout that places its items in rows which wrap at the right edge or,
// in vertical orientation, in columns which wrap at the bottom edge.
class FlowLayout : public QLayout {
public:
    // A negative spacing takes the gap from the parent (its style, or the
    // spacing of a parent layout).
    explicit FlowLayout(QWidget* parent, int margin = -1, int hSpacing = -1, int vSpacing = -1);
    explicit FlowLayout(int margin = -1, int hSpacing = -1, int vSpacing = -1);
    ~FlowLayout() override;

    void addItem(QLayoutItem* item) override;
    int horizontalSpacing() const;
    int verticalSpacing() const;
    Qt::Orientations expandingDirections() const override;
    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;
    int count() const override;
    QLayoutItem* itemAt(int index) const override;
    QSize minimumSize() const override;
    void setGeometry(const QRect& rect) override;
    QSize sizeHint() const override;
    QLayoutItem* takeAt(int index) override;

    // Takes effect at the next geometry change.
    void orientationSet(Qt::Orientation orientation);

private:
    // Both return the extent the items need across the flow: the height of
    // the rows, or the width of the columns.
    int doLayout(const QRect& rect, bool testOnly) const;
    int doLayoutVertical(const QRect& rect, bool testOnly) const;
    int doFlow(const QRect& rect, bool testOnly, Qt::Orientation flow) const;
    int smartSpacing(QStyle::PixelMetric pm) const;
    // The gap before `item` in `direction` when the spacing is to come from
    // the item's style.
    int styleSpacing(QLayoutItem* item, Qt::Orientation direction) const;

    QList<QLayoutItem*> itemList;
    int m_hSpace;
    int m_vSpace;
    Qt::Orientation orientation = Qt::Horizontal;
};

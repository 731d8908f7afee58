#pragma once

#include <QGraphicsView>
#include <QImage>
#include <QPointF>

class QGraphicsPixmapItem;

// The super-impose page's preview: a scene the size of the output image
// (1920 × 1080) in which the loaded picture lies at the overlay offset. The
// whole scene is always fitted into the view, whatever its aspect ratio.
class ImageLabel : public QGraphicsView {
    Q_OBJECT

public:
    explicit ImageLabel(QWidget* pParent = nullptr);

    // Shows `image` (kept) at the current offset.
    void setImage(const QImage& image);
    // Moves the picture's top-left corner to (x, y), each kept inside the
    // scene: below 0 gives 0, at or past the size gives size - 1.
    void setOffset(int x, int y);

    const QImage& shownImage() const { return image; }
    // Where the picture lies in the scene.
    QPointF imagePosition() const;

protected:
    void resizeEvent(QResizeEvent* pEvent) override;

private:
    int width = 1920;
    int height = 1080;
    int offsetX = 0;
    int offsetY = 0;
    QImage image;
    QGraphicsPixmapItem* pGraphicsPixmapItem = nullptr;
};

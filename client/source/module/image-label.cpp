/*
 * Shows one image as a pixmap in a fixed-size scene, stretched to fill the view without scroll
 * bars. setOffset moves the pixmap within the scene, and imagePosition reports where it sits.
 */
#include "module/image-label.h"

#include <QGraphicsPixmapItem>
#include <QGraphicsScene>
#include <QPixmap>

#include <algorithm>

ImageLabel::ImageLabel(QWidget* pParent)
    : QGraphicsView(pParent)
{
    auto* pScene = new QGraphicsScene(0, 0, width, height, this);
    pGraphicsPixmapItem = pScene->addPixmap(QPixmap::fromImage(image));
    setScene(pScene);
    setBackgroundRole(QPalette::Dark);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

void ImageLabel::setImage(const QImage& shown)
{
    image = shown;
    pGraphicsPixmapItem->setPixmap(QPixmap::fromImage(image));
    viewport()->update();
}

void ImageLabel::setOffset(int x, int y)
{
    // The pixmap's corner is kept inside the scene: with a width of 640, x = 700 gives 639 and x =
    // -5 gives 0.
    offsetX = std::clamp(x, 0, width - 1);
    offsetY = std::clamp(y, 0, height - 1);
    pGraphicsPixmapItem->setPos(offsetX, offsetY);
}

QPointF ImageLabel::imagePosition() const
{
    return pGraphicsPixmapItem->pos();
}

void ImageLabel::resizeEvent(QResizeEvent* pEvent)
{
    // IgnoreAspectRatio stretches the whole scene to the new view size on every resize.
    fitInView(sceneRect(), Qt::IgnoreAspectRatio);
    QGraphicsView::resizeEvent(pEvent);
}

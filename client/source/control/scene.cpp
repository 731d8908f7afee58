/*
 * Shows a 5 by 5 grid of labels, one per zone. Each label is filled with a grey whose level is the
 * zone's byte value and shows that value as text. One setValues colours every text dark green; the
 * one given an object region uses dark red where the region byte is zero. The int overload
 * rewrites only the text and keeps the colours.
 */
#include "control/scene.h"

#include <QGridLayout>
#include <QLabel>
#include <QPalette>

namespace {

void setColors(QLabel* label, const QColor& background, const QColor& text)
{
    QPalette palette = label->palette();
    palette.setColor(label->backgroundRole(), background);
    palette.setColor(label->foregroundRole(), text);
    label->setPalette(palette);
}

}  // namespace

Scene::Scene(QWidget* parent)
    : QWidget(parent)
{
    auto* layout = new QGridLayout(this);
    for (int i = 0; i < 25; ++i) {
        auto* label = new QLabel(QString());
        // Zones run row by row, so zone 7 sits in row 1, column 2.
        layout->addWidget(label, i / 5, i % 5);
        pLabel[i] = label;
        setColors(label, Qt::white, Qt::darkGreen);
        label->setAutoFillBackground(true);
        label->setFrameShape(QFrame::StyledPanel);
    }
}

void Scene::showZone(int i, uint8_t value, const QColor& textColor)
{
    pLabel[i]->setText(QString::number(value));
    // A value of 0 gives a black cell and 255 a white one.
    setColors(pLabel[i], QColor(value, value, value), textColor);
}

void Scene::setValues(const uint8_t (&SceneValues)[25])
{
    for (int i = 0; i < 25; ++i) {
        showZone(i, SceneValues[i], Qt::darkGreen);
    }
}

void Scene::setValues(const uint8_t (&SceneValues)[25], const uint8_t (&ObjectRegion)[25])
{
    for (int i = 0; i < 25; ++i) {
        showZone(i, SceneValues[i], ObjectRegion[i] != 0 ? Qt::darkGreen : Qt::darkRed);
    }
}

void Scene::setValues(int* values)
{
    if (values == nullptr) {
        return;
    }
    for (int i = 0; i < 25; ++i) {
        pLabel[i]->setText(QString::number(values[i]));
    }
}

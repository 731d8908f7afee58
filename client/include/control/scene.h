#pragma once

#include <QWidget>

#include <cstdint>

class QLabel;

// The 5 x 5 grid of auto-exposure zones: each zone shows its luminance
// (0..255) on a grey of that level. Zone i sits in row i / 5, column i % 5.
class Scene : public QWidget {
    Q_OBJECT

public:
    explicit Scene(QWidget* parent = nullptr);

    // The zone luminances, text dark green.
    void setValues(const uint8_t (&SceneValues)[25]);
    // The same; the text is dark green in the object region (flag not 0) and
    // dark red outside it.
    void setValues(const uint8_t (&SceneValues)[25], const uint8_t (&ObjectRegion)[25]);
    // Only the 25 texts; the colours stay. A null pointer changes nothing.
    void setValues(int* values);

private:
    void showZone(int i, uint8_t value, const QColor& textColor);

    QLabel* pLabel[25];
};

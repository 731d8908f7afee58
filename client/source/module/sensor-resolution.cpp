/*
 * Formats a sensor resolution as WxH text and shows it as the only item of a combo box, with
 * signals blocked. It also reads the current item back. An empty box or data that cannot be
 * converted returns false and leaves the output untouched.
 */
#include "module/sensor-resolution.h"

#include <QComboBox>
#include <QSignalBlocker>
#include <QVariant>

QString resolutionText(const rest::Sensor::Config::Resolution& resolution)
{
    return QString("%1x%2").arg(resolution.width).arg(resolution.height);
}

void resolutionShow(QComboBox* pBox, const rest::Sensor::Config::Resolution& resolution)
{
    const QSignalBlocker blocker(pBox);
    pBox->clear();
    pBox->addItem(resolutionText(resolution), QVariant::fromValue(resolution));
    pBox->setCurrentIndex(0);
}

bool resolutionCurrent(const QComboBox* pBox, rest::Sensor::Config::Resolution& resolution)
{
    const QVariant data = pBox->currentData();
    if (pBox->currentIndex() < 0 || !data.canConvert<rest::Sensor::Config::Resolution>()) {
        return false;
    }
    resolution = data.value<rest::Sensor::Config::Resolution>();
    return true;
}

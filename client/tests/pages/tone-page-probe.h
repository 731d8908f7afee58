#pragma once

#include "board-window.h"
#include "page-controls.h"

#include "base64.h"

#include <QImage>
#include <QString>
#include <QVector>

#include <json/value.h>

#include <string>
#include <vector>

class QAbstractButton;
class QWidget;
class SliderSpinWidget;

namespace lumidesk::test {

// The slider row labelled `text` (the kit's sliderRow).
inline SliderSpinWidget* rowOf(QWidget& page, const QString& text)
{
    return sliderRow(page, text);
}

// The tool tip of the status bar's LED ("AE ON").
QString ledTip(BoardWindow& board);

// The one request of `requests`, checked to be `function` with command
// `id`; a null document (and a failure) when there is not exactly one.
Json::Value onlyRequest(const std::vector<Json::Value>& requests, const std::string& function, int id);

// A successful reply whose record under `key` has the wrong size.
Json::Value wrongSizeReply(const std::string& key);

}  // namespace lumidesk::test

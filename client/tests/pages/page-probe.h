#pragma once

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

// Finding a page's controls as a user finds them: by the text beside them.

// The slider row labelled `text`; fails the test when there is none.
SliderSpinWidget* rowOf(QWidget& page, const QString& text);
// The check box, radio or push button showing `text`, or the check box in
// the grid cell beside a label showing `text`.
QAbstractButton* buttonOf(QWidget& page, const QString& text);

class BoardWindow;

// The main window at its minimum size, rendered (kept as <name>.png when
// LUMIDESK_SHOTS names a folder).
QImage shootSmallest(BoardWindow& board, const QString& name);

// The tool tip of the status bar's LED ("AE ON").
QString ledTip(BoardWindow& board);

// The record a request carries under `key` (Base64 of its bytes).
template <typename Record>
Record recordOf(const Json::Value& jRequest, const char* key = "config")
{
    Record record{};
    t_common::Base64::decode(jRequest[key].asString(), record);
    return record;
}

// The requests whose "function" is `function`.
std::vector<Json::Value> requestsOf(const std::vector<Json::Value>& requests, const std::string& function);

// The one request of `requests`, checked to be `function` with command
// `id`; a null document (and a failure) when there is not exactly one.
Json::Value onlyRequest(const std::vector<Json::Value>& requests, const std::string& function, int id);

// A successful reply whose record under `key` has the wrong size.
Json::Value wrongSizeReply(const std::string& key);

// Whether any request is a Set, Reset or other write (anything but a Get).
bool anyWrite(const std::vector<Json::Value>& requests);

}  // namespace lumidesk::test

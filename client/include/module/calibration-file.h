#pragma once

#include <QDomDocument>
#include <QString>
#include <QStringList>
#include <QVector>

#include <string>

// The board's calibration file as the "Calibration Data" page reads it from
// its local copy. The file is held to the limits of what lumidesk accepts
// from a board (t_common::BoardLimits) before anything parses it whole:
// its size before it is read; then, in one streaming pass over the text,
// its nesting depth, its elements, attributes and nodes, and its size with
// the entities it declares expanded. Only a text that passed is given to
// the document parser, which recurses with the nesting and keeps every
// node.
class CalibrationFile {
public:
    // Reads the local copy at `path`; `name`, the board's name for the
    // file, goes into messages. A file beyond a limit raises
    // t_common::BoardLimits::Exceeded with a message that names the limit.
    // A file that cannot be read, does not decode, or is not well-formed XML
    // gives a null document.
    static CalibrationFile read(const QString& path, const std::string& name);

    QDomDocument document;
    // The attribute names of each element in the order of the text, by the
    // element's place in document order (the document keeps attributes
    // unordered).
    QVector<QStringList> attributeOrder;
};

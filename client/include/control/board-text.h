#pragma once

#include <QString>

#include <cstddef>

// Texts of the board as the window shows them: t_common::ShownText for
// QString. A text far longer than the limit costs no more than the limit.
class BoardText {
public:
    // One line, control and bidirectional characters written out, cut at
    // `maxBytes` (UTF-8) with "…".
    static QString line(const QString& text, size_t maxBytes);
    // The same, keeping line breaks and tabs.
    static QString lines(const QString& text, size_t maxBytes);
    // A cell of a table or tree: cut at t_common::BoardLimits::cellTextBytes
    // with "…", nothing written out (the whole text is kept elsewhere).
    static QString cell(const QString& text);
};

#pragma once

#include <QString>

class QStatusBar;

// The status bar's message. Messages carry texts of the board (its error
// messages, file names), so each is shown on one line (a space where a line
// ended) with other control and bidirectional characters written out and
// cut at
// t_common::BoardLimits::statusTextBytes (t_common::ShownText::line): a
// megabyte from the board costs no more than a line, and no text can show
// "evil" as "live".
class StatusMessage {
public:
    // `text` as the status bar shows it.
    static QString shown(const QString& text);
    // Shows shown(`text`) for `timeout` ms (0: until the next message).
    static void show(QStatusBar* pStatusBar, const QString& text, int timeout = 0);
};

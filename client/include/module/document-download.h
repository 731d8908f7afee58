#pragma once

#include <QString>

#include <string>

namespace t_transfer {
class ClientHolder;
}

// The download of a board file that a page reads whole and shows (the 3A
// document, the calibration file) into the page's private folder. The
// transfer refuses a file beyond t_common::BoardLimits::documentBytes and
// stops a download that takes longer than `timeMaxMs`; either refusal is
// raised as t_common::BoardLimits::Exceeded with the page's own message,
// "<page>: <what> exceeds 16 MiB, ..." or "<page>: the download of <what>
// exceeds 10 s, ...", each followed by `consequence`. The request goes out
// within the one call: nothing else runs on the window meanwhile.
class DocumentDownload {
public:
    // Fetches the board file `path` into `folder`; `what` names it in a
    // message ("3aconfig.json from the board").
    static void fetch(t_transfer::ClientHolder& clientHolder, const std::string& path, const QString& folder,
                      const QString& page, const QString& what, const QString& consequence);

    // The longest one download may take, in ms:
    // t_common::BoardLimits::documentMs, unless a test makes it small.
    static long timeMaxMs;
};

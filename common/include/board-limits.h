#pragma once

#include "workbase-export.h"

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>

namespace t_common {

// What lumidesk accepts from a board, in one place.
//
// A healthy board stays far below every limit here (each limit names what
// a healthy board sends); the limits are there for a faulty or hostile
// board, which must neither exhaust the program's memory nor hold its
// window for minutes. Whatever exceeds a limit is refused as a whole, with
// a message that names the limit (refusal()), and nothing is written: the
// page keeps what it showed before.
struct WORKBASE_API BoardLimits {
    // The body of one reply to a request. The largest healthy replies are
    // register lists of a few thousand registers, about 1 MB.
    static constexpr size_t replyBytes = size_t(32) << 20;
    // The values of one reply (every number, text, true, false, null, array
    // and object; not the keys), counted before the reply is parsed. A
    // reply within the byte limit that is nothing but tiny values ("[0,0,
    // ...]", 16 million of them) would take the parser seconds and
    // gigabytes. The largest healthy replies are register lists of a few
    // thousand registers of 7 values each; a list of as many registers as
    // the register limit below allows (100,000 of 7 values, 700,000) passes.
    static constexpr size_t replyValues = 1000000;
    // The JSON documents of one reply to a callback request (the capture):
    // each is handed on, checked and logged on its own (healthy: one). Each
    // costs the window a line in the Transfer console: a reply of 100,000
    // small documents (2.6 MB, 300,000 values) held it for 15 s.
    static constexpr size_t replyDocuments = 1000;

    // A board file that a page reads whole and shows: the 3A document and
    // the calibration file (healthy: tens to a few hundred KB).
    static constexpr size_t documentBytes = size_t(16) << 20;
    // The download of such a document, from its request to its last byte,
    // in ms (healthy: a few hundred KB, well under a second; the 16 MiB of
    // the size limit in under 2 s at 100 Mbit/s). Beyond it the download
    // stops: a board that sends just above the low-speed limit below would
    // hold the window a minute for 64 KB, and hours for 16 MiB.
    static constexpr long documentMs = 10000;
    // The values of the 3A document (every number, text, true, false, null,
    // array and object; not the keys), counted before it is parsed, as the
    // values of a reply are (healthy: a few tens of thousands). Within the
    // byte limit a document of nothing but zeros holds 8 million, which
    // took 4 to 9 s and 270 MB to read; an object of 700,000 keys 2 to 6 s.
    static constexpr size_t documentValues = 200000;
    // Levels of nesting in such a document, counted before a recursive
    // parser or tree fill sees it (healthy: fewer than 10).
    static constexpr int nestingDepth = 256;
    // Elements of the calibration file, each an item of the page's tree
    // (healthy: a few thousand).
    static constexpr int documentElements = 200000;
    // Attributes of one element of the calibration file (healthy: fewer
    // than 10), counted before the XML reader sees the text: the reader
    // checks an element's attributes against each other, so its time grows
    // with the square of their number (20,000 take 1.4 s).
    static constexpr int elementAttributes = 256;
    // Attributes of the whole calibration file (healthy: a few tens of
    // thousands at most); each costs the parsed document about 500 bytes.
    static constexpr int documentAttributes = 200000;
    // Nodes of the calibration file: elements, attributes, texts,
    // comments, processing instructions (healthy: a few tens of thousands).
    // Each costs the parsed document 200 bytes or more, so a file of 16 MiB
    // that is nothing but empty comments would take over 500 MB.
    static constexpr int documentNodes = 1000000;
    // The text of one element shown at once in the Calibration Data page's
    // text box (healthy: a table of a few KiB). An unbroken line costs the
    // box's layout time with the square of its length: 64 KiB take 0.5 s,
    // 1 MiB two minutes. What is longer is cut and ends in "…".
    static constexpr size_t elementTextBytes = size_t(64) << 10;

    // Entries of a list that becomes a menu: the ISP modules, the board's
    // calibration files (healthy: fewer than 100).
    static constexpr int menuEntries = 1000;
    // Registers of one ISP module (healthy: a few thousand).
    static constexpr int registerEntries = 100000;
    // A register dump of the board's modules, written whole or not at all
    // (healthy: a few MB, tens of modules of a few hundred registers; 1,000
    // modules of 300 registers, 60 MB, pass). A dump that would grow
    // beyond it stops and writes nothing.
    static constexpr size_t dumpBytes = size_t(128) << 20;

    // A picture, checked before it is decoded: each side, the pixels in
    // all (8192 x 8192) and the memory the decoder may take. An 8K sensor
    // (7680 x 4320) passes.
    static constexpr int pictureSide = 16384;
    static constexpr int64_t picturePixels = int64_t(8192) * 8192;
    static constexpr int pictureMegabytes = 512;

    // Text from the board shown at once: a status bar message, and one
    // exchange in the Transfer console. What is longer is cut and ends in
    // "…".
    static constexpr size_t statusTextBytes = 1024;
    static constexpr size_t consoleTextBytes = 16384;
    // Text in one cell of a table or tree (a key or a text of the 3A
    // document, a register's name or description, a text of the
    // calibration file): what is longer is shown cut, ending in "…", and
    // the document or list keeps it whole (healthy: names and modes of a
    // few dozen bytes). A cell of 256 characters is some 2,700 pixels wide
    // already; the cell's editor or the page's text box shows the whole.
    static constexpr size_t cellTextBytes = 256;

    // A file transfer that moves fewer bytes per second than this, for this
    // many seconds on end, has stalled: the board is too slow.
    static constexpr long lowSpeedBytesPerSecond = 1024;
    static constexpr long lowSpeedSeconds = 30;

    // `bytes` for a message: "16 MiB", "512 KiB", "100 bytes".
    static std::string bytesText(size_t bytes);
    // `ms` for a message: "10 s", "250 ms".
    static std::string millisecondsText(long ms);
    // The message for what exceeds a limit: "<what> exceeds <limit>, the
    // most that lumidesk accepts from a board; <consequence>", for example
    // refusal("3aconfig.json from the board (20 MiB)", "16 MiB",
    // "nothing was loaded").
    static std::string refusal(const std::string& what, const std::string& limit, const std::string& consequence);

    // What is raised when something from the board exceeds a limit, with a
    // refusal() text: the caller can tell it from a failed exchange and
    // keep what it showed.
    class WORKBASE_API Exceeded : public std::runtime_error {
    public:
        using std::runtime_error::runtime_error;
    };
    // An Exceeded for a transfer that took longer than it may.
    class WORKBASE_API TimeExceeded : public Exceeded {
    public:
        using Exceeded::Exceeded;
    };
};

}  // namespace t_common

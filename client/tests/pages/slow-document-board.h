#pragma once

// A board that sends the documents a page reads whole (the 3A document,
// the calibration file) far too slowly, for the pages' time bound on such
// a download, made small for the test (DocumentTimeMax).

#include "board-window.h"
#include "http-test-server.h"

#include "main-window.h"

#include <string>
#include <utility>
#include <vector>

namespace lumidesk::test {

// The window of `board` switched to a board that answers every request
// with `reply` and every download with `document`, sent 200 bytes every
// 100 ms: fast enough for the transfer's low-speed guard, and 10 s for
// 20 KB, far beyond a small time bound on any machine.
class SlowDocumentBoard {
public:
    SlowDocumentBoard(BoardWindow& board, const std::string& document, const std::string& reply = "{}")
    {
        server.handlerSet([document, reply](const HttpRecord& request) {
            if (request.method != "GET") {
                return HttpReply::json(reply);
            }
            std::vector<std::pair<int, std::string>> pieces;
            for (size_t at = 0; at < document.size(); at += 200) {
                pieces.emplace_back(100, document.substr(at, 200));
            }
            return HttpReply::inPieces(pieces);
        });
        Json::Value jConfig = server.configuration();
        board.window().clientHolderSet(jConfig);
    }

    HttpTestServer server;
};

}  // namespace lumidesk::test

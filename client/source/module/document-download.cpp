/*
 * Downloads one document from the board through the transfer client, within a size cap and a time
 * cap, and turns a limit error into one that names the page, the item and the consequence. fetch
 * builds a JSON query and hands it to fileDownload. timeMaxMs is a static read on each call, so
 * changing it changes the time cap of every later download.
 */
#include "module/document-download.h"

#include "board-limits.h"
#include "transfer-client.h"

#include <json/value.h>

using t_common::BoardLimits;

long DocumentDownload::timeMaxMs = BoardLimits::documentMs;

void DocumentDownload::fetch(t_transfer::ClientHolder& clientHolder, const std::string& path, const QString& folder,
                             const QString& page, const QString& what, const QString& consequence)
{
    Json::Value jQuery;
    jQuery["path"] = path;
    jQuery["path.local"] = folder.toStdString();
    jQuery["size.max"] = Json::UInt64(BoardLimits::documentBytes);
    jQuery["time.max"] = Json::Int64(timeMaxMs);
    try {
        clientHolder.fileDownload(jQuery);
    } catch (const BoardLimits::TimeExceeded&) {
        throw BoardLimits::TimeExceeded(BoardLimits::refusal((page + ": the download of " + what).toStdString(),
                                                             BoardLimits::millisecondsText(timeMaxMs),
                                                             consequence.toStdString()));
    } catch (const BoardLimits::Exceeded&) {
        throw BoardLimits::Exceeded(BoardLimits::refusal((page + ": " + what).toStdString(),
                                                         BoardLimits::bytesText(BoardLimits::documentBytes),
                                                         consequence.toStdString()));
    }
}

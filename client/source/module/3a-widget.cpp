#include "module/3a-widget.h"

#include "board-limits.h"
#include "control/json-view.h"
#include "module/document-download.h"
#include "json-reader.h"
#include "json-value-counter.h"
#include "json-writer.h"
#include "transfer-client.h"

#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QPushButton>
#include <QSaveFile>
#include <QTimer>

#include <json/value.h>

#include <sstream>
#include <stdexcept>
#include <string_view>

namespace {

using t_common::BoardLimits;

std::runtime_error failure(const QString& text)
{
    return std::runtime_error(text.toStdString());
}

}  // namespace

_3AWidget::_3AWidget(QWidget* pParent)
    : AbstractWidget(pParent, "3A Config")
{
}

void _3AWidget::controlsBuild()
{
    AbstractWidget::controlsBuild();
    pPushButtonLoad = new QPushButton(tr("Load"));
    pPushButtonSave = new QPushButton(tr("Save"));
    pPushButtonSave->setEnabled(false);
    pJsonView = new JsonView();
    pJsonView->binding(&jRoot, true);
    pGridLayoutScrollArea->addWidget(pPushButtonLoad, 0, 0);
    pGridLayoutScrollArea->addWidget(pPushButtonSave, 0, 1);
    pGridLayoutScrollArea->addWidget(pJsonView, 1, 0, 1, 2);

    connect(pPushButtonLoad, &QPushButton::clicked, this, [this] { updateStatus(); });
    connect(pPushButtonSave, &QPushButton::clicked, this, [this] { configSet(); });
    // The key and value columns fit what an opened branch shows. They are
    // fitted once the view has laid out: a branch opened whole ("*",
    // expandAll) reports each row while the view still lays them out, and
    // measuring the columns then lays the view out again under its own feet.
    auto* pTimerFit = new QTimer(this);
    pTimerFit->setSingleShot(true);
    pTimerFit->setInterval(0);
    connect(pTimerFit, &QTimer::timeout, this, [this] {
        pJsonView->resizeColumnToContents(0);
        pJsonView->resizeColumnToContents(1);
    });
    connect(pJsonView, &JsonView::expanded, pTimerFit, qOverload<>(&QTimer::start));
}

_3AWidget::~_3AWidget() = default;

void _3AWidget::updateStatus()
{
    guarded([this] { load(); })();
}

void _3AWidget::configSet()
{
    guarded([this] { save(); })();
}

void _3AWidget::load()
{
    // Until this load has succeeded there is nothing that may be saved.
    pPushButtonSave->setEnabled(false);
    pJsonView->binding(&jRoot, true);

    const QString local = localFolder.file(QString::fromStdString(remotePath));
    if (QFile::exists(local) && !QFile::remove(local)) {
        throw failure(tr("3A Config: the old local copy %1 cannot be removed").arg(local));
    }
    const QString fromBoard = tr("%1 from the board").arg(QString::fromStdString(remotePath));
    const QString nothingLoaded = tr("nothing was loaded");
    // The failure of `what` the board sent, refused for going beyond `limit`.
    const auto refused = [this, &nothingLoaded](const QString& what, const std::string& limit) {
        return failure(
            QString::fromStdString(BoardLimits::refusal(what.toStdString(), limit, nothingLoaded.toStdString())));
    };
    // A document larger than the limit is not even read: the transfer stops
    // it early where it can, and what arrived is looked at by its size. A
    // download that takes too long is stopped too.
    DocumentDownload::fetch(clientHolder(), remotePath, localFolder.path(), tr("3A Config"), fromBoard, nothingLoaded);
    QFile file(local);
    if (!file.open(QIODevice::ReadOnly)) {
        throw failure(tr("3A Config: %1 was not downloaded from the board").arg(QString::fromStdString(remotePath)));
    }
    if (file.size() > qint64(BoardLimits::documentBytes)) {
        const qint64 size = file.size();
        file.close();
        QFile::remove(local);
        throw refused(
            tr("3A Config: %1 (%2)").arg(fromBoard, QString::fromStdString(BoardLimits::bytesText(size_t(size)))),
            BoardLimits::bytesText(BoardLimits::documentBytes));
    }

    t_json::Value document;
    t_json::Reader reader;
    // Nesting beyond the limit is never read: the reader stops at it. A
    // damaged document is refused whatever its damage, so the reader stops
    // at its first error too rather than read on through a text that may be
    // nothing but errors.
    // Values beyond the limit are not read either: the text is counted
    // before it is parsed, and the reader stops at the limit (it also reads
    // a separator where a value belongs as a null value, which the count
    // does not see).
    reader.depthMaxSet(size_t(BoardLimits::nestingDepth)).valuesMaxSet(BoardLimits::documentValues).strictSet(true);
    const auto tooManyValues = [&] {
        return refused(tr("3A Config: %1").arg(fromBoard),
                       tr("%1 values").arg(BoardLimits::documentValues).toStdString());
    };
    {
        const QByteArray text = file.readAll();
        if (file.error() != QFileDevice::NoError) {
            throw failure(tr("3A Config: %1 cannot be read: %2").arg(local, file.errorString()));
        }
        file.close();
        if (t_common::JsonValueCounter::count(std::string_view(text.constData(), size_t(text.size())),
                                              BoardLimits::documentValues) > BoardLimits::documentValues) {
            throw tooManyValues();
        }
        try {
            reader.parse(text.constData(), text.constData() + text.size(), document);
        } catch (const std::exception& e) {
            if (reader.valuesExceeded()) {
                throw tooManyValues();
            }
            if (!reader.depthExceeded()) {
                throw failure(tr("3A Config: %1 from the board is not a JSON document (%2); nothing was loaded")
                                  .arg(QString::fromStdString(remotePath), QString::fromUtf8(e.what())));
            }
        }
    }
    if (reader.depthExceeded()) {
        throw refused(tr("3A Config: the nesting of %1").arg(fromBoard),
                      tr("%1 levels").arg(BoardLimits::nestingDepth).toStdString());
    }
    if (reader.errors() > 0) {
        throw failure(tr("3A Config: %1 from the board is damaged (%2 places could not be read); nothing was "
                         "loaded, and Save stays off so the board's file is not overwritten with a shortened copy")
                          .arg(QString::fromStdString(remotePath))
                          .arg(reader.errors()));
    }

    // A number beyond what the document model holds is read as the nearest
    // it does: saved back, the board would get a number nobody changed.
    if (reader.numbersChanged() > 0) {
        throw failure(tr("3A Config: %1 from the board is refused: it holds the number %2, which lumidesk cannot "
                         "keep as it stands (%3 such numbers in all); nothing was loaded, and Save stays off so "
                         "the board's file is not overwritten with other numbers")
                          .arg(QString::fromStdString(remotePath), QString::fromStdString(reader.numberChanged()))
                          .arg(reader.numbersChanged()));
    }

    // The document taken over; the one shown before goes with `document`.
    jRoot.swap(document);
    pJsonView->binding(&jRoot, false);
    pJsonView->resizeColumnToContents(0);
    pPushButtonSave->setEnabled(true);
}

void _3AWidget::save()
{
    if (!pPushButtonSave->isEnabled()) {
        statusMessage(tr("3A Config: nothing to save; load a clean %1 from the board first")
                          .arg(QString::fromStdString(remotePath)));
        return;
    }

    std::ostringstream stream;
    stream << jRoot;
    if (!stream) {
        throw failure(tr("3A Config: the document cannot be written"));
    }
    const std::string text = stream.str();

    // The local copy is complete or not there: written aside, then renamed.
    const QString local = localFolder.file(QString::fromStdString(remotePath));
    QSaveFile file(local);
    if (!file.open(QIODevice::WriteOnly) ||
        file.write(text.data(), static_cast<qint64>(text.size())) != static_cast<qint64>(text.size()) ||
        !file.commit()) {
        throw failure(tr("3A Config: the local copy %1 cannot be written: %2").arg(local, file.errorString()));
    }
    if (QFileInfo(local).size() != static_cast<qint64>(text.size())) {
        throw failure(tr("3A Config: the local copy %1 is incomplete; nothing was sent").arg(local));
    }

    Json::Value jQuery;
    jQuery["path"] = local.toStdString();
    clientHolder().fileUpload(jQuery);
}

#include "module/calibration-data-widget.h"

#include "board-limits.h"
#include "control/board-text.h"
#include "control/dom-tree-widget.h"
#include "local-files.h"
#include "module/calibration-file.h"
#include "module/document-download.h"
#include "rest/camera.h"
#include "shown-text.h"
#include "transfer-client.h"

#include <QFile>
#include <QGridLayout>
#include <QPlainTextEdit>
#include <QScopeGuard>

#include <json/value.h>

#include <stdexcept>
#include <string_view>
#include <utility>

namespace {

// The place of `element` among the elements of its document, in document
// order; -1 when it is not there.
int placeOf(const QDomDocument& document, const QDomElement& element)
{
    int place = 0;
    QDomElement at = document.documentElement();
    while (!at.isNull()) {
        if (at == element) {
            return place;
        }
        ++place;
        // Pre-order: first child, else the next sibling of the nearest
        // ancestor that has one.
        QDomElement next = at.firstChildElement();
        while (next.isNull() && !at.isNull()) {
            next = at.nextSiblingElement();
            if (next.isNull()) {
                const QDomNode parent = at.parentNode();
                at = parent.isElement() ? parent.toElement() : QDomElement();
            }
        }
        at = next;
    }
    return -1;
}

// The element text as the text box shows it: an unbroken line costs the
// box's layout time with the square of its length, so a text beyond
// t_common::BoardLimits::elementTextBytes is cut and ends in "…"; control
// and bidirectional characters are written out (t_common::ShownText).
QString shownText(const QString& text)
{
    return BoardText::lines(text, t_common::BoardLimits::elementTextBytes);
}

}  // namespace

CalibrationDataWidget::CalibrationDataWidget(QWidget* pParent)
    : AbstractWidget(pParent, "Calibration Data")
{
}

void CalibrationDataWidget::controlsBuild()
{
    AbstractWidget::controlsBuild();
    pDomTreeWidgetAttribute = new DomTreeWidget();
    pDomTreeWidgetAttribute->setHeaderLabels({tr("Attribute"), tr("Value")});
    pDomTreeWidgetElement = new DomTreeWidget();
    pDomTreeWidgetElement->setHeaderLabels({tr("Tag"), tr("Text")});
    pPlainTextEdit = new QPlainTextEdit();
    pPlainTextEdit->setReadOnly(true);
    pPlainTextEdit->setMaximumHeight(pPlainTextEdit->sizeHint().height() / 2);

    pGridLayoutScrollArea->addWidget(pDomTreeWidgetElement, 0, 0);
    pGridLayoutScrollArea->addWidget(pDomTreeWidgetAttribute, 0, 1);
    pGridLayoutScrollArea->addWidget(pPlainTextEdit, 1, 0, 1, 2);
    pGridLayoutScrollArea->setRowStretch(0, 1);

    connect(pDomTreeWidgetElement, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem* pItem) { elementClicked(pItem); });
}

void CalibrationDataWidget::elementClicked(QTreeWidgetItem* pItem)
{
    pDomTreeWidgetAttribute->clear();
    pPlainTextEdit->clear();
    const QDomElement element = pItem->data(0, Qt::UserRole).value<QDomElement>();

    QStringList names;
    const int place = placeOf(document, element);
    if (place >= 0 && place < attributeOrder.size()) {
        names = attributeOrder[place];
    } else {
        const QDomNamedNodeMap attributes = element.attributes();
        for (int i = 0; i < attributes.count(); ++i) {
            names.append(attributes.item(i).nodeName());
        }
    }
    for (const QString& name : names) {
        const QString value = element.attribute(name);
        QTreeWidgetItem* pAttribute =
            pDomTreeWidgetAttribute->childCreate(name, nullptr, pDomTreeWidgetAttribute->childCount(nullptr));
        pAttribute->setText(1, value);
        pAttribute->setData(1, Qt::UserRole, value);
    }
    pPlainTextEdit->setPlainText(shownText(pItem->text(1)));
}

void CalibrationDataWidget::showNothing()
{
    // The tree lets go of the document too, so that activating the window
    // cannot bring the earlier calibration back.
    document = QDomDocument();
    attributeOrder.clear();
    pDomTreeWidgetElement->domBinding(document);
    pDomTreeWidgetAttribute->clear();
    pPlainTextEdit->clear();
}

void CalibrationDataWidget::updateStatus()
{
    // A failed request or download leaves the page empty. A reply or a file
    // that goes beyond a limit of what lumidesk accepts from a board leaves
    // it as it was; so does the transfer's own refusal of a file beyond the
    // size the download asks for, or of a download beyond its time.
    const auto emptiedOnFailure = [this](const auto& step) {
        try {
            step();
        } catch (const t_common::BoardLimits::Exceeded&) {
            throw;
        } catch (...) {
            showNothing();
            throw;
        }
    };
    std::string fileName;
    QString localPath;
    emptiedOnFailure([&] {
        rest::Camera().calibrationGet(fileName, true);
        if (!LocalFiles::isPlainName(fileName)) {
            throw std::runtime_error("Calibration Data: the board named its calibration file \"" +
                                     LocalFiles::shownName(fileName) +
                                     "\", which is not a plain file name; nothing was fetched");
        }
        localPath = localFolder.file(QString::fromStdString(fileName));
    });

    // The local copy goes on every way out of here.
    const auto removeCopy = qScopeGuard([&localPath] { QFile::remove(localPath); });
    emptiedOnFailure([&] {
        DocumentDownload::fetch(clientHolder(), fileName, localFolder.path(), "Calibration Data",
                                "the calibration file \"" + QString::fromStdString(LocalFiles::shownName(fileName)) +
                                    "\"",
                                "the page keeps what it showed");
    });

    CalibrationFile calibration = CalibrationFile::read(localPath, fileName);
    if (calibration.document.isNull()) {
        qDebug("Read XML failed");
    }
    document = calibration.document;
    attributeOrder = std::move(calibration.attributeOrder);
    pDomTreeWidgetAttribute->clear();
    pPlainTextEdit->clear();
    pDomTreeWidgetElement->domBinding(document);
}

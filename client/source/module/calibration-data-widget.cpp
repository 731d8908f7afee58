#include "module/calibration-data-widget.h"

#include "control/dom-tree-widget.h"
#include "local-files.h"
#include "rest/camera.h"
#include "transfer-client.h"

#include <QFile>
#include <QGridLayout>
#include <QPlainTextEdit>
#include <QXmlStreamReader>

#include <json/value.h>

#include <stdexcept>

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

}  // namespace

CalibrationDataWidget::CalibrationDataWidget(QWidget* pParent)
    : AbstractWidget(pParent, "Calibration Data")
{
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
    pPlainTextEdit->setPlainText(pItem->text(1));
}

void CalibrationDataWidget::documentRead(const QByteArray& text)
{
    document = QDomDocument();
    attributeOrder.clear();
    if (!document.setContent(text)) {
        qDebug("Read XML failed");
        document = QDomDocument();
        return;
    }
    QXmlStreamReader reader(text);
    while (!reader.atEnd()) {
        if (reader.readNext() == QXmlStreamReader::StartElement) {
            QStringList names;
            for (const QXmlStreamAttribute& attribute : reader.attributes()) {
                names.append(attribute.qualifiedName().toString());
            }
            attributeOrder.append(names);
        }
    }
}

void CalibrationDataWidget::updateStatus()
{
    pDomTreeWidgetElement->clear();
    pDomTreeWidgetAttribute->clear();
    pPlainTextEdit->clear();

    std::string fileName;
    rest::Camera().calibrationGet(fileName, true);
    if (!LocalFiles::isPlainName(fileName)) {
        throw std::runtime_error("Calibration Data: the board named its calibration file \"" +
                                 LocalFiles::shownName(fileName) +
                                 "\", which is not a plain file name; nothing was fetched");
    }

    Json::Value jQuery;
    jQuery["path"] = fileName;
    jQuery["path.local"] = localFolder.path().toStdString();
    clientHolder().fileDownload(jQuery);

    QFile file(localFolder.file(QString::fromStdString(fileName)));
    QByteArray text;
    if (file.open(QIODevice::ReadOnly)) {
        text = file.readAll();
        file.close();
    }
    documentRead(text);
    pDomTreeWidgetElement->domBinding(document);
    file.remove();
}

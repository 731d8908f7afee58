#include "module/template-tree-model.h"

#include "control/tree-item.h"

#include <QDomDocument>
#include <QDomNodeList>
#include <QFile>
#include <QtDebug>

TemplateTreeModel::TemplateTreeModel(const QString& fileName, QObject* parent)
    : TreeModel(parent)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        qWarning("%s: %s\n", qPrintable(file.errorString()), qPrintable(fileName));
    }
    QDomDocument document;
    if (!document.setContent(&file)) {
        return;
    }
    const QDomElement table = document.firstChildElement();
    if (table.tagName() != "Table") {
        return;
    }
    pRootItem = new TreeItem({table.attribute("ChipName")}, nullptr);
    setupModelData(table.firstChildElement(), pRootItem);

    // The container holds one page per "Page" element below "Table", at
    // any depth, in document order; rows are only the direct children.
    const QDomNodeList pages = table.elementsByTagName("Page");
    int row = 0;
    for (QDomElement child = table.firstChildElement(); !child.isNull(); child = child.nextSiblingElement(), ++row) {
        int index = -1;
        for (int i = 0; i < pages.size() && child.tagName() == "Page"; ++i) {
            if (pages.at(i) == child) {
                index = i;
                break;
            }
        }
        rowPages.append(index);
    }
}

void TemplateTreeModel::setupModelData(const QDomElement& element, TreeItem* pParent)
{
    for (QDomElement e = element; !e.isNull(); e = e.nextSiblingElement()) {
        pParent->appendChild(new TreeItem({e.attribute("Name"), e.attribute("Type"), e.attribute("Level")}, pParent));
    }
}

int TemplateTreeModel::pageIndex(int row) const
{
    return row >= 0 && row < rowPages.size() ? rowPages.at(row) : -1;
}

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
    // Both lists are in document order, so one pass pairs them.
    const QDomNodeList pages = table.elementsByTagName("Page");
    int index = 0;
    for (QDomElement child = table.firstChildElement(); !child.isNull(); child = child.nextSiblingElement()) {
        if (child.tagName() != "Page") {
            rowPages.append(-1);
            continue;
        }
        while (index < pages.size() && pages.at(index) != child) {
            ++index;
        }
        rowPages.append(index < pages.size() ? index : -1);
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

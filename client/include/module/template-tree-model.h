#pragma once

#include "control/tree-model.h"

#include <QString>
#include <QVector>

class QDomElement;
class TreeItem;

// The Template dock's tree: one row per child element of the chip file's
// "Table", showing its "Name" (with "Type" and "Level" as further values);
// the header is the chip name. A file that does not parse gives an empty
// model.
class TemplateTreeModel : public TreeModel {
    Q_OBJECT

public:
    TemplateTreeModel(const QString& fileName, QObject* parent);

    // Appends a row under `pParent` for `element` and each following
    // sibling element.
    void setupModelData(const QDomElement& element, TreeItem* pParent);

    // The position in the page container of the page a top-level row stands
    // for, or -1 for a row that is no "Page" element (it shows nothing).
    int pageIndex(int row) const;

private:
    QVector<int> rowPages;
};

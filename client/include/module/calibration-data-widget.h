#pragma once

#include "framework/abstract-widget.h"
#include "module/private-folder.h"

#include <QDomDocument>
#include <QStringList>
#include <QVector>

#include <string>

class DomTreeWidget;
class QPlainTextEdit;
class QTreeWidgetItem;

// "Calibration Data": the calibration the board currently uses. Each read
// has the board write its calibration to a file, fetches that file into
// the page's private folder, shows its elements as a tree, and removes the
// local copy. Clicking an element shows its attributes and its text. A
// viewer: nothing goes back to the board. A file beyond the limits of what
// lumidesk accepts from a board (CalibrationFile) is refused, and the page
// keeps what it showed.
class CalibrationDataWidget : public AbstractWidget {
public:
    explicit CalibrationDataWidget(QWidget* pParent);

    void updateStatus() override;

protected:
    void controlsBuild() override;

    DomTreeWidget* pDomTreeWidgetAttribute = nullptr;
    DomTreeWidget* pDomTreeWidgetElement = nullptr;
    QPlainTextEdit* pPlainTextEdit = nullptr;

private:
    void elementClicked(QTreeWidgetItem* pItem);
    // Empties the trees and the text, and lets go of the document.
    void showNothing();

    PrivateFolder localFolder{"calibration"};
    QDomDocument document;
    // Attribute names of each element, by the element's place in document
    // order (QDom keeps attributes unordered).
    QVector<QStringList> attributeOrder;
};

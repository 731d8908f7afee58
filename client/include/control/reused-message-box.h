#pragma once

#include <QMessageBox>
#include <QPointer>
#include <QString>

class QWidget;

// One kind of message box of a page (a failed write, a question), built on
// first use as a child of its page and shown again for every later message
// of that kind, so repeated errors do not pile up windows nobody frees.
//
//     ReusedMessageBox failed{this, QMessageBox::Warning, tr("Set register failed"), QMessageBox::Ok};
//     failed.exec(QString::fromUtf8(e.what()));
class ReusedMessageBox {
public:
    ReusedMessageBox(QWidget* pParent, QMessageBox::Icon icon, QString title, QMessageBox::StandardButtons buttons);

    // Shows `text` modally; the button the user pressed (NoButton when the
    // box was closed otherwise).
    QMessageBox::StandardButton exec(const QString& text);

    // The box, once built.
    QMessageBox* box() const { return pBox; }

private:
    QPointer<QWidget> pParent;
    QMessageBox::Icon icon;
    QString title;
    QMessageBox::StandardButtons buttons;
    QPointer<QMessageBox> pBox;
};

#include "dialog-probe.h"

#include "user-actions.h"

#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>
#include <QToolBox>

namespace lumidesk::test {

QLineEdit* lineEditMasked(QWidget& parent, const QString& mask)
{
    for (QLineEdit* pLineEdit : parent.findChildren<QLineEdit*>()) {
        if (pLineEdit->inputMask() == mask) {
            return pLineEdit;
        }
    }
    throw std::logic_error("no line edit with the mask " + mask.toStdString());
}

void userEdit(QLineEdit* pLineEdit, const QString& text)
{
    pLineEdit->setFocus();
    QTest::keyClick(pLineEdit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(pLineEdit, Qt::Key_Delete);
    QTest::keyClick(pLineEdit, Qt::Key_Home);
    QTest::keyClicks(pLineEdit, text);
    if (pLineEdit->isClearButtonEnabled()) {
        // Let the clear button's fade end, as it does while a user looks:
        // Qt leaks a fade that is still running when the line edit goes.
        QTest::qWait(200);
    }
}

void userClickItem(QListWidget* pList, int row)
{
    QListWidgetItem* pItem = pList->item(row);
    ASSERT_NE(pItem, nullptr) << "no row " << row;
    const QRect rect = pList->visualItemRect(pItem);
    QTest::mouseClick(pList->viewport(), Qt::LeftButton, Qt::NoModifier, rect.center());
}

std::function<void(QWidget*)> chooseFolder(const QString& path)
{
    return [path](QWidget* pModal) {
        auto* pChooser = qobject_cast<QFileDialog*>(pModal);
        auto* pName = pChooser ? pChooser->findChild<QLineEdit*>("fileNameEdit") : nullptr;
        if (!pName) {
            ADD_FAILURE() << "expected a directory chooser, got " << pModal->metaObject()->className();
            pModal->close();
            return;
        }
        pName->setText(path);
        // QFileDialog::accept(), which checks the folder, through the public door.
        static_cast<QDialog*>(pChooser)->accept();
    };
}

QWidget& sectionShow(QDialog& dialog, const QString& text)
{
    auto* pToolBox = dialog.findChild<QToolBox*>();
    if (!pToolBox) {
        throw std::logic_error("the dialog has no tool box");
    }
    for (int i = 0; i < pToolBox->count(); ++i) {
        if (pToolBox->itemText(i) == text) {
            if (pToolBox->currentIndex() != i) {
                userClick(child<QAbstractButton>(*pToolBox, text));
            }
            QApplication::processEvents();
            if (pToolBox->currentIndex() != i) {
                throw std::logic_error("the tool box did not show " + text.toStdString());
            }
            return *pToolBox->widget(i);
        }
    }
    throw std::logic_error("the tool box has no item " + text.toStdString());
}

}  // namespace lumidesk::test

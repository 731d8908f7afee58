/*
 * Implements the fixture and helpers for tests of the ISP Register page. The fixture shows the
 * page in a fixed-size main window. It finds controls by their structure: the module button is the
 * push button that has a menu, and the register table is the page's tree view and its model. A
 * typical test chooses a module, selects a row, reads the value boxes, and clicks Write through
 * writeClick, which empties the log first. The free helpers install edits on the board's replies
 * to the register status command, and read or write files, with file failures reported through
 * gtest.
 */
#include "isp-register-page.h"

#include "page-controls.h"
#include "user-actions.h"
#include "view-actions.h"

#include "main-window.h"

#include <QApplication>
#include <QErrorMessage>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QAbstractItemModel>
#include <QBrush>
#include <QTest>
#include <QTextEdit>
#include <QTreeView>

#include <memory>
#include <stdexcept>
#include <string>
#include <utility>

namespace lumidesk::test {

// The window gets two pages, "ISP Register" and "Register".
IspRegisterPage::IspRegisterPage()
    : board({{"ISP Register"}, {"Register"}})
{
}

void IspRegisterPage::SetUp()
{
    // The window is sized before the page is shown, so the table's layout, and therefore the cells
    // that selectRow clicks, come out the same in every run.
    board.window().resize(1000, 700);
    page = &board.showPage<IspRegisterWidget>("ISP Register");
    board.requestsClear();
}

QPushButton* IspRegisterPage::moduleButton()
{
    // Returns the first push button that has a menu. If there is none, it throws, and gtest
    // reports the exception as a test failure.
    for (QPushButton* pButton : page->findChildren<QPushButton*>()) {
        if (pButton->menu()) {
            return pButton;
        }
    }
    throw std::logic_error("no module button");
}

QMenu* IspRegisterPage::moduleMenuOpen()
{
    QPushButton* pButton = moduleButton();
    QMenu* pMenu = pButton->menu();
    // What the button's press does, without the menu's own event loop.
    pMenu->popup(pButton->mapToGlobal(QPoint(0, pButton->height())));
    // Processing events lets the popup appear, and lets whatever its opening triggers finish,
    // before the caller uses the menu.
    QApplication::processEvents();
    return pMenu;
}

void IspRegisterPage::chooseModule(const QString& text)
{
    QMenu* pMenu = moduleMenuOpen();
    // An ASSERT inside a void helper returns only from this helper. The menu is then left open,
    // and the caller keeps running unless it checks for a fatal failure.
    ASSERT_TRUE(choose(pMenu, text)) << "no module " << text.toStdString();
    pMenu->hide();
}

void IspRegisterPage::selectRow(int row)
{
    // Column 2 holds the register name, as blackLevelSelected's check of cell(1, 2) shows.
    const QModelIndex index = model()->index(row, 2);
    view()->scrollTo(index);
    // Near the cell's left edge, which scrolling brings into view however
    // wide the cell is.
    const QRect cell = view()->visualRect(index);
    QTest::mouseClick(view()->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(cell.left() + 4, cell.center().y()));
}

QTreeView* IspRegisterPage::view()
{
    return page->findChild<QTreeView*>();
}

QAbstractItemModel* IspRegisterPage::model()
{
    return view()->model();
}

QString IspRegisterPage::cell(int row, int column)
{
    return model()->index(row, column).data().toString();
}

QColor IspRegisterPage::cellColour(int row, int column)
{
    // If a cell has no foreground brush, the empty variant becomes a default QBrush, whose colour
    // is black.
    return model()->index(row, column).data(Qt::ForegroundRole).value<QBrush>().color();
}

bool IspRegisterPage::isCellEditable(int row, int column)
{
    return model()->flags(model()->index(row, column)).testFlag(Qt::ItemIsEditable);
}

int IspRegisterPage::rowCount()
{
    return model()->rowCount();
}

QLineEdit* IspRegisterPage::box(const QString& label)
{
    return beside<QLineEdit>(*page, label);
}

QPushButton* IspRegisterPage::button(const QString& text)
{
    return controlOf<QPushButton>(*page, text);
}

QVector<QErrorMessage*> IspRegisterPage::errorDialogs()
{
    QVector<QErrorMessage*> shown;
    // Only visible dialogs are counted, because a dismissed QErrorMessage stays as a hidden child
    // of the page.
    for (QErrorMessage* pDialog : page->findChildren<QErrorMessage*>()) {
        if (pDialog->isVisible()) {
            shown.append(pDialog);
        }
    }
    return shown;
}

QString IspRegisterPage::errorText(QErrorMessage* pDialog)
{
    // QErrorMessage shows its text in a QTextEdit child, so the text is read from there.
    return pDialog->findChild<QTextEdit*>()->toPlainText();
}

std::vector<Json::Value> IspRegisterPage::writeClick()
{
    // Clearing first, then filtering by function name, leaves only the register writes that this
    // Write sent.
    board.requestsClear();
    userClick(button("Write"));
    return requestsOf(board, "rest::Reg::configSet");
}

void IspRegisterPage::blackLevelSelected()
{
    chooseModule("Black Level");
    // These checks confirm the board's fixed data. Because they are ASSERTs in a helper, a failure
    // returns only from here, and the requests are then not cleared.
    ASSERT_EQ(cell(1, 2), "black_level_0");
    selectRow(1);
    ASSERT_EQ(box("ad")->text(), "0x00000104");
    ASSERT_EQ(box("0x")->text(), "0x00000040");
    board.requestsClear();
}

Json::Value registerList(int count)
{
    Json::Value jList(Json::arrayValue);
    for (int i = 0; i < count; ++i) {
        Json::Value& jRegister = jList.append(Json::Value(Json::objectValue));
        jRegister["permission"] = 1;
        // For example, i = 2 gives the address 0x00010008 and the value 0x00000002, written as
        // eight uppercase hex digits.
        jRegister["address"] = QString::asprintf("0x%08X", 0x10000u + 4u * static_cast<unsigned int>(i)).toStdString();
        jRegister["name"] = "reg_" + std::to_string(i);
        jRegister["value.default"] = "0x00000000";
        jRegister["value"] = QString::asprintf("0x%08X", static_cast<unsigned int>(i)).toStdString();
        jRegister["description"] = "register " + std::to_string(i);
    }
    return jList;
}

void boardLists(BoardWindow& board, const Json::Value& jModules, const Json::Value& jRegisters)
{
    // The lists are copied into shared pointers, so the installed lambda owns them after this call
    // returns.
    auto pModules = std::make_shared<const Json::Value>(jModules);
    auto pRegisters = std::make_shared<const Json::Value>(jRegisters);
    board.boardEditSet(onCommand(RegStatusGet, [pModules, pRegisters](Json::Value& jReply) {
        // Module lists and register lists come with the same command id. They are told apart by
        // which member the reply has, and a null argument leaves that reply as the board sent it.
        if (jReply.isMember("name") && !pModules->isNull()) {
            jReply["name"] = *pModules;
        }
        if (jReply.isMember("registers") && !pRegisters->isNull()) {
            jReply["registers"] = *pRegisters;
        }
    }));
}

void registerListsEdit(BoardWindow& board, std::function<void(Json::Value& jRegisters)> edit)
{
    board.boardEditSet(onCommand(RegStatusGet, [edit = std::move(edit)](Json::Value& jReply) {
        if (jReply.isMember("registers")) {
            edit(jReply["registers"]);
        }
    }));
}

QDomDocument xmlOf(const QString& fileName)
{
    QFile file(fileName);
    QDomDocument document;
    QString message;
    // If opening fails, setContent is never called and the message stays empty. The failure is
    // non-fatal, and an empty document is returned.
    if (!file.open(QIODevice::ReadOnly) || !document.setContent(&file, &message)) {
        ADD_FAILURE() << fileName.toStdString() << " is not XML: " << message.toStdString();
    }
    return document;
}

QVector<QDomElement> elementsOf(const QDomNode& parent)
{
    QVector<QDomElement> elements;
    // Only element children are collected; text and comment nodes are skipped.
    for (QDomElement e = parent.firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) {
        elements.append(e);
    }
    return elements;
}

QStringList tagsOf(const QDomNode& parent)
{
    QStringList tags;
    for (const QDomElement& element : elementsOf(parent)) {
        tags.append(element.tagName());
    }
    return tags;
}

QByteArray bytesOf(const QString& fileName)
{
    QFile file(fileName);
    // The failure is non-fatal, and the caller receives an empty array.
    if (!file.open(QIODevice::ReadOnly)) {
        ADD_FAILURE() << "cannot read " << fileName.toStdString();
        return {};
    }
    return file.readAll();
}

void bytesWrite(const QString& fileName, const QByteArray& bytes)
{
    QFile file(fileName);
    // The ASSERT ends this helper, but not the calling test.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

}  // namespace lumidesk::test

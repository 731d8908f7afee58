#pragma once

// The ISP register page in the main window on the simulated board, and what
// a user does with it. The chip has the Register page too, which writes
// single registers.

#include "board-window.h"

#include "module/isp-register-widget.h"

#include <QDomDocument>
#include <QColor>
#include <QDomElement>
#include <QString>
#include <QStringList>
#include <QVector>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

class QErrorMessage;
class QLineEdit;
class QMenu;
class QPushButton;
class QAbstractItemModel;
class QTreeView;

namespace lumidesk::test {

// The simulated board's register modules, in its order.
const QStringList BoardModules{"Main Control", "Black Level", "Exposure Statistics", "Colour Gains"};

// The id of every register list and module list request.
constexpr int RegStatusGet = 4002703;
constexpr int RegConfigSet = 4002702;

class IspRegisterPage : public ::testing::Test {
protected:
    IspRegisterPage();
    void SetUp() override;

    // The button that carries the module menu (its text changes).
    QPushButton* moduleButton();
    // Opens the module menu (which reads the module list) and leaves it open.
    QMenu* moduleMenuOpen();
    // Opens the module menu and chooses the module showing `text`.
    void chooseModule(const QString& text);
    // Clicks the row of the register table.
    void selectRow(int row);
    QTreeView* view();
    QAbstractItemModel* model();
    QString cell(int row, int column);
    // The colour a cell is drawn in, and whether it can be edited in place.
    QColor cellColour(int row, int column);
    bool isCellEditable(int row, int column);
    int rowCount();
    // The value boxes and the address box by their labels: "ad", "0x",
    // "0d", "0b".
    QLineEdit* box(const QString& label);
    QPushButton* button(const QString& text);
    // The page's error dialogs that are shown, with their texts.
    QVector<QErrorMessage*> errorDialogs();
    QString errorText(QErrorMessage* pDialog);

    // Clicks "Write": the register writes the board received then (the
    // register list that Write reads again afterwards left out).
    std::vector<Json::Value> writeClick();

    // The "Black Level" module chosen and its register black_level_0
    // (address 0x00000104, value 0x00000040) selected.
    void blackLevelSelected();

    BoardWindow board;
    IspRegisterWidget* page = nullptr;
};

// A module's register list of `count` read/write registers "reg_<i>" at the
// addresses 0x10000 + 4 * i, each with the value i.
Json::Value registerList(int count);
// From now on the board answers the module list with `jModules` (when it
// is not null) and every register list with `jRegisters` (when it is not
// null).
void boardLists(BoardWindow& board, const Json::Value& jModules, const Json::Value& jRegisters);
// From now on every register list the board sends is changed by `edit`
// first (the module list stays as the board sends it).
void registerListsEdit(BoardWindow& board, std::function<void(Json::Value& jRegisters)> edit);

// An XML file as a document; a failure names the file.
QDomDocument xmlOf(const QString& fileName);
// The element children of `parent`, in order.
QVector<QDomElement> elementsOf(const QDomNode& parent);
// The tags of the element children of `parent`.
QStringList tagsOf(const QDomNode& parent);
// The whole content of a file.
QByteArray bytesOf(const QString& fileName);
void bytesWrite(const QString& fileName, const QByteArray& bytes);

}  // namespace lumidesk::test

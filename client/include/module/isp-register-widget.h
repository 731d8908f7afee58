#pragma once

#include "board-limits.h"
#include "framework/abstract-widget.h"
#include "module/register-table-model.h"
#include "module/register-value-file.h"

#include <QItemSelection>
#include <QString>
#include <QVector>

#include <json/value.h>

#include <functional>

class QErrorMessage;
class QLineEdit;
class QMenu;
class QPushButton;
class QTreeView;

namespace rest {
class Reg;
}

// "ISP Register": the register maps the board describes. The module button
// lists the board's ISP modules; choosing one shows its registers with
// their permission, address, name, default and current value. A register
// selected shows its value in hexadecimal, decimal and binary; an edit in
// any of the three boxes converts into the other two, and "Write" sends the
// value (parsed strictly, never a guess) to the selected register and logs
// it in a write log in the working directory. "Save" and "Load" keep the
// module's values in register value files (RegisterValueFile), "Dump" and
// "Dump All" write every module's map into a JSON file.
//
// "Read" reads the chosen module's registers again (as every Write does
// after writing): the Value column shows what the board holds, while the
// value boxes and what Write sends stay. After every list read the row
// highlighted is the register that Write writes to, or none: when the list
// no longer holds it, or the table is new (a module chosen).
//
// Write is armed by a value typed (an entry that converts, in any of the
// three boxes) and then sends what the boxes hold on every press, whatever
// the table shows: a value read may be stale the moment it arrives, and
// writing a register's own value again loses nothing. Selecting a register
// disarms it, and so does an entry that does not convert, which brings the
// boxes back to the register's value as last read.
//
// Nothing is read when the page is shown: all exchange with the board runs
// through the page's own buttons and menu.
//
// What the page accepts from the board is bounded (t_common::BoardLimits):
// a module list longer than a menu may be, or a register list of more
// registers than a module may have, is refused as a whole with a message
// naming the limit, and the page keeps what it showed. Module list entries
// without a usable id are skipped, and the status bar says how many.
class IspRegisterWidget : public AbstractWidget {
    Q_OBJECT

public:
    explicit IspRegisterWidget(QWidget* pParent);

    // The rows of the register table (name, address, default, value),
    // their texts whole.
    QVector<RegisterValueFile::Row> rows() const;
    // The register table's model, which keeps the selected module's
    // register list as last read.
    RegisterTableModel* registerModel() const { return pRegisterTableModel; }
    // The write log of this page: "<time the page was built>.xml" in the
    // working directory.
    QString logFileName() const;

    // The register value files; each does nothing for an empty name.
    void registerFileCreate(const QString& fileName);
    void registerFileReplace(const QString& fileName);
    void changeRegModuleFile(const QString& fileName);
    void insertRegModuleFile(const QString& fileName);
    void registerFileLoad(const QString& fileName);
    // Writes the register maps of the board's modules into `fileName`
    // (JSON): every module for a negative `moduleId`, else the modules up
    // to that id. Nothing is asked nor written for an empty name.
    // A progress dialog names the module being read; Cancel (clicked at any
    // time before the file is written), a board that no longer answers (no
    // reply in time, or a module or register list that comes back null), or
    // a dump that would grow beyond its limit stop it and nothing is
    // written.
    void dump(const QString& fileName, int moduleId);
    // The most a dump may write (t_common::BoardLimits::dumpBytes unless
    // set otherwise).
    void dumpLimitSet(size_t bytes);

protected:
    void controlsBuild() override;

    RegisterTableModel* createRegisterModel(QObject* pParent);

    void moduleMenuRebuild();
    void moduleChoose(QAction* pAction);
    void treeView_SelectionChanged(const QItemSelection& selected, const QItemSelection& deselected);
    void lineEditHexValue_TextChanged();
    void lineEditDecValue_TextChanged();
    void lineEditBinValue_TextChanged();
    void pushButtonSet_Clicked();
    void pushButtonRefresh_Clicked();
    void pushButtonReadRegisterFile_Clicked();
    void pushButtonWriteRegisterFile_Clicked();
    void pushButtonDump_Clicked();
    void pushButtonDumpAll_Clicked();
    // Appends the Write just made to the write log; gives what went wrong,
    // or an empty text.
    QString saveLogInforToXmlFile();
    void logTimeinformation();

    RegisterTableModel* pRegisterTableModel = nullptr;
    QTreeView* pTreeView = nullptr;
    // The row of the selected register, as it was last highlighted; a full
    // int: a module may have more than 65536 registers.
    int row = 0;
    // The hexadecimal text of the value typed, which Write sends; empty
    // while nothing has been typed since the selection or since an entry
    // that did not convert.
    QString lineHexEditText;
    QString lineDecEditText;
    QString lineBinEditText;
    QString linePreStringValue;
    QString saveLogXmlFileName;
    QLineEdit* pLineEditAddress = nullptr;
    QLineEdit* pLineEditHexValue = nullptr;
    QLineEdit* pLineEditDecValue = nullptr;
    QLineEdit* pLineEditBinValue = nullptr;
    bool isValueEdited = true;
    QString registerSelectedAddress;
    QString registerSelectedHexValue;
    QString registerSelectedDecValue;
    QString registerSelectedBinValue;
    Json::Value jModuleList{Json::arrayValue};
    QString xmlStringModuleName;
    QPushButton* pPushButtonSet = nullptr;
    QPushButton* pPushButtonPopup = nullptr;
    QErrorMessage* pErrorMessageReadRegisterFile = nullptr;
    QErrorMessage* pErrorMessageHexText = nullptr;
    QErrorMessage* pErrorMessageBinText = nullptr;

private:
    // The register that Write writes to, as it was selected: the log names
    // it even after another module has been chosen.
    QString registerSelectedName;
    QString registerSelectedModuleName;
    // The id of the module whose table the register was selected in.
    int registerSelectedModuleId = -1;
    // The selected register's Value text as last read: as the table showed
    // it at the selection, then at the register's address in every list of
    // its module read since. An entry that does not convert brings the boxes
    // back to it.
    QString registerValueRead;
    // True while the page itself moves the highlight to the register that
    // Write writes to: that is no selection by the user.
    bool isSelectionFollowing = false;
    QMenu* pMenuModule = nullptr;
    // The id of the module whose registers the table shows.
    int moduleChosenId = -1;
    size_t dumpBytesMost = t_common::BoardLimits::dumpBytes;

    enum class ListRead { Read, Failed, Refused };
    // Reads the register list of module `moduleId` into `jList`. A request
    // that fails, or a list of more registers than a module may have
    // (refused with a message ending in `consequence`), gives its message
    // in `failure`.
    ListRead registerListRead(int moduleId, Json::Value& jList, const QString& consequence, QString& failure);
    // Reads the chosen module's registers again into the table; gives what
    // went wrong (the table then stays as it was), or an empty text.
    QString registersReadAgain();

    // The three boxes show these texts without running their handlers, and
    // the texts shown are kept.
    void boxesShow(const QString& hexText, const QString& decText, const QString& binText);
    // How the hexadecimal box shows a value that the page puts into it: as
    // the text read, in lower-case digits, or those after "0x".
    enum class HexForm { AsRead, Plain, Prefixed };
    // After an entry that does not convert: the boxes show the selected
    // register's value as last read (registerValueRead), the hexadecimal
    // box in `form`, and Write has nothing to send until a value is typed.
    void boxesRestore(HexForm form);
    // After every read of the register list: the row of the register that
    // Write writes to, its value kept as read (registerValueRead), or -1
    // when the table shows another module or the list no longer holds the
    // register's address.
    int registerFollow();
    // After a Read: the register's row (registerFollow()) is highlighted,
    // or none is. The boxes, the address box and what Write sends stay.
    void selectionFollow();
    // A file operation that failed: its message, and the message shown in
    // the status bar.
    QString fileFailureText(const QString& what, const QString& fileName, const QString& reason) const;
    void fileFailure(const QString& what, const QString& fileName, const QString& reason);
    // Reads the file, lets `edit` change it and writes it back whole; a
    // file that does not read stays as it is. Failures in the status bar.
    void registerFileEdit(const QString& fileName, const std::function<void(QDomDocument&)>& edit);
    // What a list that comes back null means: the board's word that there is
    // none (an empty menu), or that the board did not answer.
    enum class Silence { Empty, Lost };
    // Reads the board's module list into jModuleList, saying in the status
    // bar how many entries have no usable id. A list that fails or exceeds
    // the limit leaves jModuleList as it was, with a message (ending in
    // `consequence` for a list refused). Gives the failure when the request
    // failed for want of a board (no connection, no reply; a null list too
    // when `silence` is Lost, which then leaves jModuleList as it was), else
    // an empty text.
    QString moduleListRead(rest::Reg& reg, const QString& consequence, Silence silence = Silence::Empty);
    // Empty when a module is chosen, else the message that asks for one
    // before `what`.
    QString moduleMissing(const QString& what) const;
    // The module chosen, or a message and false when none is.
    bool isModuleChosen(const QString& what);
    void dumpAsk(const QString& defaultName);
};

#include "module/isp-register-widget.h"

#include "control/board-text.h"
#include "control/register-number.h"

#include "board-limits.h"
#include "json-app.h"
#include "module/error-message.h"
#include "rest/reg.h"

#include <QAction>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProgressDialog>
#include <QPushButton>
#include <QSaveFile>
#include <QScopedValueRollback>
#include <QStringList>
#include <QTreeView>

#include <algorithm>
#include <cstring>
#include <limits>
#include <utility>

namespace {

using t_common::BoardLimits;
using Column = RegisterTableModel::Column;

// A text of the board's module list: strings as they are, numbers and
// flags written out, anything else empty.
QString textOf(const Json::Value& jObject, const char* key)
{
    const Json::Value& jText = jObject[key];
    if (jText.isString() || jText.isNumeric() || jText.isBool()) {
        return QString::fromStdString(jText.asString());
    }
    return QString();
}

// A name from the board through the translation function.
QString translated(const QString& text)
{
    return QCoreApplication::translate("IspRegisterWidget", text.toUtf8().constData());
}

// An entry of the module list that can be offered: an object whose
// "module.id" is a whole number from 0 to the largest int. Any other entry
// (no object, no id, a fraction, a text, a negative id, an id beyond int)
// is skipped: it names no module that could be asked for.
bool isModuleEntry(const Json::Value& jModule)
{
    if (!jModule.isObject()) {
        return false;
    }
    const Json::Value& jId = jModule["module.id"];
    return jId.isInt() && jId.asInt() >= 0;
}

// "1 entry", "2 entries".
QString entriesText(int count)
{
    return count == 1 ? QStringLiteral("1 entry") : QStringLiteral("%1 entries").arg(count);
}

QString refusal(const QString& what, const QString& limit, const QString& consequence)
{
    return QString::fromStdString(
        BoardLimits::refusal(what.toStdString(), limit.toStdString(), consequence.toStdString()));
}

// Whether a request failed for want of a board: no connection, no reply
// in time, no reply that reads. An error reply and a reply refused for
// exceeding a limit came from a board that answers.
bool isBoardLost(const std::exception& e)
{
    return dynamic_cast<const BoardLimits::Exceeded*>(&e) == nullptr &&
           dynamic_cast<const rest::Abstract::ErrorReply*>(&e) == nullptr;
}

// The text of a dump, written as its modules arrive: the JSON text of the
// array of them with an indentation of two spaces, or null without any.
class DumpText {
public:
    explicit DumpText(QIODevice& file) : file(file) {}

    // Appends the module unless the whole text, ended, would then take more
    // than `most` bytes: false then, and nothing is written.
    bool append(const Json::Value& jEntry, size_t most)
    {
        // An element stands one level in: each of its lines is indented.
        const std::string entry = t_common::JsonApp::toString(jEntry, "  ");
        std::string text = isEmpty ? "[\n  " : ",\n  ";
        text.reserve(text.size() + entry.size() + entry.size() / 8);
        for (const char c : entry) {
            text += c;
            if (c == '\n') {
                text += "  ";
            }
        }
        const size_t sizeEnded = size + text.size() + std::strlen(End);
        if (sizeEnded > most) {
            sizeWanted = sizeEnded;
            return false;
        }
        write(text);
        isEmpty = false;
        return true;
    }

    // The size the text would have taken with the module refused last.
    size_t wanted() const { return sizeWanted; }

    // Ends the text; false when any of it could not be written.
    bool close()
    {
        write(isEmpty ? "null" : End);
        return isWritten;
    }

private:
    static constexpr const char* End = "\n]";

    void write(const std::string& text)
    {
        isWritten = isWritten && file.write(text.data(), qint64(text.size())) == qint64(text.size());
        size += text.size();
    }

    QIODevice& file;
    bool isEmpty = true;
    bool isWritten = true;
    size_t size = 0;
    size_t sizeWanted = 0;
};

}  // namespace

IspRegisterWidget::IspRegisterWidget(QWidget* pParent)
    : AbstractWidget(pParent, "ISP Register")
{
}

void IspRegisterWidget::controlsBuild()
{
    AbstractWidget::controlsBuild();
    pPushButtonPopup = new QPushButton(tr("Select ISP Module"));
    pMenuModule = new QMenu(pPushButtonPopup);
    pPushButtonPopup->setMenu(pMenuModule);

    pRegisterTableModel = createRegisterModel(this);
    pTreeView = new QTreeView();
    pTreeView->setModel(pRegisterTableModel);
    pTreeView->setRootIsDecorated(false);
    pTreeView->setAlternatingRowColors(true);
    // One line per register: the view never measures every row to place
    // one, and sizing a column to its contents measures no more than a
    // thousand rows.
    pTreeView->setUniformRowHeights(true);
    pTreeView->header()->setResizeContentsPrecision(1000);
    pTreeView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    pTreeView->setSelectionBehavior(QAbstractItemView::SelectRows);
    pTreeView->setSelectionMode(QAbstractItemView::SingleSelection);

    pLineEditAddress = new QLineEdit();
    pLineEditAddress->setReadOnly(true);
    pLineEditHexValue = new QLineEdit();
    pLineEditDecValue = new QLineEdit();
    pLineEditBinValue = new QLineEdit();

    pPushButtonSet = new QPushButton(tr("Write"));
    // Nothing to write to until a writable register is selected.
    pPushButtonSet->setEnabled(false);
    auto* pPushButtonRefresh = new QPushButton(tr("Read"));
    auto* pPushButtonLoad = new QPushButton(tr("Load"));
    auto* pPushButtonSave = new QPushButton(tr("Save"));
    auto* pPushButtonDump = new QPushButton(tr("Dump"));
    auto* pPushButtonDumpAll = new QPushButton(tr("Dump All"));

    QGridLayout* pGrid = pGridLayoutScrollArea;
    pGrid->addWidget(pPushButtonPopup, 0, 0, 1, 2);
    pGrid->addWidget(pTreeView, 1, 0, 1, 4);
    pGrid->addWidget(new QLabel(tr("ad")), 2, 0);
    pGrid->addWidget(pLineEditAddress, 2, 1);
    pGrid->addWidget(pPushButtonSet, 2, 2);
    pGrid->addWidget(pPushButtonRefresh, 2, 3);
    pGrid->addWidget(new QLabel(tr("0x")), 3, 0);
    pGrid->addWidget(pLineEditHexValue, 3, 1);
    pGrid->addWidget(new QLabel(tr("0d")), 4, 0);
    pGrid->addWidget(pLineEditDecValue, 4, 1);
    pGrid->addWidget(pPushButtonLoad, 4, 2);
    pGrid->addWidget(pPushButtonSave, 4, 3);
    pGrid->addWidget(new QLabel(tr("0b")), 5, 0);
    pGrid->addWidget(pLineEditBinValue, 5, 1);
    pGrid->addWidget(pPushButtonDump, 5, 2);
    pGrid->addWidget(pPushButtonDumpAll, 5, 3);
    pGrid->setColumnStretch(1, 1);
    pGrid->setRowStretch(1, 1);

    connect(pMenuModule, &QMenu::aboutToShow, this, guarded([this] { moduleMenuRebuild(); }));
    connect(pMenuModule, &QMenu::triggered, this, guarded([this](QAction* pAction) { moduleChoose(pAction); }));
    connect(pTreeView->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            guarded([this](const QItemSelection& selected, const QItemSelection& deselected) {
                treeView_SelectionChanged(selected, deselected);
            }));
    connect(pLineEditHexValue, &QLineEdit::textChanged, this, [this] { lineEditHexValue_TextChanged(); });
    connect(pLineEditDecValue, &QLineEdit::textChanged, this, [this] { lineEditDecValue_TextChanged(); });
    connect(pLineEditBinValue, &QLineEdit::textChanged, this, [this] { lineEditBinValue_TextChanged(); });
    connect(pPushButtonSet, &QPushButton::clicked, this, guarded([this] { pushButtonSet_Clicked(); }));
    connect(pPushButtonRefresh, &QPushButton::clicked, this, guarded([this] { pushButtonRefresh_Clicked(); }));
    connect(pPushButtonLoad, &QPushButton::clicked, this, guarded([this] { pushButtonReadRegisterFile_Clicked(); }));
    connect(pPushButtonSave, &QPushButton::clicked, this, guarded([this] { pushButtonWriteRegisterFile_Clicked(); }));
    connect(pPushButtonDump, &QPushButton::clicked, this, guarded([this] { pushButtonDump_Clicked(); }));
    connect(pPushButtonDumpAll, &QPushButton::clicked, this, guarded([this] { pushButtonDumpAll_Clicked(); }));

    logTimeinformation();
}

RegisterTableModel* IspRegisterWidget::createRegisterModel(QObject* pParent)
{
    return new RegisterTableModel(pParent);
}

QVector<RegisterValueFile::Row> IspRegisterWidget::rows() const
{
    const RegisterTableModel& model = *pRegisterTableModel;
    QVector<RegisterValueFile::Row> table;
    table.reserve(model.rowCount());
    for (int i = 0; i < model.rowCount(); ++i) {
        table.append({model.text(i, Column::ColumnName), model.text(i, Column::ColumnAddress),
                      model.text(i, Column::ColumnDefault), model.text(i, Column::ColumnValue)});
    }
    return table;
}

// The module menu --------------------------------------------------------

QString IspRegisterWidget::moduleListRead(rest::Reg& reg, const QString& consequence, Silence silence)
{
    Json::Value jList;
    try {
        reg.statusGet(jList);
    } catch (const std::exception& e) {
        const QString failure = QString::fromUtf8(e.what());
        statusMessage(failure);
        return isBoardLost(e) ? failure : QString();
    }
    if (jList.isNull() && silence == Silence::Lost) {
        return tr("no module list came back");
    }
    if (jList.isArray() && jList.size() > static_cast<Json::ArrayIndex>(BoardLimits::menuEntries)) {
        const QString what = tr("ISP Register: the board's module list (%1)").arg(entriesText(int(jList.size())));
        statusMessage(refusal(what, entriesText(BoardLimits::menuEntries), consequence));
        return QString();
    }
    jModuleList = jList.isArray() ? std::move(jList) : Json::Value(Json::arrayValue);
    const auto skipped = std::count_if(jModuleList.begin(), jModuleList.end(),
                                       [](const Json::Value& jModule) { return !isModuleEntry(jModule); });
    if (skipped > 0) {
        statusMessage(tr("ISP Register: %1 of the board's module list skipped: no \"module.id\" from 0 to %2")
                          .arg(entriesText(static_cast<int>(skipped)))
                          .arg(std::numeric_limits<int>::max()));
    }
    return QString();
}

void IspRegisterWidget::moduleMenuRebuild()
{
    // A list that fails or is refused leaves the entries of the last list
    // read.
    rest::Reg reg;
    moduleListRead(reg, tr("the menu keeps the modules read before"));
    pMenuModule->clear();
    for (const Json::Value& jModule : jModuleList) {
        if (!isModuleEntry(jModule)) {
            continue;
        }
        // The entry shows the description on one line and no longer than a
        // cell would; the whole of it names the module in files.
        const QString description = textOf(jModule, "description");
        const QString title = BoardText::line(translated(description), BoardLimits::cellTextBytes);
        QAction* pAction = pMenuModule->addAction(QString(title).replace('&', "&&"));
        pAction->setData(jModule["module.id"].asInt());
        pAction->setProperty("description", description);
    }
}

IspRegisterWidget::ListRead IspRegisterWidget::registerListRead(int moduleId, Json::Value& jList,
                                                                 const QString& consequence, QString& failure)
{
    try {
        rest::Reg().statusGet(moduleId, jList);
    } catch (const std::exception& e) {
        failure = QString::fromUtf8(e.what());
        return ListRead::Failed;
    }
    if (jList.isArray() && jList.size() > static_cast<Json::ArrayIndex>(BoardLimits::registerEntries)) {
        const QString what = tr("ISP Register: the board's register list (%1 registers)").arg(jList.size());
        failure = refusal(what, tr("%1 registers").arg(BoardLimits::registerEntries), consequence);
        return ListRead::Refused;
    }
    return ListRead::Read;
}

void IspRegisterWidget::moduleChoose(QAction* pAction)
{
    const QString buttonText = pPushButtonPopup->text();
    pPushButtonPopup->setText(pAction->text());

    const int moduleId = pAction->data().toInt();
    Json::Value jList(Json::arrayValue);
    QString failure;
    const ListRead read = registerListRead(moduleId, jList, tr("the table keeps the registers it showed"), failure);
    if (!failure.isEmpty()) {
        statusMessage(failure);
    }
    if (read == ListRead::Refused) {
        // The choice is undone whole: the module, its table with any values
        // loaded into it and the selection stay, so Save never writes one
        // module's registers under another's name.
        pPushButtonPopup->setText(buttonText);
        return;
    }
    if (read == ListRead::Failed) {
        jList = Json::Value(Json::arrayValue);
    }
    moduleChosenId = moduleId;
    xmlStringModuleName = RegisterValueFile::xmlName(pAction->property("description").toString());

    // A new table: no row is highlighted, and the boxes and the register
    // that Write writes to stay until a row is selected. When this is the
    // register's module, its value as read now is kept.
    pRegisterTableModel->registersSet(jList);
    registerFollow();
    for (int column = 0; column < RegisterTableModel::ColumnCount; ++column) {
        // The view measures the first thousand rows; the row of the longest
        // text is measured too, wherever it is.
        pTreeView->resizeColumnToContents(column);
        const int longest = pRegisterTableModel->longestRow(column);
        if (longest >= 0) {
            const int width = pTreeView->sizeHintForIndex(pRegisterTableModel->index(longest, column)).width();
            pTreeView->setColumnWidth(column, std::max(width, pTreeView->columnWidth(column)));
        }
    }
}

// Selection and the three value boxes -------------------------------------

void IspRegisterWidget::boxesShow(const QString& hexText, const QString& decText, const QString& binText)
{
    const bool wasEdited = isValueEdited;
    isValueEdited = false;
    // A box that shows the text already is left alone: the one being typed
    // into keeps its cursor.
    for (const auto& [pBox, text] : {std::pair(pLineEditHexValue, hexText), std::pair(pLineEditDecValue, decText),
                                     std::pair(pLineEditBinValue, binText)}) {
        if (pBox->text() != text) {
            pBox->setText(text);
        }
    }
    registerSelectedHexValue = hexText;
    registerSelectedDecValue = decText;
    registerSelectedBinValue = binText;
    isValueEdited = wasEdited;
}

void IspRegisterWidget::treeView_SelectionChanged(const QItemSelection& selected, const QItemSelection&)
{
    if (isSelectionFollowing || selected.indexes().isEmpty()) {
        return;
    }
    row = selected.indexes().first().row();
    registerSelectedAddress = pRegisterTableModel->text(row, Column::ColumnAddress);
    pLineEditAddress->setText(registerSelectedAddress);
    registerSelectedName = pRegisterTableModel->text(row, Column::ColumnName);
    registerSelectedModuleName = xmlStringModuleName;
    registerSelectedModuleId = moduleChosenId;

    const QString valueText = pRegisterTableModel->text(row, Column::ColumnValue);
    const std::optional<uint32_t> value = registerNumber(valueText, 16);
    // A value text that is no number shows as it is, with nothing to convert.
    boxesShow(valueText, value ? QString::number(*value) : QString(), value ? QString::number(*value, 2) : QString());
    // Nothing typed yet: a selection alone never arms Write.
    lineHexEditText.clear();
    linePreStringValue = valueText;
    registerValueRead = valueText;
    isValueEdited = true;

    const bool isWritable = pRegisterTableModel->text(row, Column::ColumnPermission).contains("W");
    for (QWidget* pWidget : {static_cast<QWidget*>(pLineEditHexValue), static_cast<QWidget*>(pLineEditDecValue),
                             static_cast<QWidget*>(pLineEditBinValue), static_cast<QWidget*>(pPushButtonSet)}) {
        pWidget->setEnabled(isWritable);
    }
}

void IspRegisterWidget::boxesRestore(HexForm form)
{
    // Nothing typed that converts: nothing for Write to send, whatever the
    // boxes show.
    lineHexEditText.clear();
    const std::optional<uint32_t> value = registerNumber(registerValueRead, 16);
    if (!value) {
        // No register selected (or its value is no number): nothing to
        // convert.
        boxesShow(registerValueRead, QString(), QString());
        return;
    }
    const QString hex = QString::number(*value, 16);
    const QString hexText = form == HexForm::AsRead ? registerValueRead : form == HexForm::Prefixed ? "0x" + hex : hex;
    boxesShow(hexText, QString::number(*value), QString::number(*value, 2));
}

void IspRegisterWidget::lineEditHexValue_TextChanged()
{
    if (!isValueEdited) {
        return;
    }
    isValueEdited = false;
    const QString text = pLineEditHexValue->text();
    if (text.compare("0x", Qt::CaseInsensitive) == 0) {
        // The prefix typed, the digits still to come: nothing to convert
        // yet, and Write refuses it as it stands.
        boxesShow(text, QString(), QString());
        lineHexEditText = text;
    } else if (const std::optional<uint32_t> value = registerNumber(text, 16)) {
        boxesShow(text, QString::number(*value), QString::number(*value, 2));
        lineHexEditText = text;
    } else {
        shortcut::errorMessageShow(pErrorMessageHexText, this, tr("HexText input error"));
        boxesRestore(HexForm::AsRead);
    }
    isValueEdited = true;
}

void IspRegisterWidget::lineEditDecValue_TextChanged()
{
    if (!isValueEdited) {
        return;
    }
    isValueEdited = false;
    lineDecEditText = pLineEditDecValue->text();
    if (const std::optional<uint32_t> value = registerNumber(lineDecEditText, 10)) {
        const QString hex = QString::number(*value, 16);
        boxesShow(hex, lineDecEditText, QString::number(*value, 2));
        lineHexEditText = hex;
    } else {
        shortcut::errorMessageShow(pErrorMessageHexText, this, tr("DecText input error"));
        boxesRestore(HexForm::Plain);
    }
    isValueEdited = true;
}

void IspRegisterWidget::lineEditBinValue_TextChanged()
{
    if (!isValueEdited) {
        return;
    }
    isValueEdited = false;
    lineBinEditText = pLineEditBinValue->text();
    if (const std::optional<uint32_t> value = registerNumber(lineBinEditText, 2)) {
        const QString hex = QString::number(*value, 16);
        // A typed binary text keeps its own form (leading zeros included).
        boxesShow("0x" + hex, QString::number(*value), lineBinEditText);
        lineHexEditText = hex;
    } else {
        shortcut::errorMessageShow(pErrorMessageBinText, this, tr("BinText input error"));
        boxesRestore(HexForm::Prefixed);
    }
    isValueEdited = true;
}

// Write --------------------------------------------------------------------

void IspRegisterWidget::pushButtonSet_Clicked()
{
    // Nothing typed since the selection, or since an entry refused. What
    // was typed is sent on every press, even when the table shows the
    // register holding it: what was read may have changed on the board
    // since, and a write-only register shows no state at all.
    if (!isValueEdited || lineHexEditText.isEmpty()) {
        return;
    }
    const std::optional<uint32_t> address = registerNumber(registerSelectedAddress, 16);
    if (!address) {
        statusMessage(tr("ISP Register: the address \"%1\" is not a hexadecimal number; nothing was written")
                          .arg(registerSelectedAddress));
        return;
    }
    const std::optional<uint32_t> value = registerNumber(lineHexEditText, 16);
    if (!value) {
        statusMessage(tr("ISP Register: the value \"%1\" is not a hexadecimal number; nothing was written")
                          .arg(lineHexEditText));
        return;
    }
    // What went wrong, in order: a write that failed is never hidden by a
    // later failure of the log or of the read back.
    QStringList failures;
    try {
        rest::Reg().configSet(*address, *value);
    } catch (const std::exception& e) {
        failures << QString::fromUtf8(e.what());
    }
    // Logged whether or not the board took it.
    failures << saveLogInforToXmlFile() << registersReadAgain();
    failures.removeAll(QString());
    if (!failures.isEmpty()) {
        statusMessage(failures.join("; "));
    }
}

void IspRegisterWidget::pushButtonRefresh_Clicked()
{
    const QString failure = registersReadAgain();
    if (!failure.isEmpty()) {
        statusMessage(failure);
    }
}

QString IspRegisterWidget::registersReadAgain()
{
    // The chosen module's registers read again, so that the Value column
    // shows what the board holds now. The value boxes and what Write would
    // send stay as they are; a read that fails or is refused leaves the
    // table as it was.
    const QString missing = moduleMissing(tr("reading its registers"));
    if (!missing.isEmpty()) {
        return missing;
    }
    const QString consequence = tr("the table keeps the registers it showed");
    Json::Value jList;
    QString failure;
    if (registerListRead(moduleChosenId, jList, consequence, failure) != ListRead::Read) {
        return failure;
    }
    if (!jList.isArray()) {
        return tr("ISP Register: the board's reply holds no register list; %1").arg(consequence);
    }
    pRegisterTableModel->registersRefresh(jList);
    selectionFollow();
    return QString();
}

int IspRegisterWidget::registerFollow()
{
    // The highlighted row when it is still the register's (a list of as
    // many rows keeps the selection where it was), else the first row with
    // its address.
    const bool isItsTable = !registerSelectedAddress.isEmpty() && registerSelectedModuleId == moduleChosenId;
    const int at = isItsTable ? pRegisterTableModel->rowOf(registerSelectedAddress, row) : -1;
    if (at >= 0) {
        row = at;
        registerValueRead = pRegisterTableModel->text(at, Column::ColumnValue);
    }
    return at;
}

void IspRegisterWidget::selectionFollow()
{
    const int at = registerFollow();
    QItemSelectionModel* pSelection = pTreeView->selectionModel();
    const QModelIndexList selected = pSelection->selectedRows();
    if (at == (selected.isEmpty() ? -1 : selected.first().row())) {
        return;
    }
    // The highlight moves, and the register that Write writes to stays: a
    // click on any other row then selects what that row shows.
    const QScopedValueRollback<bool> following(isSelectionFollowing, true);
    if (at < 0) {
        pSelection->clear();
        return;
    }
    const QModelIndex index = pRegisterTableModel->index(at, 0);
    pSelection->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    pTreeView->scrollTo(index);
}

// The write log --------------------------------------------------------------

void IspRegisterWidget::logTimeinformation()
{
    saveLogXmlFileName = QDateTime::currentDateTime().toString("yyyyMMdd-hhmmss");
}

QString IspRegisterWidget::logFileName() const
{
    return QDir::current().filePath(saveLogXmlFileName + ".xml");
}

QString IspRegisterWidget::saveLogInforToXmlFile()
{
    const QString fileName = logFileName();
    QDomDocument document;
    QString error;
    if (QFileInfo::exists(fileName) && !RegisterValueFile::read(fileName, document, error)) {
        return fileFailureText(tr("logging the write to"), fileName, error);
    }
    qDebug("File has Saved...");
    RegisterValueFile::logAppend(document, registerSelectedModuleName, RegisterValueFile::xmlName(registerSelectedName),
                                 registerSelectedAddress, RegisterValueFile::hexPrefixed(linePreStringValue),
                                 RegisterValueFile::hexPrefixed(lineHexEditText));
    if (!RegisterValueFile::write(fileName, document, error)) {
        return fileFailureText(tr("logging the write to"), fileName, error);
    }
    return QString();
}

// Register value files ---------------------------------------------------------

QString IspRegisterWidget::fileFailureText(const QString& what, const QString& fileName, const QString& reason) const
{
    return tr("ISP Register: %1 %2 failed: %3").arg(what, QDir::toNativeSeparators(fileName), reason);
}

void IspRegisterWidget::fileFailure(const QString& what, const QString& fileName, const QString& reason)
{
    statusMessage(fileFailureText(what, fileName, reason));
}

QString IspRegisterWidget::moduleMissing(const QString& what) const
{
    return xmlStringModuleName.isEmpty() ? tr("ISP Register: choose an ISP module before %1").arg(what) : QString();
}

bool IspRegisterWidget::isModuleChosen(const QString& what)
{
    const QString missing = moduleMissing(what);
    if (!missing.isEmpty()) {
        statusMessage(missing);
        return false;
    }
    return true;
}

void IspRegisterWidget::pushButtonWriteRegisterFile_Clicked()
{
    if (!isModuleChosen(tr("saving its registers"))) {
        return;
    }
    const QString fileName =
        QFileDialog::getSaveFileName(this, tr("Save XML File"), QDir::currentPath(), tr("XML Files (*.xml)"));
    if (QFileInfo::exists(fileName)) {
        registerFileReplace(fileName);
    } else {
        registerFileCreate(fileName);
    }
}

void IspRegisterWidget::pushButtonReadRegisterFile_Clicked()
{
    if (!isModuleChosen(tr("loading its registers"))) {
        return;
    }
    registerFileLoad(
        QFileDialog::getOpenFileName(this, tr("Open XML File"), QDir::currentPath(), tr("XML Files (*.xml)")));
}

void IspRegisterWidget::registerFileCreate(const QString& fileName)
{
    if (fileName.isEmpty()) {
        return;
    }
    QString error;
    if (!RegisterValueFile::write(fileName, RegisterValueFile::created(xmlStringModuleName, rows()), error)) {
        fileFailure(tr("saving"), fileName, error);
    }
}

void IspRegisterWidget::registerFileEdit(const QString& fileName, const std::function<void(QDomDocument&)>& edit)
{
    if (fileName.isEmpty()) {
        return;
    }
    QDomDocument document;
    QString error;
    if (!RegisterValueFile::read(fileName, document, error)) {
        fileFailure(tr("saving"), fileName, error + tr("; the file is unchanged"));
        return;
    }
    edit(document);
    if (!RegisterValueFile::write(fileName, document, error)) {
        fileFailure(tr("saving"), fileName, error);
    }
}

void IspRegisterWidget::registerFileReplace(const QString& fileName)
{
    registerFileEdit(fileName, [this](QDomDocument& document) {
        if (RegisterValueFile::hasModule(document, xmlStringModuleName)) {
            RegisterValueFile::moduleChange(document, xmlStringModuleName, rows());
        } else {
            RegisterValueFile::moduleInsert(document, xmlStringModuleName, rows());
        }
    });
}

void IspRegisterWidget::changeRegModuleFile(const QString& fileName)
{
    registerFileEdit(fileName, [this](QDomDocument& document) {
        RegisterValueFile::moduleChange(document, xmlStringModuleName, rows());
    });
}

void IspRegisterWidget::insertRegModuleFile(const QString& fileName)
{
    registerFileEdit(fileName, [this](QDomDocument& document) {
        RegisterValueFile::moduleInsert(document, xmlStringModuleName, rows());
    });
}

void IspRegisterWidget::registerFileLoad(const QString& fileName)
{
    if (fileName.isEmpty()) {
        return;
    }
    QDomDocument document;
    QString error;
    if (!RegisterValueFile::read(fileName, document, error)) {
        fileFailure(tr("loading"), fileName, error);
        return;
    }
    const auto values = RegisterValueFile::moduleValues(document, xmlStringModuleName, pRegisterTableModel->rowCount());
    if (!values) {
        shortcut::errorMessageShow(pErrorMessageReadRegisterFile, this,
                                   tr("The xml file you loaded doesn't have the ") + xmlStringModuleName +
                                       tr(" information"));
        return;
    }
    for (int i = 0; i < values->size(); ++i) {
        if ((*values)[i]) {
            pRegisterTableModel->valueSet(i, *(*values)[i]);
        }
    }
}

// Dumps ------------------------------------------------------------------------

void IspRegisterWidget::dumpAsk(const QString& defaultName)
{
    dump(QFileDialog::getSaveFileName(this, tr("Select Dump File"), QDir::current().filePath(defaultName),
                                      tr("JSON Files (*.json)"), nullptr, QFileDialog::DontResolveSymlinks),
         -1);
}

void IspRegisterWidget::pushButtonDump_Clicked()
{
    // The module name is a valid XML name: a plain base name too.
    dumpAsk(xmlStringModuleName + "_register_dump.json");
}

void IspRegisterWidget::pushButtonDumpAll_Clicked()
{
    dumpAsk("VISTREL_register_dump.json");
}

void IspRegisterWidget::dumpLimitSet(size_t bytes)
{
    dumpBytesMost = bytes;
}

void IspRegisterWidget::dump(const QString& fileName, int moduleId)
{
    if (fileName.isEmpty()) {
        return;
    }
    // Opened first, so that a file that cannot be written costs no request.
    // Whatever stops the dump leaves the file as it was.
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly)) {
        fileFailure(tr("dumping to"), fileName, file.errorString());
        return;
    }
    const QString nothingWritten = tr("nothing was written");
    // A board that did not answer: every later request would wait as long
    // in vain, so the dump stops where it was and writes nothing.
    const auto boardLost = [&](const QString& where, const QString& failure) {
        file.cancelWriting();
        statusMessage(tr("ISP Register: the dump stopped at %1, the board did not answer: %2; %3")
                          .arg(where, failure, nothingWritten));
    };

    // A list that fails or is refused: the dump goes on with the list read
    // before, unless no board answers.
    rest::Reg reg;
    const QString lost = moduleListRead(reg, tr("the dump holds the modules read before"), Silence::Lost);
    if (!lost.isEmpty()) {
        boardLost(tr("the module list"), lost);
        return;
    }
    struct Module {
        int id;
        QString description;
    };
    QVector<Module> modules;
    for (const Json::Value& jModule : jModuleList) {
        if (!isModuleEntry(jModule)) {
            continue;
        }
        const int id = jModule["module.id"].asInt();
        if (moduleId >= 0 && id > moduleId) {
            break;
        }
        modules.append({id, textOf(jModule, "description")});
    }

    // Which module is being read, and Cancel. The dialog takes events only
    // between two modules, never while a request waits for its reply.
    QProgressDialog progress(tr("Reading the register maps..."), tr("Cancel"), 0, int(modules.size()), this);
    progress.setWindowTitle(tr("Dump"));
    progress.setWindowModality(Qt::WindowModal);
    progress.setAutoClose(false);
    progress.setAutoReset(false);
    // A Cancel clicked while a request waited is seen here, the next time
    // the dialog takes events: before the next module, or before the file
    // is committed.
    const auto isCancelled = [&](const QString& when) {
        QCoreApplication::processEvents();
        if (!progress.wasCanceled()) {
            return false;
        }
        file.cancelWriting();
        statusMessage(tr("ISP Register: the dump was cancelled %1; %2").arg(when, nothingWritten));
        return true;
    };

    // Each module goes into the file as soon as its map has arrived, so the
    // dump holds one module's map at a time however many the board has.
    // The text is the whole array's, as one writer would write it.
    DumpText text(file);
    // The module read last, as the status bar names it.
    QString position;
    for (int i = 0; i < modules.size(); ++i) {
        const Module& module = modules[i];
        const auto positionOf = [&](const QString& name) {
            return tr("module %1 of %2 (%3)").arg(i + 1).arg(modules.size()).arg(name);
        };
        const QString description = BoardText::line(translated(module.description), BoardLimits::cellTextBytes);
        position = positionOf(description);
        // The dialog grows with its label: a board's long module name is cut
        // to a width that keeps the dialog, and its Cancel, on the screen.
        const QFontMetrics metrics = progress.fontMetrics();
        const QString shownName = metrics.elidedText(description, Qt::ElideRight, metrics.averageCharWidth() * 48);
        progress.setLabelText(tr("Reading %1").arg(positionOf(shownName)));
        progress.setValue(i);
        if (!progress.isVisible()) {
            progress.show();
        }
        if (isCancelled(tr("before %1").arg(position))) {
            return;
        }

        Json::Value jEntry;
        jEntry["module.id"] = module.id;
        jEntry["description"] = module.description.toStdString();
        jEntry["map"] = Json::Value();
        // A list that comes back null was not answered (a silent serial
        // line, an HTTP reply without a body).
        try {
            reg.statusGet(module.id, jEntry["map"]);
            if (jEntry["map"].isNull()) {
                boardLost(position, tr("no register list came back"));
                return;
            }
        } catch (const std::exception& e) {
            if (isBoardLost(e)) {
                boardLost(position, QString::fromUtf8(e.what()));
                return;
            }
            statusMessage(QString::fromUtf8(e.what()));
            jEntry["map"] = Json::Value();
        }
        const Json::Value& jMap = jEntry["map"];
        if (jMap.isArray() && jMap.size() > static_cast<Json::ArrayIndex>(BoardLimits::registerEntries)) {
            const QString what = tr("ISP Register: the board's register list of module %1 (%2 registers)")
                                     .arg(module.id)
                                     .arg(jMap.size());
            statusMessage(refusal(what, tr("%1 registers").arg(BoardLimits::registerEntries),
                                  tr("its map is dumped as null")));
            jEntry["map"] = Json::Value();
        }
        if (!text.append(jEntry, dumpBytesMost)) {
            file.cancelWriting();
            const QString what = tr("ISP Register: the register dump (%1 with %2)")
                                     .arg(QString::fromStdString(BoardLimits::bytesText(text.wanted())), position);
            statusMessage(refusal(what, QString::fromStdString(BoardLimits::bytesText(dumpBytesMost)), nothingWritten));
            return;
        }
    }
    progress.setValue(int(modules.size()));
    if (!modules.isEmpty() && isCancelled(tr("after %1").arg(position))) {
        return;
    }

    if (!text.close() || !file.commit()) {
        fileFailure(tr("dumping to"), fileName, file.errorString());
    }
}

/*
 * Checks that reading a page from the board changes only what the screen shows. shownControls()
 * snapshots each control a user can change as a name, a value text and whether it is visible. It
 * folds a parent's auto-exclusive radio buttons into one entry and makes repeated names unique.
 * ReadCheck::run() snapshots the page, applies the caller's board change, then runs the read. It
 * then asserts that the read sent only question requests, and that every visible control not named
 * as kept changed while each kept one did not. Finally it asks each question again and requires
 * the same reply as during the read.
 */
#include "read-check.h"

#include "page-controls.h"

#include "control/slider-spin-widget.h"
#include "json-app.h"
#include "rest/abstract.h"

#include <QAbstractButton>
#include <QAbstractItemModel>
#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScrollBar>
#include <QSet>
#include <QSpinBox>
#include <QTextEdit>

#include <algorithm>
#include <exception>

namespace lumidesk::test {

namespace {

// Whether `pWidget` is part of another control below `root` (the spin box
// of a slider row, the line edit of a combo or spin box, a table's editor),
// not a control of its own.
bool isPartOfControl(const QWidget* pWidget, const QWidget& root)
{
    // Starts at the parent and stops at root, so a combo box or slider row directly under the page
    // is a control while its inner line edit or spin box is skipped.
    for (const QWidget* pParent = pWidget->parentWidget(); pParent && pParent != &root;
         pParent = pParent->parentWidget()) {
        if (qobject_cast<const SliderSpinWidget*>(pParent) || qobject_cast<const QAbstractSpinBox*>(pParent) ||
            qobject_cast<const QComboBox*>(pParent) || qobject_cast<const QAbstractItemView*>(pParent)) {
            return true;
        }
    }
    return false;
}

// Every cell's text of `model` below `parent`, rows and columns in order.
void modelText(const QAbstractItemModel& model, const QModelIndex& parent, QStringList& texts)
{
    for (int row = 0; row < model.rowCount(parent); ++row) {
        for (int column = 0; column < model.columnCount(parent); ++column) {
            const QModelIndex index = model.index(row, column, parent);
            texts << model.data(index, Qt::DisplayRole).toString();
            const QVariant check = model.data(index, Qt::CheckStateRole);
            // The check state is added only where the model gives one, as its integer, so ticking
            // a check box cell changes the text as well.
            if (check.isValid()) {
                texts << QString::number(check.toInt());
            }
        }
        // Recursing through each row's first-column index puts tree children right after their
        // parent row; a row without children adds nothing.
        modelText(model, model.index(row, 0, parent), texts);
    }
}

// The text of a control's value; null when `pWidget` is no control a user
// changes.
QString valueOf(QWidget* pWidget)
{
    // 17 significant digits hold every bit of a double, so a change too small to show in the
    // widget's decimals still reads as a change.
    if (auto* pRow = qobject_cast<SliderSpinWidget*>(pWidget)) {
        return QString::number(pRow->value(), 'g', 17);
    }
    if (auto* pSpin = qobject_cast<QAbstractSpinBox*>(pWidget)) {
        // A spin box's text lags behind its value until it is first shown.
        if (pSpin->isReadOnly()) {
            // A read-only spin box gives null and so is treated as a display, not a control.
            return QString();
        }
        if (auto* pInteger = qobject_cast<QSpinBox*>(pSpin)) {
            return QString::number(pInteger->value());
        }
        if (auto* pReal = qobject_cast<QDoubleSpinBox*>(pSpin)) {
            return QString::number(pReal->value(), 'g', 17);
        }
        return pSpin->text();
    }
    if (auto* pBox = qobject_cast<QComboBox*>(pWidget)) {
        // Index and text together, so a change of either is seen, such as the same index showing a
        // renamed entry.
        return QString::number(pBox->currentIndex()) + " " + pBox->currentText();
    }
    if (auto* pGroup = qobject_cast<QGroupBox*>(pWidget)) {
        // A group box without a check box gives null, like a button that cannot be toggled, and is
        // left out of the snapshot.
        return pGroup->isCheckable() ? QString(pGroup->isChecked() ? "checked" : "unchecked") : QString();
    }
    if (auto* pButton = qobject_cast<QAbstractButton*>(pWidget)) {
        return pButton->isCheckable() ? QString(pButton->isChecked() ? "checked" : "unchecked") : QString();
    }
    if (auto* pLineEdit = qobject_cast<QLineEdit*>(pWidget)) {
        return pLineEdit->isReadOnly() ? QString() : "text " + pLineEdit->text();
    }
    if (auto* pText = qobject_cast<QPlainTextEdit*>(pWidget)) {
        return pText->isReadOnly() ? QString() : "text " + pText->toPlainText();
    }
    if (auto* pText = qobject_cast<QTextEdit*>(pWidget)) {
        return pText->isReadOnly() ? QString() : "text " + pText->toPlainText();
    }
    if (auto* pSlider = qobject_cast<QAbstractSlider*>(pWidget)) {
        // A scroll bar gives null and is left out; any other slider gives its integer value.
        return qobject_cast<QScrollBar*>(pWidget) ? QString() : QString::number(pSlider->value());
    }
    if (auto* pView = qobject_cast<QAbstractItemView*>(pWidget)) {
        if (!pView->model()) {
            return QString();
        }
        QStringList texts;
        modelText(*pView->model(), QModelIndex(), texts);
        // All cells joined by "|" form one value, so a change in any cell changes the view's
        // value; an empty model gives just "cells ".
        return "cells " + texts.join("|");
    }
    return QString();
}

QString labelText(QLayoutItem* pItem)
{
    auto* pLabel = pItem ? qobject_cast<QLabel*>(pItem->widget()) : nullptr;
    // Null for a missing item, a widget that is no label or an empty label, so callers skip blank
    // cells by isEmpty().
    return pLabel && !pLabel->text().isEmpty() ? withoutMnemonics(pLabel->text()) : QString();
}

// The label that names `pWidget` in the grid, form or row that holds it:
// the nearest label left of it in its grid row, with the heading of its
// grid column when the label is not its neighbour.
QString besideLabel(QWidget* pWidget)
{
    QWidget* pParent = pWidget->parentWidget();
    if (!pParent) {
        return QString();
    }
    // The parent's own layout is asked first, then any layouts nested below it, since a widget in
    // a sub-layout has the same parent widget.
    QList<QLayout*> layouts = pParent->findChildren<QLayout*>();
    if (pParent->layout()) {
        layouts.prepend(pParent->layout());
    }
    for (QLayout* pLayout : layouts) {
        const int index = pLayout->indexOf(pWidget);
        if (index < 0) {
            continue;
        }
        if (auto* pGrid = qobject_cast<QGridLayout*>(pLayout)) {
            int row = 0;
            int column = 0;
            int rowSpan = 0;
            int columnSpan = 0;
            pGrid->getItemPosition(index, &row, &column, &rowSpan, &columnSpan);
            QString rowCaption;
            int captionColumn = column - 1;
            // Scans left to the first column holding a non-empty label; a spin box at row 2,
            // column 3 with a label at column 1 and an empty column 2 ends with captionColumn 1,
            // so isNeighbour is false.
            while (captionColumn >= 0 && (rowCaption = labelText(pGrid->itemAtPosition(row, captionColumn))).isEmpty()) {
                --captionColumn;
            }
            const bool isNeighbour = captionColumn == column - 1;
            // Row 0 is taken as the column headings, so a widget in row 0 gets no heading.
            const QString heading = row > 0 ? labelText(pGrid->itemAtPosition(0, column)) : QString();
            if (!rowCaption.isEmpty() && (isNeighbour || heading.isEmpty())) {
                return rowCaption;
            }
            if (!rowCaption.isEmpty()) {
                // A caption further left under a heading gives both, such as "Red / Gain" for a
                // caption "Red" and a heading "Gain".
                return rowCaption + " / " + heading;
            }
            return heading;
        }
        if (auto* pForm = qobject_cast<QFormLayout*>(pLayout)) {
            auto* pLabel = qobject_cast<QLabel*>(pForm->labelForField(pWidget));
            return pLabel ? withoutMnemonics(pLabel->text()) : QString();
        }
        // In a box layout only the item just before the widget is looked at, and only a non-empty
        // label names it.
        if (qobject_cast<QBoxLayout*>(pLayout) && index > 0) {
            return labelText(pLayout->itemAt(index - 1));
        }
    }
    return QString();
}

// The caption of the nearest group box around `pWidget` below `root`.
QString groupTitle(const QWidget* pWidget, const QWidget& root)
{
    for (const QWidget* pParent = pWidget->parentWidget(); pParent && pParent != &root;
         pParent = pParent->parentWidget()) {
        if (auto* pGroup = qobject_cast<const QGroupBox*>(pParent)) {
            return withoutMnemonics(pGroup->title());
        }
    }
    return QString();
}

// The nearest group box with a title, or named panel, around `pControl`
// below `root`.
QString contextOf(const QObject* pControl, const QWidget& root)
{
    for (const QObject* pParent = pControl->parent(); pParent && pParent != &root; pParent = pParent->parent()) {
        auto* pGroup = qobject_cast<const QGroupBox*>(pParent);
        if (pGroup && pGroup != pControl && !pGroup->title().isEmpty()) {
            return withoutMnemonics(pGroup->title());
        }
        // Object names starting with "qt_" are the ones Qt gives its internal widgets and are
        // passed over; the first other named widget is taken even when no titled group box is
        // around it.
        if (pParent->isWidgetType() && !pParent->objectName().isEmpty() && !pParent->objectName().startsWith("qt_")) {
            return pParent->objectName();
        }
    }
    return QString();
}

// Whether a request only asks the board: a "...Get(...)", or the input
// count and index.
bool isQuestion(const std::string& function)
{
    // Judged on the function text of the request alone: anything containing "Get(" counts as a
    // question, and any other request as a change.
    return function.find("Get(") != std::string::npos || function == "rest::Camera::inputInfo(...)";
}

QString nameOf(QWidget* pWidget, const QWidget& root)
{
    if (auto* pRow = qobject_cast<SliderSpinWidget*>(pWidget)) {
        const QLabel* pLabel = pRow->findChild<QLabel*>();
        return pLabel ? withoutMnemonics(pLabel->text()) : QString();
    }
    if (auto* pGroup = qobject_cast<QGroupBox*>(pWidget)) {
        return withoutMnemonics(pGroup->title());
    }
    if (auto* pButton = qobject_cast<QAbstractButton*>(pWidget); pButton && !pButton->text().isEmpty()) {
        return withoutMnemonics(pButton->text());
    }
    // Names are tried in order: a slider row's label, a group's title, a button's text, the layout
    // label, the object name, and last the class name after the enclosing group title, such as
    // "Output / QSpinBox".
    const QString beside = besideLabel(pWidget);
    if (!beside.isEmpty()) {
        return beside;
    }
    if (!pWidget->objectName().isEmpty()) {
        return pWidget->objectName();
    }
    const QString group = groupTitle(pWidget, root);
    return (group.isEmpty() ? QString() : group + " / ") + pWidget->metaObject()->className();
}

}  // namespace

QMap<const QObject*, ShownControl> shownControls(QWidget& page)
{
    QMap<const QObject*, ShownControl> shown;
    QMap<const QObject*, QList<QRadioButton*>> radioGroups;
    for (QWidget* pWidget : page.findChildren<QWidget*>()) {
        if (isPartOfControl(pWidget, page)) {
            continue;
        }
        // Auto-exclusive radio buttons are gathered by their parent and become one entry below, so
        // choosing another button of that parent reads as one changed control.
        if (auto* pRadio = qobject_cast<QRadioButton*>(pWidget); pRadio && pRadio->autoExclusive()) {
            radioGroups[pRadio->parent()].append(pRadio);
            continue;
        }
        const QString value = valueOf(pWidget);
        if (!value.isNull()) {
            shown.insert(pWidget, {nameOf(pWidget, page), value, pWidget->isVisibleTo(&page)});
        }
    }
    for (auto group = radioGroups.cbegin(); group != radioGroups.cend(); ++group) {
        // Starts as "none" and invisible; it becomes visible if any of its buttons is, and takes
        // the text of the checked button as its value.
        ShownControl control{QString(), "none", false};
        QStringList texts;
        for (QRadioButton* pRadio : group.value()) {
            texts << withoutMnemonics(pRadio->text());
            control.isVisible = control.isVisible || pRadio->isVisibleTo(&page);
            if (pRadio->isChecked()) {
                control.value = withoutMnemonics(pRadio->text());
            }
        }
        auto* pGroup = qobject_cast<const QGroupBox*>(group.key());
        // Keyed by the parent object, so the entry matches between the before and after snapshots;
        // a group without a title is named by its buttons' texts, such as "radios Off, On".
        control.name = pGroup && !pGroup->title().isEmpty() ? withoutMnemonics(pGroup->title())
                                                            : "radios " + texts.join(", ");
        shown.insert(group.key(), control);
    }

    // Names that repeat get the group or panel they are in before them,
    // and those that still repeat a number, in the order the page holds them.
    QMap<QString, int> seen;
    for (const ShownControl& control : shown) {
        ++seen[control.name];
    }
    for (auto control = shown.begin(); control != shown.end(); ++control) {
        if (seen.value(control->name) > 1) {
            // Only names that repeat get a prefix, and only when contextOf() finds a titled group
            // or named panel.
            const QString context = contextOf(control.key(), page);
            if (!context.isEmpty()) {
                control->name = context + " / " + control->name;
            }
        }
    }
    // Counted again because a prefix may leave two names still equal.
    seen.clear();
    for (const ShownControl& control : shown) {
        ++seen[control.name];
    }
    QMap<QString, int> numbered;
    // Numbering follows page.findChildren() rather than the map, which is ordered by pointer, so
    // two "Gain" controls become "Gain #1" and "Gain #2" in widget tree order.
    for (const QObject* pControl : page.findChildren<QObject*>()) {
        auto found = shown.find(pControl);
        if (found != shown.end() && seen.value(found->name) > 1) {
            found->name += " #" + QString::number(++numbered[found->name]);
        }
    }
    return shown;
}

ReadCheck& ReadCheck::keeping(const QStringList& names)
{
    // Names add up over calls; each must equal a control's final name, prefix and number included.
    kept << names;
    return *this;
}

ReadCheck& ReadCheck::readingBy(std::function<void()> fRead)
{
    // Replaces any earlier reader; without one, run() reads through board.refreshStatus().
    read = std::move(fRead);
    return *this;
}

ReadCheck& ReadCheck::drifting(const std::vector<std::string>& functions)
{
    // These functions must still be questions, but their replies are not compared after the read.
    driftingFunctions.insert(driftingFunctions.end(), functions.begin(), functions.end());
    return *this;
}

::testing::AssertionResult ReadCheck::run(BoardWindow& board, QWidget& page,
                                          const std::function<void()>& boardChange) const
{
    const QMap<const QObject*, ShownControl> before = shownControls(page);
    boardChange();
    board.requestsClear();
    const std::vector<board_sim::Server::Exchange> history = board.board().exchanges();
    // Exchanges up to this sequence number belong to the change or came before it; an empty
    // history gives 0, so every exchange after it counts as part of the read.
    const uint64_t mark = history.empty() ? 0 : history.back().sequence;
    if (read) {
        read();
    } else {
        board.refreshStatus();
    }

    QStringList faults;
    std::vector<board_sim::Server::Exchange> reads;
    for (const board_sim::Server::Exchange& exchange : board.board().exchanges()) {
        if (exchange.sequence <= mark) {
            continue;
        }
        const std::string function = exchange.request["function"].asString();
        // Any request that is no question is a fault, shown with its whole request text, and the
        // remaining checks still run.
        if (!isQuestion(function)) {
            faults << "the read sent " + QString::fromStdString(function) + ": " +
                          QString::fromStdString(t_common::JsonApp::toString(exchange.request, ""));
        } else {
            reads.push_back(exchange);
        }
    }
    // A read that sent nothing is a fault as well.
    if (reads.empty() && faults.isEmpty()) {
        faults << "the read sent no request";
    }

    const QMap<const QObject*, ShownControl> after = shownControls(page);
    QStringList unchanged;
    QStringList keptChanged;
    QSet<QString> named;
    for (auto control = after.cbegin(); control != after.cend(); ++control) {
        named.insert(control->name);
        // Hidden controls are not judged, but their names were already added above and so still
        // count for the check that each kept name exists.
        if (!control->isVisible) {
            continue;
        }
        const bool isKept = kept.contains(control->name);
        const auto old = before.find(control.key());
        // A control missing from the before snapshot counts as changed.
        const bool isSame = old != before.end() && old->value == control->value;
        // A spin box showing 5 both before and after, and not kept, is reported as "Gain (5)"; a
        // kept control that changed is reported by name alone.
        if (isSame && !isKept) {
            unchanged << control->name + " (" + control->value + ")";
        } else if (!isSame && isKept) {
            keptChanged << control->name;
        }
    }
    if (!unchanged.isEmpty()) {
        faults << "the read left these controls as they were (change their fields on the board, or name them "
                  "as kept): " +
                      unchanged.join("; ");
    }
    if (!keptChanged.isEmpty()) {
        faults << "named as kept but changed: " + keptChanged.join("; ");
    }
    for (const QString& name : kept) {
        if (!named.contains(name)) {
            faults << "no control is named " + name;
        }
    }

    // The board's records as the read found them.
    for (const board_sim::Server::Exchange& exchange : reads) {
        const std::string function = exchange.request["function"].asString();
        // Status questions and the functions named as drifting are not asked again.
        if (function.find("statusGet(") != std::string::npos ||
            std::find(driftingFunctions.begin(), driftingFunctions.end(), function) != driftingFunctions.end()) {
            continue;
        }
        Json::Value jReply;
        try {
            // A question that throws when asked again is recorded as a fault, and the next
            // question is checked.
            rest::Abstract().request(exchange.request, jReply, 5);
        } catch (const std::exception& e) {
            faults << "asked again, " + QString::fromStdString(function) + " failed: " + e.what();
            continue;
        }
        // As texts: a number read back from the wire may differ in its
        // JSON type (unsigned, signed) from the one the board built.
        const std::string now = t_common::JsonApp::toString(jReply, "");
        const std::string then = t_common::JsonApp::toString(exchange.reply, "");
        if (now != then) {
            faults << "after the read the board answers " + QString::fromStdString(function) + " with " +
                          QString::fromStdString(now) + ", during it with " + QString::fromStdString(then);
        }
    }
    // The requests of this check are cleared as well, as after the board change.
    board.requestsClear();

    if (faults.isEmpty()) {
        return ::testing::AssertionSuccess();
    }
    // All faults go into one failure message, one per line.
    return ::testing::AssertionFailure() << faults.join("\n").toStdString();
}

::testing::AssertionResult readChangesOnlyTheScreen(BoardWindow& board, QWidget& page,
                                                    const std::function<void()>& boardChange, const ReadCheck& check)
{
    return check.run(board, page, boardChange);
}

std::function<void()> pollTick(QWidget& page)
{
    // Holds the page by reference, so the page must outlive the function; each call looks up the
    // page's timer again and fires it once, throwing when there is none.
    return [&page] { tick(pageTimer(page)); };
}

}  // namespace lumidesk::test

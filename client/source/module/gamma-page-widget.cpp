/*
 * Page for one generation of the gamma module. It holds the board's rest::Gc::Config and an enable
 * box, and works with a curve editor attached after construction. Each valueChanged from the
 * editor leads to configSet, which prepares the curves and sends the whole config. updateStatus
 * reads the enable state and config, marks the record as read and shows the curve. editorAttach
 * must run before any enable change or status read, since both use pEditor.
 */
#include "module/gamma-page-widget.h"

#include "control/gamma-abstract-widget.h"
#include "module/record-controls.h"
#include "shortcut/no-signals.h"

#include <QCheckBox>
#include <QGridLayout>

GammaPageWidget::GammaPageWidget(QWidget* pParent, QString name, rest::Gc::Generation generation)
    : AbstractWidget(pParent, name, false), generation(generation)
{
}

void GammaPageWidget::controlsBuild()
{
    AbstractWidget::controlsBuild();
    pCheckBoxEnable = new QCheckBox(tr("Enable ") + objectName());
    pGridLayoutScrollArea->addWidget(pCheckBoxEnable, pGridLayoutScrollArea->rowCount(), 0, 1, 2);
    connect(pCheckBoxEnable, &QCheckBox::toggled, this, guarded([this](bool isChecked) { enableSet(isChecked); }));
}

void GammaPageWidget::editorAttach(GammaAbstractWidget* pCurveEditor)
{
    pEditor = pCurveEditor;
    connect(pEditor, &GammaAbstractWidget::valueChanged, this, guarded([this] { configSet(); }));
}

void GammaPageWidget::enableSet(bool isEnable)
{
    rest::Gc().enableSet(isEnable, generation);
    pEditor->setEnabled(!isEnable);
}

void GammaPageWidget::configSet()
{
    recordReadRequire(isRead);
    curvesPrepare();
    rest::Gc().configSet(config, generation);
}

void GammaPageWidget::updateStatus()
{
    bool isEnable = false;
    rest::Gc::Config board{};
    rest::Gc().enableGet(isEnable, generation).configGet(board, generation);
    config = board;
    isRead = true;
    shortcut::NoSignals::setChecked(pCheckBoxEnable, isEnable);
    pEditor->setEnabled(!isEnable);
    curveShow();
}

/*
 * Page for HDR version 1.2. A Native checkbox locks the mode and base-frame boxes and both combine
 * groups. The 2DOL button hides the three-exposure group. Each CombineWidget holds four slider
 * rows bound to one entry of parameters: index 0 for long-short and index 1 for
 * long-short-very-short. Any row change or mode click runs configSet through guarded. configSet
 * copies the rows into config.v1_2, keeps each transition range ordered and sends the config.
 * updateStatus reads status and config and sets every control back.
 */
#include "module/hdr1-2-widget.h"

#include "control/slider-spin-widget.h"
#include "shortcut/no-signals.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

using V1_2 = rest::Hdr::Config::V1_2;

// The fields of the combination `index` for its group's rows.
void combineBind(RecordControls<V1_2>& controls, CombineWidget* pCombine, int index)
{
    // index picks parameters[0] or parameters[1], so each group's rows write only to their own
    // entry.
    controls.bind(pCombine->pSliderSpinWidgetExposureRatio,
                  recordField<V1_2>([index](V1_2& r) -> auto& { return r.parameters[index].exposureRatio; }));
    controls.bind(pCombine->pSliderSpinWidgetExtensionBit,
                  recordField<V1_2>([index](V1_2& r) -> auto& { return r.parameters[index].extensionBit; }));
    controls.bind(pCombine->pSliderSpinWidgetTransRangeBegin,
                  recordField<V1_2>([index](V1_2& r) -> auto& { return r.parameters[index].trans.begin; }));
    controls.bind(pCombine->pSliderSpinWidgetTransRangeEnd,
                  recordField<V1_2>([index](V1_2& r) -> auto& { return r.parameters[index].trans.end; }));
}

}  // namespace

CombineWidget::CombineWidget(QString title, QWidget* pParent)
    : QWidget(pParent)
{
    auto* pLayout = new QVBoxLayout(this);
    pLayout->setContentsMargins(0, 0, 0, 0);
    pGroupBox = new QGroupBox(title);
    pLayout->addWidget(pGroupBox);
    auto* pRows = new QVBoxLayout(pGroupBox);

    // The rows are stacked in the order of the calls below, each with its own range and decimals.
    const auto row = [pRows](const QString& text, double min, double max, int decimals) {
        auto* pRow = new SliderSpinWidget(text);
        pRow->setRange(min, max);
        pRow->setDecimals(decimals);
        pRows->addWidget(pRow);
        return pRow;
    };
    pSliderSpinWidgetExposureRatio = row(tr("Exposure Ratio"), 1, 256, 0);
    pSliderSpinWidgetExtensionBit = row(tr("Extension Bit"), 0, 4, 0);
    pSliderSpinWidgetTransRangeBegin = row(tr("Trans Range Begin"), 0, 1, 2);
    pSliderSpinWidgetTransRangeEnd = row(tr("Trans Range End"), 0, 1, 2);

    connect(pSliderSpinWidgetExposureRatio, &SliderSpinWidget::valueChanged, this, [this] { emit valueChanged(); });
    connect(pSliderSpinWidgetExtensionBit, &SliderSpinWidget::valueChanged, this, [this] { emit valueChanged(); });
    // The correction runs with signals live: the corrected row reports too.
    connect(pSliderSpinWidgetTransRangeBegin, &SliderSpinWidget::valueChanged, this, [this] {
        // Example: with End at 0.40, moving Begin to 0.55 sets Begin back to 0.40; because the
        // test is >=, the rows can end up equal but never with Begin above End.
        if (pSliderSpinWidgetTransRangeBegin->value() >= pSliderSpinWidgetTransRangeEnd->value()) {
            pSliderSpinWidgetTransRangeBegin->setValue(pSliderSpinWidgetTransRangeEnd->value());
        }
        emit valueChanged();
    });
    connect(pSliderSpinWidgetTransRangeEnd, &SliderSpinWidget::valueChanged, this, [this] {
        // In the same way, End is raised to Begin when it is moved to or below it: with Begin at
        // 0.30, dragging End to 0.10 gives End 0.30.
        if (pSliderSpinWidgetTransRangeBegin->value() >= pSliderSpinWidgetTransRangeEnd->value()) {
            pSliderSpinWidgetTransRangeEnd->setValue(pSliderSpinWidgetTransRangeBegin->value());
        }
        emit valueChanged();
    });
}

Hdr1_2Widget::Hdr1_2Widget(QWidget* pParent, QString name)
    : AbstractWidget(pParent, name)
{
}

void Hdr1_2Widget::controlsBuild()
{
    AbstractWidget::controlsBuild();
    pCheckBoxNative = new QCheckBox(tr("Native Hdr"));
    // The lambda reads the four group pointers when it runs, so toggling works only after they are
    // created below; the checkbox itself stays enabled.
    connect(pCheckBoxNative, &QCheckBox::toggled, this, [this](bool isChecked) {
        const auto locked = {static_cast<QWidget*>(pGroupBoxMode), static_cast<QWidget*>(pGroupBoxBaseFrame),
                             static_cast<QWidget*>(pCombineWidgetLongShort),
                             static_cast<QWidget*>(pCombineWidgetLongShortVeryShort)};
        for (QWidget* pWidget : locked) {
            pWidget->setEnabled(!isChecked);
        }
    });

    pGroupBoxMode = new QGroupBox(tr("Mode"));
    auto* pModeLayout = new QVBoxLayout(pGroupBoxMode);
    pRadioButton2Dol = new QRadioButton(tr("2DOL"));
    // Checking 2DOL, even from setChecked, hides the very-short group; 3DOL shows it again.
    connect(pRadioButton2Dol, &QRadioButton::toggled, this,
            [this](bool isChecked) { pCombineWidgetLongShortVeryShort->setVisible(!isChecked); });
    pRadioButton3Dol = new QRadioButton(tr("3DOL"));
    pModeLayout->addWidget(pRadioButton2Dol);
    pModeLayout->addWidget(pRadioButton3Dol);
    auto* pButtonGroupMode = new QButtonGroup(this);
    pButtonGroupMode->addButton(pRadioButton2Dol);
    pButtonGroupMode->addButton(pRadioButton3Dol);
    // buttonClicked fires on user clicks and not on setChecked, so updateStatus setting the mode
    // does not send the config. The mode buttons have no record field, so a click only re-sends
    // what the rows hold.
    connect(pButtonGroupMode, QOverload<QAbstractButton*>::of(&QButtonGroup::buttonClicked), this,
            guarded([this] { configSet(); }));

    pGroupBoxBaseFrame = new QGroupBox(tr("Base Frame"));
    auto* pBaseLayout = new QVBoxLayout(pGroupBoxBaseFrame);
    pRadioButtonLong = new QRadioButton(tr("Long"));
    pRadioButtonShort = new QRadioButton(tr("Short"));
    pBaseLayout->addWidget(pRadioButtonLong);
    // These two buttons have no QButtonGroup; they stay exclusive as sibling radio buttons inside
    // their own group box.
    pBaseLayout->addWidget(pRadioButtonShort);

    // Created without a parent; the grid below takes ownership when it is added.
    pCombineWidgetLongShort = new CombineWidget(tr("Long Short Combine"), nullptr);
    connect(pCombineWidgetLongShort, &CombineWidget::valueChanged, this, guarded([this] { configSet(); }));
    pCombineWidgetLongShortVeryShort = new CombineWidget(tr("Long Short Very Short Combine"), nullptr);
    connect(pCombineWidgetLongShortVeryShort, &CombineWidget::valueChanged, this, guarded([this] { configSet(); }));

    pGridLayoutScrollArea->addWidget(pCheckBoxNative, 0, 0, 1, 2);
    pGridLayoutScrollArea->addWidget(pGroupBoxMode, 1, 0);
    pGridLayoutScrollArea->addWidget(pGroupBoxBaseFrame, 1, 1);
    pGridLayoutScrollArea->addWidget(pCombineWidgetLongShort, 2, 0, 1, 2);
    pGridLayoutScrollArea->addWidget(pCombineWidgetLongShortVeryShort, 3, 0, 1, 2);
    pGridLayoutScrollArea->setRowStretch(4, 1);

    // This runs before the bindings, so the page starts in 2DOL with the very-short group hidden.
    pRadioButton2Dol->setChecked(true);
    pRadioButtonLong->setChecked(true);

    // The base frame: "Long" 0, "Short" 1 in the record's mode. A mode the
    // board gives beyond these shows "Short" and stays until the user picks.
    controls.bind(pRadioButtonShort, recordField<V1_2>([](V1_2& r) -> auto& { return r.mode; },
                                                       [](double isShort) {
                                                           // Example: with Short checked the control reads 1
                                                           // and the mode becomes LongShortVeryShort; unchecked
                                                           // it reads 0 and becomes LongShort.
                                                           return isShort != 0.0 ? V1_2::LongShortVeryShort
                                                                                 : V1_2::LongShort;
                                                       }));
    combineBind(controls, pCombineWidgetLongShort, 0);
    combineBind(controls, pCombineWidgetLongShortVeryShort, 1);
}

void Hdr1_2Widget::configSet()
{
    recordReadRequire(controls.hasFilled());
    // The values from before the copy show which end of a range the user moved.
    const V1_2 before = config.v1_2;
    controls.take(config.v1_2);
    // A range corrected to Begin equal to End on the rows is equal in the
    // record too, even where a row showed the board's value rounded.
    for (int i = 0; i < 2; ++i) {
        V1_2::Parampeter::Range& trans = config.v1_2.parameters[i].trans;
        const CombineWidget* pCombine = i == 0 ? pCombineWidgetLongShort : pCombineWidgetLongShortVeryShort;
        // A range is skipped when its rows differ or when the record is already ordered (begin not
        // above end).
        if (pCombine->pSliderSpinWidgetTransRangeBegin->value() != pCombine->pSliderSpinWidgetTransRangeEnd->value() ||
            trans.begin <= trans.end) {
            continue;
        }
        // Example: the rows both show 0.50 while the record holds begin 0.503 and end 0.501. If
        // begin changed since the read, it becomes 0.501. If only end changed, end becomes 0.503.
        // If neither changed, the pair is sent as it is.
        if (trans.begin != before.parameters[i].trans.begin) {
            trans.begin = trans.end;
        } else if (trans.end != before.parameters[i].trans.end) {
            trans.end = trans.begin;
        }
    }
    rest::Hdr().configSet(config, rest::Hdr::V1_2);
}

void Hdr1_2Widget::updateStatus()
{
    rest::Hdr::Status status;
    rest::Hdr hdr;
    // The 2DOL or 3DOL mode comes from the status, and everything else comes from the config.
    hdr.statusGet(status, rest::Hdr::V1_2).configGet(config, rest::Hdr::V1_2);
    // With signals live: "2DOL" hides or shows the three-exposure group.
    (status.v1_2.mode == rest::Hdr::Status::V1_2::_2Dol ? pRadioButton2Dol : pRadioButton3Dol)->setChecked(true);
    (config.v1_2.mode == V1_2::LongShort ? pRadioButtonLong : pRadioButtonShort)->setChecked(true);
    // The rows are filled only after the radio buttons, so the group visibility is already set.
    controls.fill(config.v1_2);
}

/*
 * Edits the board's color processing through an enable box, three range boxes for chroma output,
 * luma input and luma output, and four slider rows for contrast, brightness, saturation and hue.
 * Every change applies one Change to record.config and then sends the whole record with
 * rest::Cproc. updateStatus reads the enable state and config from the board, then fills the boxes
 * and sliders without signals. While processing is enabled, the range boxes, their labels and the
 * slider rows are disabled.
 */
#include "module/cproc-widget.h"

#include "shortcut/no-signals.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>

#include <vector>

namespace {

using Config = FotrixCprocConfig_t;

// One range selector: its caption, its items with their values, and the
// record field it stands for.
struct RangeBox {
    const char* text;
    // Member pointers let one loop create each label and box and store them in this widget's named
    // fields.
    QLabel* CProcWidget::*pLabel;
    QComboBox* CProcWidget::*pBox;
    const char* boxName;
    std::vector<std::pair<const char*, unsigned int>> items;
    // get and put convert between the record's enum field and the int that the box's item data
    // holds.
    std::function<int(const Config&)> get;
    std::function<void(Config&, int)> put;
};

// The enum member is cast to int, so every range box shares one get type.
template <typename E>
std::function<int(const Config&)> rangeGet(E Config::*member)
{
    return [member](const Config& config) { return static_cast<int>(config.*member); };
}

template <typename E>
std::function<void(Config&, int)> rangePut(E Config::*member)
{
    return [member](Config& config, int value) { config.*member = static_cast<E>(value); };
}

}  // namespace

CProcWidget::CProcWidget(QWidget* pParent)
    : AbstractWidget(pParent, "Color Processing")
{
}

void CProcWidget::controlsBuild()
{
    AbstractWidget::controlsBuild();
    // Hue's range, -90 to 89.296875, covers 256 values in steps of 0.703125: (89.296875 + 90) /
    // 0.703125 = 255 steps.
    rows = sliders.sliderRows({{tr("Contrast"), 0.3, 1.9921875, 7, recordField(&Config::contrast), 0.0078125},
                               {tr("Brightness"), -128, 127, 0, recordField(&Config::brightness)},
                               {tr("Saturation"), 0, 1.9921875, 7, recordField(&Config::saturation), 0.0078125},
                               {tr("Hue"), -90, 89.296875, 0, recordField(&Config::hue), 0.703125}},
                              guarded([this](int index) {
                                  configSet([this, index](Config& config) { sliders.put(index, config); });
                              }));
    pCheckBoxEnable = new QCheckBox(tr("Enable Color Processing"));
    pGridLayoutScrollArea->addWidget(pCheckBoxEnable, 0, 0, 1, 2);
    // enableSet guards only the board call, so the lock below it still runs when the call fails.
    connect(pCheckBoxEnable, &QCheckBox::toggled, this, [this](bool isChecked) { enableSet(isChecked); });

    const std::vector<RangeBox> ranges = {
        {"Chrominance clipping range at output", &CProcWidget::pQLabelChrominanceclippingrangeatoutput,
         &CProcWidget::pComboBoxChromaOut, "pComboBoxChromaOut", {{"BT.601 (16..240)", 1}, {"Full Range (0..255)", 2}},
         rangeGet(&Config::ChromaOut), rangePut(&Config::ChromaOut)},
        {"Luminance input range (offset processing)", &CProcWidget::pQLabelLuminanceinputrangeoffsetprocessing,
         &CProcWidget::pComboBoxLumaIn, "pComboBoxLumaIn", {{"BT.601 (64..940)", 1}, {"Full Range (0..1023)", 2}},
         rangeGet(&Config::LumaIn), rangePut(&Config::LumaIn)},
        {"Luminance clipping range at output", &CProcWidget::pQLabelLuminanceclippingrangeatoutput,
         &CProcWidget::pComboBoxLumaOut, "pComboBoxLumaOut", {{"BT.601 (16..235)", 1}, {"Full Range (0..255)", 2}},
         rangeGet(&Config::LumaOut), rangePut(&Config::LumaOut)},
    };
    int row = 1;
    for (const RangeBox& range : ranges) {
        // These fields are what controlsEnable later reads to lock the range controls.
        QLabel* pLabel = this->*range.pLabel = new QLabel(tr(range.text));
        QComboBox* pBox = this->*range.pBox = new QComboBox();
        pBox->setObjectName(range.boxName);
        for (const auto& [text, value] : range.items) {
            // Each item's data is the board's value, so box indices and record values meet only
            // through findData and currentData.
            pBox->addItem(tr(text), value);
        }
        pGridLayoutScrollArea->addWidget(pLabel, row, 0);
        pGridLayoutScrollArea->addWidget(pBox, row, 1);
        ++row;
        // Before the first read the kept record carries the first items.
        range.put(record.config, pBox->currentData().toInt());
        // put is copied out of range because ranges is local to controlsBuild; the connected
        // lambda must own its copy.
        const auto put = range.put;
        connect(pBox, QOverload<int>::of(&QComboBox::currentIndexChanged), this, guarded([this, pBox, put] {
                    configSet([pBox, put](Config& config) { put(config, pBox->currentData().toInt()); });
                }));
        // Reading selects the item of the board's value, or keeps the box as it is.
        rangesFill.push_back([pBox, get = range.get](const Config& config) {
            // The cast matches the unsigned int type the items were stored with, so findData can
            // match the stored item.
            const int index = pBox->findData(static_cast<unsigned int>(get(config)));
            if (index >= 0) {
                shortcut::NoSignals::setCurrentIndex(pBox, index);
            }
        });
    }
    sliderRowsAdd(pGridLayoutScrollArea, row, rows, 2);
    // After the three range boxes row is 4, so with four slider rows the stretch goes to row 8,
    // below the last slider.
    pGridLayoutScrollArea->setRowStretch(row + rows.size(), 1);
    // Seeds the record with each slider's starting value, so a send before the first read carries
    // them.
    for (int i = 0; i < rows.size(); ++i) {
        sliders.put(i, record.config);
    }
    pSliderSpinWidgetContrast = rows[0];
    pSliderSpinWidgetBrightness = rows[1];
    pSliderSpinWidgetSaturation = rows[2];
    pSliderSpinWidgetHue = rows[3];
}

void CProcWidget::configSet(const Change& change)
{
    // The change lands in the kept record before the send, so later changes build on it even when
    // this send fails.
    change(record.config);
    rest::Cproc().configSet(record);
}

void CProcWidget::enableSet(bool isEnable)
{
    guarded([isEnable] { rest::Cproc().enableSet(isEnable); })();
    // The lock follows the box even when the board refused the state.
    controlsEnable(!isEnable);
}

void CProcWidget::controlsEnable(bool isEnable)
{
    for (QWidget* pWidget : std::initializer_list<QWidget*>{
             pQLabelChrominanceclippingrangeatoutput, pQLabelLuminanceinputrangeoffsetprocessing,
             pQLabelLuminanceclippingrangeatoutput, pComboBoxChromaOut, pComboBoxLumaIn, pComboBoxLumaOut}) {
        pWidget->setEnabled(isEnable);
    }
    for (SliderSpinWidget* pRow : rows) {
        pRow->setEnabled(isEnable);
    }
}

void CProcWidget::updateStatus()
{
    bool isEnable = false;
    rest::Cproc::Config board{};
    rest::Cproc().enableGet(isEnable).configGet(board);
    record = board;

    shortcut::NoSignals::setChecked(pCheckBoxEnable, isEnable);
    // The lock is set here from the board's state because the box was set without signals and
    // enableSet never ran.
    controlsEnable(!isEnable);
    for (const auto& fill : rangesFill) {
        fill(record.config);
    }
    sliders.fill(record.config);
}

/*
 * The Dewarp tuning page has an enable box, a user-map path and three tabs (distortion, fisheye,
 * perspective) whose read-only coefficient boxes are filled from the board, from a calibration
 * result or from a calibration YAML file. updateStatus copies the board's enable state and
 * configuration into the boxes and chooses the tab from dewarp_type. configSet gathers the boxes,
 * the fisheye mode and a user map reduced to a grid, then sends them in one call. Switching the
 * box on sends the configuration before enabling. The distortion tab is a perspective tab with an
 * extra 8 x 1 row.
 */
#include "module/dewarp-tuning-widget.h"

#include "main-window.h"
#include "shortcut/no-signals.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFile>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QLineEdit>
#include <QPushButton>
#include <QSaveFile>
#include <QScrollArea>
#include <QTabWidget>
#include <QtEndian>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <stdexcept>

namespace {

// The user map file: width and height, two reserved words, then the
// entries row by row, all 32-bit little-endian.
constexpr qint64 MapHeaderSize = 16;
constexpr uint64_t MapEntrySize = 4;
// The grid takes every this many entries across and down.
constexpr uint64_t GridStep = 16;

// A coefficient box: filled by the page only (from the board, a
// calibration or a calibration file), never typed into.
QDoubleSpinBox* coefficientBox()
{
    auto* pBox = new QDoubleSpinBox();
    pBox->setReadOnly(true);
    pBox->setButtonSymbols(QAbstractSpinBox::NoButtons);
    // Seven decimals and a range of ±10000. QDoubleSpinBox clamps any value it is given outside
    // that range to the nearest bound.
    pBox->setDecimals(7);
    pBox->setRange(-10000, 10000);
    pBox->setValue(0);
    return pBox;
}

// "Refresh Status" reaches a tab through its page, which reads the board.
// A read of the tab's own would only put "Request update..." over the
// page's failure text.
void refreshLeaveToPage(AbstractWidget* pTab)
{
    // A tab without a main window has no refresh connection to drop.
    if (MainWindow* pMainWindow = pTab->mainWindow()) {
        QObject::disconnect(pMainWindow, &MainWindow::refresh, pTab, nullptr);
    }
}

// A tab shows the whole of its content, without a frame of its own: the
// page's scroll area scrolls when the window is small. Measured by its
// controls, which are built for it.
void tabFit(AbstractWidget* pTab)
{
    // Built first, because the scroll area and the widget inside it only exist after
    // controlsBuild. The area's content size hint then becomes the tab's minimum size.
    pTab->ensureBuilt();
    auto* pArea = pTab->findChild<QScrollArea*>(QString(), Qt::FindDirectChildrenOnly);
    pArea->setFrameShape(QFrame::NoFrame);
    pTab->layout()->setContentsMargins(0, 0, 0, 0);
    pTab->setMinimumSize(pArea->widget()->sizeHint());
}

// A user map file refused before anything of it is read.
std::runtime_error mapRefused(const QString& path, const QString& reason)
{
    return std::runtime_error(
        (QObject::tr("Load map failed: ") + path + QObject::tr(" is not a user map (%1)").arg(reason))
            .toUtf8()
            .toStdString());
}

}  // namespace

// ---- Perspective tab --------------------------------------------------------

DewarpTuningWidget::PerspectiveWidget::PerspectiveWidget(QWidget* pParent)
    : AbstractWidget(pParent, QString())
{
    // Done in the constructor, so the tab never reads the board on "Refresh Status".
    refreshLeaveToPage(this);
}

void DewarpTuningWidget::PerspectiveWidget::controlsBuild()
{
    AbstractWidget::controlsBuild();
    pPushButtonLoadFile = new QPushButton(tr("&Load from File"));
    // Wrapped in guarded because fCalibrationFromYaml throws std::runtime_error when the
    // calibration library cannot be found or loaded.
    connect(pPushButtonLoadFile, &QPushButton::clicked, this, guarded([this] { load(); }));
    pGridLayoutScrollArea->addWidget(pPushButtonLoadFile, 0, 0);

    auto* pGroupBox = new QGroupBox(tr("3 x 3 Coefficients"));
    auto* pLayout = new QGridLayout(pGroupBox);
    for (int i = 0; i < 9; ++i) {
        pDoubleSpinBoxes3x3[i] = coefficientBox();
        // The boxes are laid out row by row: index 5 goes to row 5 / 3 = 1, column 5 % 3 = 2.
        pLayout->addWidget(pDoubleSpinBoxes3x3[i], i / 3, i % 3);
    }
    pGridLayoutScrollArea->addWidget(pGroupBox, 1, 0);
    // Column 1 stretches so the controls keep to the left. Row 3 stretches below row 2, which the
    // distortion tab fills with its 8 x 1 group.
    pGridLayoutScrollArea->setColumnStretch(1, 1);
    pGridLayoutScrollArea->setRowStretch(3, 1);
}

// The perspective tab takes only the matrix. The distortion tab defines its own version to take
// the coefficients too.
void DewarpTuningWidget::PerspectiveWidget::resultLoaded(clb::Merrow::DewarpResult)
{
}

// A calibration file's matrix into this tab. Nothing is sent: the values
// go out with the next send.
void DewarpTuningWidget::PerspectiveWidget::load()
{
    const QString path = QFileDialog::getOpenFileName(this, tr("Select File"), QDir::currentPath(), tr("YAML (*.yml)"));
    // A cancelled dialog gives an empty path and leaves the boxes as they were.
    if (path.isEmpty()) {
        return;
    }
    // Zero-initialized, so any field the library does not fill reads as zero.
    clb::Merrow::DewarpResult result{};
    DewarpLibrary::fCalibrationFromYaml(path.toUtf8().toStdString(), result);
    for (int i = 0; i < 9; ++i) {
        shortcut::NoSignals::setValue(pDoubleSpinBoxes3x3[i], result.matrix[i]);
    }
    resultLoaded(result);
}

// ---- Distortion tab ---------------------------------------------------------

DewarpTuningWidget::DistortionWidget::DistortionWidget(QWidget* pParent)
    : PerspectiveWidget(pParent)
{
}

void DewarpTuningWidget::DistortionWidget::controlsBuild()
{
    // The base tab builds rows 0 and 1 first; the 8 x 1 group then goes into row 2, across both
    // columns.
    PerspectiveWidget::controlsBuild();
    auto* pGroupBox = new QGroupBox(tr("8 x 1 Coefficients"));
    auto* pLayout = new QHBoxLayout(pGroupBox);
    // A reference to each array slot, so the new box is stored in the array itself.
    for (QDoubleSpinBox*& pBox : pDoubleSpinBoxes8x1) {
        pBox = coefficientBox();
        pLayout->addWidget(pBox);
    }
    pLayout->addStretch();
    pGridLayoutScrollArea->addWidget(pGroupBox, 2, 0, 1, 2);
}

void DewarpTuningWidget::DistortionWidget::resultLoaded(clb::Merrow::DewarpResult result)
{
    // Only the first four of the eight boxes take the result's coefficients; the other four keep
    // their values.
    for (int i = 0; i < 4; ++i) {
        shortcut::NoSignals::setValue(pDoubleSpinBoxes8x1[i], result.coefficients[i]);
    }
}

// ---- Fisheye tab ------------------------------------------------------------

DewarpTuningWidget::FishEyeWidget::FishEyeWidget(QWidget* pParent)
    : AbstractWidget(pParent, QString())
{
    refreshLeaveToPage(this);
}

void DewarpTuningWidget::FishEyeWidget::controlsBuild()
{
    AbstractWidget::controlsBuild();
    pComboBoxMode = new QComboBox();
    pComboBoxMode->setIconSize(QSize(32, 32));
    // The combo index doubles as the Mode value: configSet casts currentIndex() to Mode and
    // updateStatus sets int(mode). These six texts must therefore stay in the enum's order. Each
    // icon is the resource image named after its text.
    for (const char* text : {"0-0-0", "0-1-1", "1-0-0", "1-0-1", "1-1-0", "1-1-1"}) {
        pComboBoxMode->addItem(QIcon(QString(":/images/") + text + ".png"), text);
    }
    pGridLayoutScrollArea->addWidget(pComboBoxMode, 0, 0);
    pGridLayoutScrollArea->setColumnStretch(1, 1);
    pGridLayoutScrollArea->setRowStretch(1, 1);
}

void DewarpTuningWidget::FishEyeWidget::paramsGet(Mode mode, dewarp_parameters& params)
{
    struct Lines {
        uint32_t horizon;
        uint32_t up;
        uint32_t down;
    };
    // By mode from Mode_011 on; Mode_000 keeps the record's lines.
    static const Lines lines[] = {
        {0, 960, 960}, {544, 0, 0}, {544, 0, 960}, {544, 960, 0}, {544, 960, 960},
    };
    // Mode_000 and out-of-range values set type 2 and leave the three line fields untouched.
    if (mode <= Mode_000 || mode >= Mode_Max) {
        params.dewarp_type = 2;
        return;
    }
    // The table is indexed by mode - Mode_011, so the modes after Mode_011 must follow the table's
    // order. The digits of each name tell which of horizon, up and down are nonzero: Mode_101
    // gives 544, 0, 960.
    const Lines& chosen = lines[mode - Mode_011];
    params.dewarp_type = 4;
    params.split_horizon_line = chosen.horizon;
    params.split_vertical_line_up = chosen.up;
    params.split_vertical_line_down = chosen.down;
}

DewarpTuningWidget::FishEyeWidget::Mode DewarpTuningWidget::FishEyeWidget::modeGet(dewarp_parameters params)
{
    // This is the reverse of paramsGet, judged by which lines are nonzero. With a horizon line,
    // the two vertical flags pick one of the four 1xx modes, whatever their values.
    const bool isUp = params.split_vertical_line_up != 0;
    const bool isDown = params.split_vertical_line_down != 0;
    if (params.split_horizon_line != 0) {
        return isUp ? (isDown ? Mode_111 : Mode_110) : (isDown ? Mode_101 : Mode_100);
    }
    if (!isUp && !isDown) {
        return Mode_000;
    }
    if (params.split_vertical_line_up == params.split_vertical_line_down) {
        return Mode_011;
    }
    // Only one vertical line set, or two unequal ones (e.g. up 960, down 0, with no horizon),
    // match no mode.
    return Mode_Max;
}

// ---- The page ---------------------------------------------------------------

DewarpTuningWidget::DewarpTuningWidget(QWidget* pParent)
    : AbstractWidget(pParent, "Dewarp")
{
}

void DewarpTuningWidget::controlsBuild()
{
    AbstractWidget::controlsBuild();
    pCheckBoxEnable = new QCheckBox(tr("Enable Dewarp"));
    pGridLayoutScrollArea->addWidget(pCheckBoxEnable, 0, 0);
    connect(pCheckBoxEnable, &QCheckBox::toggled, this, [this](bool isOn) {
        // Switched on, the parameters go first; a failed send leaves the
        // module as it was.
        guarded([this, isOn] {
            if (isOn) {
                configSet();
            }
            rest::Dewarp().enableSet(isOn);
        })();
        // The map controls and the tabs can be used only while the box is off.
        pPushButtonLoadMap->setEnabled(!isOn);
        pLineEditMapPath->setEnabled(!isOn);
        pTabWidget->setEnabled(!isOn);
    });

    pPushButtonLoadMap = new QPushButton(tr("Load Map"));
    pGridLayoutScrollArea->addWidget(pPushButtonLoadMap, 1, 0);
    connect(pPushButtonLoadMap, &QPushButton::clicked, this, [this] {
        // Cancelled: no map from now on.
        pLineEditMapPath->setText(
            QFileDialog::getOpenFileName(this, tr("Select File"), QDir::currentPath(), tr("All (*.*)")));
    });
    pLineEditMapPath = new QLineEdit();
    // Read-only: the path changes only through Load Map.
    pLineEditMapPath->setReadOnly(true);
    pGridLayoutScrollArea->addWidget(pLineEditMapPath, 1, 1);

    pTabWidget = new QTabWidget();
    // Created without a parent; addTab reparents each tab into the tab widget. The tabs appear as
    // distortion, fisheye, perspective.
    pDistortionWidget = new DistortionWidget(nullptr);
    pFishEyeWidget = new FishEyeWidget(nullptr);
    pPerspectiveWidget = new PerspectiveWidget(nullptr);
    pTabWidget->addTab(pDistortionWidget, "Distortion Correction");
    pTabWidget->addTab(pFishEyeWidget, "Fisheye Dewarp");
    pTabWidget->addTab(pPerspectiveWidget, "Perspective");
    for (AbstractWidget* pTab : {static_cast<AbstractWidget*>(pDistortionWidget),
                                 static_cast<AbstractWidget*>(pFishEyeWidget),
                                 static_cast<AbstractWidget*>(pPerspectiveWidget)}) {
        tabFit(pTab);
    }
    // The tabs span all three columns of row 2. Row 3 takes the extra height.
    pGridLayoutScrollArea->addWidget(pTabWidget, 2, 0, 1, 3);

    pGridLayoutScrollArea->setRowStretch(3, 1);
    pGridLayoutScrollArea->setColumnStretch(1, 1);
    pGridLayoutScrollArea->setColumnStretch(2, 1);
}

// Every GridStep-th entry is taken across and down, plus one last column and row clamped to the
// edge. For width 100: cols = (100 + 15) / 16 + 1 = 8, and x = 0, 16, …, 96, then 112 clamped to
// 99. Width and height must be nonzero (height - 1 would wrap), and pEntries must hold width ·
// height entries. mapGet checks both. Entries are copied as raw bytes, in their file order.
DewarpTuningWidget::GridMap DewarpTuningWidget::createGridMap(uint32_t width, uint32_t height, const uchar* pEntries)
{
    GridMap grid;
    grid.cols = uint32_t((uint64_t(width) + GridStep - 1) / GridStep + 1);
    grid.rows = uint32_t((uint64_t(height) + GridStep - 1) / GridStep + 1);
    // The int cast relies on mapGet having refused grids larger than INT_MAX bytes.
    grid.bytes.resize(int(uint64_t(grid.cols) * grid.rows * MapEntrySize));
    char* pOut = grid.bytes.data();
    for (uint64_t r = 0; r < grid.rows; ++r) {
        const uint64_t y = std::min<uint64_t>(GridStep * r, height - 1);
        for (uint64_t c = 0; c < grid.cols; ++c) {
            const uint64_t x = std::min<uint64_t>(GridStep * c, width - 1);
            std::memcpy(pOut, pEntries + MapEntrySize * (y * width + x), MapEntrySize);
            pOut += MapEntrySize;
        }
    }
    return grid;
}

void DewarpTuningWidget::mapGet(const QString& path, QByteArray& map)
{
    QFile file(path);
    // An unopenable file only reports in the status bar and leaves map empty, so configSet then
    // sends no map.
    if (!file.open(QIODevice::ReadOnly)) {
        statusMessage(tr("Open file failed: ") + path);
        return;
    }
    // The header and every entry it announces must be there before any
    // entry is read (sizes in 64 bits: 4 · w · h may not fit in 32).
    const qint64 fileSize = file.size();
    // Only width and height are read. The two reserved words are skipped by mapping the entries
    // from offset MapHeaderSize.
    uchar header[8] = {};
    if (fileSize < MapHeaderSize || file.read(reinterpret_cast<char*>(header), sizeof header) != qint64(sizeof header)) {
        throw mapRefused(path, tr("no header"));
    }
    const uint32_t width = qFromLittleEndian<quint32>(header);
    const uint32_t height = qFromLittleEndian<quint32>(header + 4);
    // Zero sizes are refused here, which also keeps createGridMap's width - 1 and height - 1 from
    // wrapping.
    if (width == 0 || height == 0) {
        throw mapRefused(path, tr("%1 x %2 entries").arg(width).arg(height));
    }
    const uint64_t entries = uint64_t(width) * height;
    // Division rather than multiplication keeps the check from overflowing. The fileSize check
    // above keeps the subtraction non-negative. Example: 416 bytes hold (416 - 16) / 4 = 100
    // entries, so 10 x 11 = 110 is refused.
    if (entries > uint64_t(fileSize - MapHeaderSize) / MapEntrySize) {
        throw mapRefused(path, tr("shorter than its %1 x %2 entries").arg(width).arg(height));
    }
    // The same cols · rows formula as createGridMap; the two must stay in step.
    const uint64_t gridSize = ((uint64_t(width) + GridStep - 1) / GridStep + 1) *
                              ((uint64_t(height) + GridStep - 1) / GridStep + 1) * MapEntrySize;
    if (gridSize > uint64_t(std::numeric_limits<int>::max())) {
        throw mapRefused(path, tr("%1 x %2 entries are too many").arg(width).arg(height));
    }
    // The mapping ends when file closes at the end of this method. createGridMap copies the
    // sampled entries out before then.
    const uchar* pEntries = file.map(MapHeaderSize, qint64(entries * MapEntrySize));
    if (!pEntries) {
        throw std::runtime_error((tr("Load map failed: ") + path + ": " + file.errorString()).toUtf8().toStdString());
    }
    map = createGridMap(width, height, pEntries).bytes;
}

void DewarpTuningWidget::configSet()
{
    // Only distortionMap[0] and params are filled; every other field keeps its default from
    // Config.
    rest::Dewarp::Config config;
    dewarp_distortion_map& distortionMap = config.distortionMap[0];
    for (int i = 0; i < 9; ++i) {
        // The camera matrix comes from the distortion tab and the perspective matrix from the
        // perspective tab.
        distortionMap.camera_matrix[i] = pDistortionWidget->pDoubleSpinBoxes3x3[i]->value();
        distortionMap.perspective_matrix[i] = pPerspectiveWidget->pDoubleSpinBoxes3x3[i]->value();
    }
    for (int i = 0; i < 8; ++i) {
        distortionMap.distortion_coeff[i] = pDistortionWidget->pDoubleSpinBoxes8x1[i]->value();
    }
    // The fisheye tab sends type 2 or 4 through paramsGet. The distortion and perspective tabs
    // both send type 1.
    if (pTabWidget->currentWidget() == pFishEyeWidget) {
        FishEyeWidget::paramsGet(FishEyeWidget::Mode(pFishEyeWidget->pComboBoxMode->currentIndex()), config.params);
    } else {
        config.params.dewarp_type = 1;
    }

    QByteArray userMap;
    if (!pLineEditMapPath->text().isEmpty()) {
        // mapGet can throw, in which case nothing is sent.
        mapGet(pLineEditMapPath->text(), userMap);
    }
    // A copy of what the board gets, for a look; not essential, so a copy
    // that cannot be written is skipped. Written aside and renamed: a
    // failed write leaves the earlier copy whole, never a part of this one.
    QSaveFile copy("user_map.bin");
    // Written to the working directory, even when the map is empty. Without commit, the
    // QSaveFile's temporary file is discarded and any earlier user_map.bin stays.
    if (copy.open(QIODevice::WriteOnly) && copy.write(userMap) == userMap.size()) {
        copy.commit();
    }

    // With no map, the size sent is 0.
    rest::Dewarp().configSet(config, userMap.data(), uint32_t(userMap.size()));
}

// The calibration result's matrix fills both the distortion camera matrix and the perspective
// matrix; only the first four coefficient boxes take its coefficients. It is then sent at once.
void DewarpTuningWidget::configSet(clb::Merrow::DewarpResult result)
{
    for (int i = 0; i < 9; ++i) {
        shortcut::NoSignals::setValue(pDistortionWidget->pDoubleSpinBoxes3x3[i], result.matrix[i]);
        shortcut::NoSignals::setValue(pPerspectiveWidget->pDoubleSpinBoxes3x3[i], result.matrix[i]);
    }
    for (int i = 0; i < 4; ++i) {
        shortcut::NoSignals::setValue(pDistortionWidget->pDoubleSpinBoxes8x1[i], result.coefficients[i]);
    }
    configSet();
}

void DewarpTuningWidget::updateStatus()
{
    bool isEnable = false;
    rest::Dewarp::Config config;
    void* pUserMap = nullptr;
    uint32_t userMapSize = 0;
    {
        rest::Dewarp dewarp;
        dewarp.enableGet(isEnable);
        // pUserMap belongs to this method once configGet returns. std::free on a null pointer does
        // nothing.
        dewarp.configGet(config, &pUserMap, userMapSize);
    }
    // The board's map is not shown.
    std::free(pUserMap);

    shortcut::NoSignals::setChecked(pCheckBoxEnable, isEnable);
    // The tabs lock while dewarp is on, as in the enable box's handler.
    pTabWidget->setEnabled(!isEnable);

    const dewarp_distortion_map& distortionMap = config.distortionMap[0];
    for (int i = 0; i < 9; ++i) {
        shortcut::NoSignals::setValue(pDistortionWidget->pDoubleSpinBoxes3x3[i], distortionMap.camera_matrix[i]);
        shortcut::NoSignals::setValue(pPerspectiveWidget->pDoubleSpinBoxes3x3[i], distortionMap.perspective_matrix[i]);
    }
    for (int i = 0; i < 8; ++i) {
        shortcut::NoSignals::setValue(pDistortionWidget->pDoubleSpinBoxes8x1[i], distortionMap.distortion_coeff[i]);
    }

    const uint32_t type = config.params.dewarp_type;
    // Types 2 and 4 show the fisheye tab; any other type shows the distortion tab, so the
    // perspective tab is never chosen here.
    shortcut::NoSignals::setCurrentIndex(pTabWidget, pTabWidget->indexOf(type == 2 || type == 4
                                                                            ? static_cast<QWidget*>(pFishEyeWidget)
                                                                            : pDistortionWidget));
    // Lines that give no mode leave the box as it was.
    const FishEyeWidget::Mode mode = FishEyeWidget::modeGet(config.params);
    if (mode != FishEyeWidget::Mode_Max) {
        shortcut::NoSignals::setCurrentIndex(pFishEyeWidget->pComboBoxMode, int(mode));
    }
}

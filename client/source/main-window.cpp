/*
 * Builds the main window and ties it to three shared pieces: the settings object `config`, the
 * chip catalogue `chips` and one transport client holder. The constructor sets up the status bar
 * first, then makes a client holder from the server preferences, builds the menus, docks and tool
 * bar, and then triggers a Chip menu entry. Selecting a chip reaches chipChanged through the
 * `chips` signal, which rebuilds the template tree model, the Sensor and ISP menus and the central
 * widget. The holder is owned through pClientHolder and also handed to rest::Abstract. It is
 * cleared there before it is deleted, both when it is replaced and when the window is destroyed.
 * Dock visibility goes back into config.setting when the window closes.
 */
#include "main-window.h"

#include "about/about-dialog.h"
#include "board-limits.h"
#include "calibration/calibration-commands.h"
#include "capture/capture-flow.h"
#include "chip/chip.h"
#include "config/config.h"
#include "control/console-widget.h"
#include "control/message-status-bar.h"
#include "control/status-message.h"
#include "exception.h"
#include "json-app.h"
#include "module/central-widget.h"
#include "module/template-tree-model.h"
#include "preferences/preferences-dialog.h"
#include "rest/camera.h"
#include "shown-text.h"
#include "transfer-client.h"

#include <QAction>
#include <QDockWidget>
#include <QIcon>
#include <QItemSelectionModel>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPixmap>
#include <QStatusBar>
#include <QStyle>
#include <QToolBar>
#include <QTreeView>

#include <exception>
#include <stdexcept>

namespace {

// The exception text as Qt text, with what() read as UTF-8.
QString textOf(const std::exception& e)
{
    return QString::fromUtf8(e.what());
}

// Entries of the Sensor and ISP menus: "<prefix>&N", object name N.
void entriesFill(QMenu* pMenu, const QString& prefix, int count)
{
    // The old entries go first, so after each chip change the menu holds exactly `count` entries;
    // a count of 0 or less leaves it empty.
    pMenu->clear();
    for (int n = 0; n < count; ++n) {
        // The text carries the prefix and the object name the bare index: prefix "Sensor &" and n
        // 2 give the text "Sensor &2", with 2 as its shortcut, and the object name "2", which
        // inputSelect reads back with toInt().
        QAction* pAction = pMenu->addAction(prefix + QString::number(n));
        pAction->setObjectName(QString::number(n));
    }
}

// Marks `pAction` with `icon` and takes the mark from the other entries of
// its menu; false when it was marked already.
bool entryMark(QMenu* pMenu, QAction* pAction, const QIcon& icon)
{
    // The icon is the mark, so choosing the marked entry again returns false and changes nothing;
    // inputSelect relies on that to skip a repeated switch.
    if (!pAction->icon().isNull()) {
        return false;
    }
    // Clears the icon of every entry, the chosen one included, so only the chosen entry carries
    // the mark afterwards.
    for (QAction* pOther : pMenu->actions()) {
        pOther->setIcon(QIcon());
    }
    pAction->setIcon(icon);
    return true;
}

}  // namespace

MainWindow::MainWindow(QWidget* parent, Qt::WindowFlags flags)
    : QMainWindow(parent, flags)
{
    // Set first: the transport setup below reports its failures through statusBar().
    setStatusBar(new MessageStatusBar());

    // 1, 2: the transport the preferences name.
    Json::Value jConfig(Json::objectValue);
    // If reading the preferences throws, the failure is shown and jConfig stays as far as it was
    // filled. A type that is neither UART nor HTTP also leaves it an empty object, which
    // clientHolderSet answers with an "Unset client type" warning.
    try {
        const cfg::Server& server = config.preferences.server;
        if (server.type == cfg::Server::UartType) {
            jConfig["type"] = cfg::Server::UartType;
            jConfig["port"] = server.uart.port.toStdString();
        } else if (server.type == cfg::Server::HttpType) {
            jConfig["type"] = cfg::Server::HttpType;
            // A pair: first is the address, second the port.
            auto& host = config.preferences.server.http.server();
            jConfig["ip"] = host.first.toStdString();
            jConfig["port"] = host.second;
        }
    } catch (const std::exception& e) {
        StatusMessage::show(statusBar(), textOf(e));
    }
    // Called even after a failure; no holder is made then, pClientHolder stays null, and
    // clientHolder() throws until a call to clientHolderSet succeeds.
    clientHolderSet(jConfig);

    // 3 to 11.
    setWindowIcon(QIcon(":/images/logo.png"));
    setWindowTitle(tr("Korrel DAV Ozezuz Arure"));
    // Connected before menusCreate and before the Chip entry is triggered below, so a chipChanged
    // from the first chip choice is already received.
    connect(&chips, &Chips::chipChanged, this, &MainWindow::chipChanged);
    menusCreate();
    // showImage forwards to pCaptureFlow, which toolBarCreate makes inside menusCreate.
    connect(this, &MainWindow::captured, this, &MainWindow::showImage);
    // Each status message recolours the bar through statusBarColour.
    connect(statusBar(), &QStatusBar::messageChanged, this, &MainWindow::statusBarColour);
    // inputSelect finds the "Sensor" and "Sensor Index" labels by these object names.
    statusBarCreate();

    // 12: the chip of the last run, or the first one.
    const QList<QAction*> chipEntries = pMenuChip->actions();
    // An empty saved name triggers the first entry. Otherwise each entry whose text equals the
    // saved name is triggered, and a name that matches none leaves no chip chosen.
    if (config.setting.chipName.isEmpty()) {
        if (!chipEntries.isEmpty()) {
            chipEntries.first()->trigger();
        }
    } else {
        for (QAction* pAction : chipEntries) {
            if (pAction->text() == config.setting.chipName) {
                pAction->trigger();
            }
        }
    }

    // 13.
    setMinimumSize(qMax(1150, sizeHint().width()), qMax(740, sizeHint().height()));
}

MainWindow::~MainWindow()
{
    // The pages go first: they may still use the transport while they go.
    delete takeCentralWidget();
    // Cleared from rest::Abstract before it is deleted, the same order clientHolderSet keeps when
    // it replaces a holder.
    if (pClientHolder) {
        rest::Abstract::clientHolderClear(*pClientHolder);
    }
    delete pClientHolder;
}

t_transfer::ClientHolder& MainWindow::clientHolder()
{
    // Throws a LogicError rather than hand out a null reference when no transport has been set up
    // successfully.
    if (!pClientHolder) {
        throw t_common::LogicError(9, "pClientHolder is never initialized");
    }
    return *pClientHolder;
}

ConsoleWidget& MainWindow::console()
{
    // pConsoleWidget exists only after docksCreate; report() catches what this throws.
    if (!pConsoleWidget) {
        throw t_common::LogicError(9, "pConsoleWidget is Never initialized");
    }
    return *pConsoleWidget;
}

// The new holder is built first and swapped in only on success, so a failed attempt keeps the old
// transport. jConfig must be an object whose "type" is the HTTP or UART type name; anything else,
// a non-object included, warns and changes nothing.
MainWindow& MainWindow::clientHolderSet(Json::Value& jConfig)
{
    const std::string type = jConfig.isObject() ? jConfig["type"].asString() : std::string();
    t_transfer::ClientHolder::Type holderType;
    if (type == cfg::Server::HttpType) {
        holderType = t_transfer::ClientHolder::Http;
    } else if (type == cfg::Server::UartType) {
        holderType = t_transfer::ClientHolder::Uart;
    } else {
        QMessageBox::warning(nullptr, QString(), tr("Unset client type"));
        return *this;
    }

    t_transfer::ClientHolder* pNew = nullptr;
    try {
        // The holder's text callback goes to report(), that is, the Transfer console. If
        // construction throws, the error is shown on the status bar for 3000 ms and in a warning
        // box, and the old holder stays.
        pNew = new t_transfer::ClientHolder(holderType, [this](const std::string& text) { report(text); }, jConfig);
    } catch (const std::exception& e) {
        StatusMessage::show(statusBar(), textOf(e), 3000);
        QMessageBox::warning(nullptr, QString(), textOf(e));
        return *this;
    }
    // The old holder is cleared from rest::Abstract and deleted, and only then is the new one
    // registered.
    if (pClientHolder) {
        rest::Abstract::clientHolderClear(*pClientHolder);
    }
    delete pClientHolder;
    pClientHolder = pNew;
    rest::Abstract::clientHolderSet(*pClientHolder);
    // Logs the transport settings in use as JSON text.
    qInfo("Transport: %s\n", t_common::JsonApp::toString(jConfig, "").c_str());
    return *this;
}

void MainWindow::report(const std::string& text)
{
    // A std::exception from the console, such as no console yet, goes to the status bar instead of
    // leaving the holder's callback.
    try {
        console() << text;
    } catch (const std::exception& e) {
        StatusMessage::show(statusBar(), textOf(e));
    }
}

// The menu bar gets its menus in this order: Chip, File, Edit, View (from docksCreate), Sensor,
// ISP, Help; the tool bar comes last.
void MainWindow::menusCreate()
{
    pMenuChip = menuBar()->addMenu(tr("&Chip"));
    for (auto it = chips.chips.constBegin(); it != chips.chips.constEnd(); ++it) {
        QAction* pAction = pMenuChip->addAction(it.key());
        // The lambda captures its own entry so chipSelect knows which one to mark; the entry text
        // is the catalogue key.
        connect(pAction, &QAction::triggered, this, [this, pAction] { chipSelect(pAction); });
    }

    QMenu* pMenuFile = menuBar()->addMenu(tr("&File"));
    QMenu* pMenuImport = pMenuFile->addMenu(tr("&Import All Settings"));
    QAction* pLocal = pMenuImport->addAction(tr("Local"));
    QMenu* pRemote = pMenuImport->addMenu(tr("Remote"));
    QAction* pExport = pMenuFile->addAction(tr("&Export All Settings"));
    new CalibrationCommands(*this, pLocal, pRemote, pExport);
    pMenuFile->addSeparator();
    connect(pMenuFile->addAction(tr("E&xit")), &QAction::triggered, this, &QWidget::close);

    QMenu* pMenuEdit = menuBar()->addMenu(tr("&Edit"));
    connect(pMenuEdit->addAction(tr("&Preferences")), &QAction::triggered, this, [] {
        // Deletes itself when it closes.
        (new PreferencesDialog(nullptr))->exec();
    });

    docksCreate();

    pMenuInput = menuBar()->addMenu(tr("&Sensor"));
    pMenuInput->setObjectName("Sensor Menu");
    // QMenu::triggered passes the chosen action, whose object name is the index set by
    // entriesFill; both menus stay empty until chipChanged fills them.
    connect(pMenuInput, &QMenu::triggered, this, &MainWindow::inputSelect);
    pMenuIsp = menuBar()->addMenu(tr("&ISP"));
    pMenuIsp->setObjectName("ISP Menu");
    connect(pMenuIsp, &QMenu::triggered, this, &MainWindow::coreSelect);

    QMenu* pMenuHelp = menuBar()->addMenu(tr("&Help"));
    connect(pMenuHelp->addAction(tr("&About DAV Ozezuz Arure...")), &QAction::triggered, this, [this] {
        // Modal, yet shown without waiting; gone once closed.
        auto* pAbout = new AboutDialog(this);
        pAbout->setAttribute(Qt::WA_DeleteOnClose);
        pAbout->show();
    });

    toolBarCreate();
}

void MainWindow::docksCreate()
{
    QMenu* pMenuView = menuBar()->addMenu(tr("&View"));

    pDockWidgetTemplate = new QDockWidget(tr("Template"), this);
    pDockWidgetTemplate->setAllowedAreas(Qt::LeftDockWidgetArea);
    pTreeViewFeature = new QTreeView();
    pDockWidgetTemplate->setWidget(pTreeViewFeature);
    addDockWidget(Qt::LeftDockWidgetArea, pDockWidgetTemplate);
    // The dock's starting visibility comes from the last run's settings, which closeEvent saves
    // back.
    pDockWidgetTemplate->setVisible(config.setting.isViewTemplate);
    QAction* pActionTemplate = pMenuView->addAction(tr("&Template"));

    pDockWidgetTransfer = new QDockWidget(tr("Transfer"), this);
    pDockWidgetTransfer->setAllowedAreas(Qt::BottomDockWidgetArea);
    // Kept in pConsoleWidget for console(); setWidget makes the dock its parent.
    pConsoleWidget = new ConsoleWidget(nullptr);
    pDockWidgetTransfer->setWidget(pConsoleWidget);
    addDockWidget(Qt::BottomDockWidgetArea, pDockWidgetTransfer);
    pDockWidgetTransfer->setVisible(config.setting.isViewTransfer);
    QAction* pActionTransfer = pMenuView->addAction(tr("T&ransfer"));

    // Each View entry and its dock follow each other both ways: checking the entry shows or hides
    // the dock, and a dock closed or shown by other means updates the check.
    for (auto [pAction, pDock] : {std::pair{pActionTemplate, pDockWidgetTemplate},
                                  std::pair{pActionTransfer, pDockWidgetTransfer}}) {
        pAction->setCheckable(true);
        // isHidden rather than isVisible: the window is not shown yet, so isVisible would be false
        // for every dock.
        pAction->setChecked(!pDock->isHidden());
        connect(pAction, &QAction::triggered, pDock, &QWidget::setVisible);
        connect(pDock, &QDockWidget::visibilityChanged, pAction, &QAction::setChecked);
    }

    // Lets the left dock run down to the bottom edge, with the bottom dock beside it.
    setCorner(Qt::BottomLeftCorner, Qt::LeftDockWidgetArea);
    // Wide enough for the longest page names.
    resizeDocks({pDockWidgetTemplate}, {300}, Qt::Horizontal);
}

void MainWindow::toolBarCreate()
{
    QToolBar* pToolBar = addToolBar(tr("Command"));
    connect(pToolBar->addAction(QIcon(":/images/refresh.png"), tr("Refresh Status")), &QAction::triggered, this,
            &MainWindow::refresh);
    pToolBar->addSeparator();
    QAction* pStart = pToolBar->addAction(style()->standardIcon(QStyle::SP_MediaPlay), tr("&Start"));
    pStart->setToolTip(tr("Start Preview"));
    connect(pStart, &QAction::triggered, this, [this] { preview(true); });
    QAction* pStop = pToolBar->addAction(style()->standardIcon(QStyle::SP_MediaStop), tr("&Stop"));
    pStop->setToolTip(tr("Stop Preview"));
    connect(pStop, &QAction::triggered, this, [this] { preview(false); });
    pToolBar->addSeparator();
    // CaptureFlow gets the Capture entry; pCaptureFlow is where showImage sends captured file
    // names.
    pCaptureFlow = new CaptureFlow(*this, pToolBar->addAction(QIcon(":/images/screenshot.png"), tr("&Capture Image")));
}

void MainWindow::statusBarCreate()
{
    auto* pSensor = new QLabel();
    pSensor->setObjectName("Sensor");
    // 16 by 16 is the size inputSelect scales the sensor icon to.
    pSensor->setMaximumSize(16, 16);
    statusBar()->addPermanentWidget(pSensor, 0);

    auto* pSensorIndex = new QLabel();
    pSensorIndex->setObjectName("Sensor Index");
    statusBar()->addPermanentWidget(pSensorIndex, 0);

    auto* pLed = new QLabel();
    pLed->setObjectName("LED");
    pLed->setPixmap(QPixmap(":/images/gray.png"));
    pLed->setMaximumSize(16, 16);
    statusBar()->addPermanentWidget(pLed, 0);
}

void MainWindow::chipSelect(QAction* pAction)
{
    try {
        // A failed chipSet is shown on the status bar, yet the entry below is still marked.
        chips.chipSet(pAction->text());
    } catch (const std::exception& e) {
        StatusMessage::show(statusBar(), textOf(e));
    }
    entryMark(pMenuChip, pAction, QIcon(":/images/chipminimono_105770.png"));
}

void MainWindow::chipChanged()
{
    // Owned by the view, so the last one goes with the window.
    auto* pModel = new TemplateTreeModel(chips.chips.value(chips.chip.chipName), pTreeViewFeature);
    // The old model is deleted only after setModel has replaced it, so the view never holds a
    // deleted model. On the first chip the old model is null, which delete accepts.
    QAbstractItemModel* pOld = pTreeViewFeature->model();
    pTreeViewFeature->setModel(pModel);
    delete pOld;

    // Both menus are rebuilt from the new chip's counts, which also drops any earlier mark.
    entriesFill(pMenuInput, tr("Sensor &"), chips.chip.inputMax);
    entriesFill(pMenuIsp, tr("Core &"), chips.chip.ispMax);

    // setCentralWidget deletes the previous central widget, so each chip change builds its pages
    // afresh.
    auto* pCentral = new CentralWidget(this);
    setCentralWidget(pCentral);

    // setModel gave the view a new selection model, so this connection is made anew for each chip;
    // pageIndex maps a tree row to a page of pCentral.
    connect(pTreeViewFeature->selectionModel(), &QItemSelectionModel::currentChanged, pCentral,
            [pModel, pCentral](const QModelIndex& current) {
                // Rows that are no page show nothing new.
                pCentral->setCurrentIndex(pModel->pageIndex(current.row()));
            });
}

void MainWindow::inputSelect(QAction* pAction)
{
    // Choosing the sensor that is already marked does nothing, and no second switch goes to the
    // board.
    if (!entryMark(pMenuInput, pAction, QIcon(":/images/sensor-on.png"))) {
        return;
    }
    // The mark and both status labels are set before the switch and stay even if it fails.
    if (auto* pLabel = statusBar()->findChild<QLabel*>("Sensor")) {
        pLabel->setPixmap(QPixmap(":/images/sensor-on.png")
                              .scaled(pLabel->maximumWidth(), pLabel->maximumHeight(), Qt::KeepAspectRatio,
                                      Qt::FastTransformation));
    }
    if (auto* pLabel = statusBar()->findChild<QLabel*>("Sensor Index")) {
        pLabel->setText(pAction->objectName());
    }
    try {
        int inputType = 0;
        std::string driverFileName;
        // The index comes from the entry's object name; inputType and driverFileName take whatever
        // the call gives back and are unused here.
        rest::Camera().inputSwitch(pAction->objectName().toInt(), inputType, driverFileName);
    } catch (const std::exception& e) {
        qWarning("%s\n", t_common::ShownText::line(e.what(), t_common::BoardLimits::consoleTextBytes).c_str());
        StatusMessage::show(statusBar(), textOf(e));
    }
}

void MainWindow::coreSelect(QAction* pAction)
{
    // Only marks the core; nothing is sent to the board.
    entryMark(pMenuIsp, pAction, QIcon(":/images/sensor-on.png"));
}

void MainWindow::preview(bool isEnabled)
{
    try {
        // A new rest::Camera for each call; a failure shows on the status bar only.
        rest::Camera().preview(isEnabled);
    } catch (const std::exception& e) {
        StatusMessage::show(statusBar(), textOf(e));
    }
}

void MainWindow::statusBarColour(const QString& text)
{
    // Matched case-insensitively, with "server" checked first, so a message holding both "server"
    // and "error" turns dark magenta. An empty text, as when a message is cleared, holds neither
    // and resets the colour.
    const QString lower = text.toLower();
    if (lower.contains("server")) {
        statusBar()->setStyleSheet("QStatusBar { color: darkMagenta; }");
    } else if (lower.contains("failed") || lower.contains("error")) {
        statusBar()->setStyleSheet("QStatusBar { color: darkRed; }");
    } else {
        // No colour of our own: the style's.
        statusBar()->setStyleSheet(QString());
    }
}

void MainWindow::closeEvent(QCloseEvent* pEvent)
{
    QMainWindow::closeEvent(pEvent);
    // Read with isHidden, so the answer does not depend on whether the window itself is still
    // visible.
    config.setting.isViewTemplate = !pDockWidgetTemplate->isHidden();
    config.setting.isViewTransfer = !pDockWidgetTransfer->isHidden();
}

void MainWindow::showImage(QString fileName)
{
    // Slot of the captured signal; the file name goes on to the capture flow.
    pCaptureFlow->showImage(fileName);
}

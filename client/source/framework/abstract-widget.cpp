/*
 * Base for widget pages. It finds the main window and reaches the client and the status bar
 * through it. It builds its controls lazily on first show and keeps the page's window size in the
 * JSON configuration under its object name. The read signal is raised on show and on the main
 * window's refresh; while the page is visible it fetches the configuration and the status. The
 * write signal applies changes through configSet.
 */
#include "framework/abstract-widget.h"

#include "config/config.h"
#include "control/status-message.h"
#include "exception.h"
#include "framework/scroll-area-grid.h"
#include "main-window.h"

#include <QApplication>
#include <QGridLayout>
#include <QJsonObject>
#include <QLabel>
#include <QPixmap>
#include <QPointer>
#include <QStatusBar>

AbstractWidget::AbstractWidget(QWidget* pParent, QString name, bool isSetupUi)
    : QWidget(pParent), isFrameless(isSetupUi)
{
    // The object name keys this page's entry in config.widget, so it has to be set before
    // settingRestore reads it.
    setObjectName(name);
    // The scroll area comes with the controls (ensureBuilt()).
    if (!isFrameless) {
        // The grid is created empty here; ensureBuilt adds the scroll area to it later.
        new QGridLayout(this);
    }

    connect(this, &AbstractWidget::read, this, &AbstractWidget::readHandle);
    if (MainWindow* pMainWindow = mainWindow()) {
        connect(pMainWindow, &MainWindow::refresh, this, guarded([this] { emit read(); }));
    }
    connect(this, &AbstractWidget::write, this, guarded([this](bool isDefault) { configSet(isDefault); }));

    // During construction this is always this class's own.
    AbstractWidget::settingRestore();
}

AbstractWidget::~AbstractWidget()
{
    // Qualified, so this class's own storing runs.
    AbstractWidget::settingStore();
}

void AbstractWidget::ensureBuilt()
{
    if (isControlsBuilt) {
        return;
    }
    // Set before controlsBuild, so a show triggered from inside it does not build a second time.
    isControlsBuilt = true;
    if (!isFrameless) {
        // layout() here is the grid made in the constructor.
        pGridLayoutScrollArea = framework::scrollAreaGridAdd(layout());
    }
    controlsBuild();
}

void AbstractWidget::controlsBuild()
{
}

void AbstractWidget::setVisible(bool isVisible)
{
    if (isVisible) {
        // Building on the first show rather than in the constructor lets subclass overrides of
        // controlsBuild be reached.
        ensureBuilt();
    }
    QWidget::setVisible(isVisible);
}

MainWindow* AbstractWidget::mainWindow() const
{
    // Every page asks while it is built, and the search goes through every
    // widget of the application: the window found is kept. It stands while
    // it is a whole main window and still a top-level one (while it is being
    // destroyed it is no longer a MainWindow).
    static QPointer<QWidget> pFound;
    if (auto* pMainWindow = qobject_cast<MainWindow*>(pFound.data())) {
        if (pMainWindow->isWindow()) {
            return pMainWindow;
        }
    }
    for (QWidget* pWidget : QApplication::topLevelWidgets()) {
        if (auto* pMainWindow = qobject_cast<MainWindow*>(pWidget)) {
            pFound = pMainWindow;
            return pMainWindow;
        }
    }
    return nullptr;
}

t_transfer::ClientHolder& AbstractWidget::clientHolder()
{
    MainWindow* pMainWindow = mainWindow();
    if (!pMainWindow) {
        // Without a main window there is no client to return, so this throws.
        throw t_common::LogicError(9, "pClientHolder is never initialized");
    }
    return pMainWindow->clientHolder();
}

QStatusBar* AbstractWidget::statusBar() const
{
    MainWindow* pMainWindow = mainWindow();
    return pMainWindow ? pMainWindow->statusBar() : nullptr;
}

QLabel* AbstractWidget::statusBarLabel(const QString& objectName) const
{
    QStatusBar* pStatusBar = statusBar();
    return pStatusBar ? pStatusBar->findChild<QLabel*>(objectName) : nullptr;
}

void AbstractWidget::statusBarLabelLed(bool isOn, const QString& message)
{
    if (QLabel* pLed = statusBarLabel("LED")) {
        pLed->setPixmap(QPixmap(isOn ? ":/images/green.png" : ":/images/red.png"));
        pLed->setToolTip(message);
    }
}

void AbstractWidget::statusMessage(const QString& text, int timeout) const
{
    if (QStatusBar* pStatusBar = statusBar()) {
        StatusMessage::show(pStatusBar, text, timeout);
    } else {
        // With no status bar, the message goes to the warning log prefixed by the page's name.
        qWarning("%s: %s\n", qPrintable(objectName()), qPrintable(StatusMessage::shown(text)));
    }
}

QJsonValueRef AbstractWidget::setting()
{
    // A reference into the shared JSON root, so writes through it change the configuration.
    return config.widget.jRoot[objectName()];
}

void AbstractWidget::configGet()
{
    // The base version only marks a request: a two-second message and a grey LED with no tooltip.
    statusMessage(tr("Request update..."), 2000);
    if (QLabel* pLed = statusBarLabel("LED")) {
        pLed->setPixmap(QPixmap(":/images/gray.png"));
        pLed->setToolTip(QString());
    }
}

void AbstractWidget::configSet(bool)
{
}

void AbstractWidget::settingRestore()
{
    const QJsonObject size = setting().toObject().value("size").toObject();
    if (!size.isEmpty()) {
        sizeStore = QSize(size.value("width").toInt(), size.value("height").toInt());
    }
}

void AbstractWidget::settingStore()
{
    // Nothing is saved when auto-resize is off or no size was ever taken.
    if (!config.preferences.window.isAutoResize || !sizeStore.isValid()) {
        return;
    }
    const QJsonObject size{{"width", sizeStore.width()}, {"height", sizeStore.height()}};
    cfg::sectionInsert(setting(), {{"size", size}});
}

void AbstractWidget::updateStatus()
{
    // The base status update only repeats configGet's status-bar marking.
    AbstractWidget::configGet();
}

bool AbstractWidget::isResizing() const
{
    const MainWindow* pMainWindow = mainWindow();
    // A maximised main window keeps its size.
    return config.preferences.window.isAutoResize && pMainWindow && !pMainWindow->isMaximized();
}

void AbstractWidget::readHandle()
{
    // Hidden pages skip the refresh; showEvent emits read again when they appear.
    if (!isVisible()) {
        return;
    }
    guarded([this] { configGet(); })();
    // Failures of the status read reach whoever emitted `read`.
    AbstractWidget::updateStatus();
    // The base marking runs before the override, so a subclass's status read starts from the grey
    // LED.
    updateStatus();
}

void AbstractWidget::showEvent(QShowEvent* pEvent)
{
    guarded([this, pEvent] {
        QWidget::showEvent(pEvent);
        // A size restored from the configuration or taken at an earlier hide is applied to the
        // main window before reading.
        if (isResizing() && sizeStore.isValid()) {
            mainWindow()->resize(sizeStore);
        }
        AbstractWidget::updateStatus();
        emit read();
        updateStatus();
    })();
}

void AbstractWidget::hideEvent(QHideEvent* pEvent)
{
    QWidget::hideEvent(pEvent);
    if (isResizing()) {
        // The main window's size when the page hides is what settingStore later saves for this
        // page.
        sizeStore = mainWindow()->size();
    }
}

void AbstractWidget::paintEvent(QPaintEvent* pEvent)
{
    QWidget::paintEvent(pEvent);
    if (isResizing() && !sizeStore.isValid()) {
        MainWindow* pMainWindow = mainWindow();
        // With no size stored, the first paint fits the window to the page: a window of 800x600
        // with a page of 700x500 whose size hint is 750x520 gives 850x620.
        sizeStore = pMainWindow->size() + sizeHint() - size();
        pMainWindow->resize(sizeStore);
    }
}

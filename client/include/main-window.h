#pragma once

#include <QMainWindow>
#include <QString>

#include <json/value.h>

class CaptureFlow;
class ConsoleWidget;
class QAction;
class QDockWidget;
class QMenu;
class QTreeView;

namespace t_transfer {
class ClientHolder;
}

// The program's one top-level window: the transport to the board, the chip,
// file, edit, view, sensor, ISP and help menus, the "Command" tool bar, the
// Template dock (the chip's pages) and the Transfer dock (every exchange with
// the board), the page container of the selected chip, and a status bar
// coloured by what it says. Pages find it among the top-level widgets.
class MainWindow : public QMainWindow {
    Q_OBJECT

public:
    explicit MainWindow(QWidget* parent = nullptr, Qt::WindowFlags flags = {});
    ~MainWindow() override;

    // The current transport; t_common::LogicError 9 when there is none.
    t_transfer::ClientHolder& clientHolder();
    // Replaces the transport: {"type": "http", "ip", "port"} or
    // {"type": "uart", "port"}. A failure keeps the current one and is
    // shown in the status bar and a message box.
    MainWindow& clientHolderSet(Json::Value& jConfig);
    // The log console; t_common::LogicError 9 when it does not exist yet.
    ConsoleWidget& console();

signals:
    // Visible pages re-read the board ("Refresh Status").
    void refresh();
    // A captured image is on disk.
    void captured(QString fileName);

public slots:
    // Shows a captured image (converted first when it is YUV) in a new
    // image viewer; failures go to the status bar.
    void showImage(QString fileName);

protected:
    void closeEvent(QCloseEvent* pEvent) override;

private:
    void menusCreate();
    void docksCreate();
    void toolBarCreate();
    void statusBarCreate();
    void chipSelect(QAction* pAction);
    void chipChanged();
    void inputSelect(QAction* pAction);
    void coreSelect(QAction* pAction);
    void preview(bool isEnabled);
    void statusBarColour(const QString& text);
    void report(const std::string& text);

    t_transfer::ClientHolder* pClientHolder = nullptr;
    ConsoleWidget* pConsoleWidget = nullptr;
    QDockWidget* pDockWidgetTemplate = nullptr;
    QDockWidget* pDockWidgetTransfer = nullptr;
    QMenu* pMenuChip = nullptr;
    QMenu* pMenuInput = nullptr;
    QMenu* pMenuIsp = nullptr;
    QTreeView* pTreeViewFeature = nullptr;
    CaptureFlow* pCaptureFlow = nullptr;
};

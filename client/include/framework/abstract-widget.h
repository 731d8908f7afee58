#pragma once

#include <QJsonValueRef>
#include <QSize>
#include <QString>
#include <QWidget>

#include <exception>
#include <type_traits>
#include <utility>

class MainWindow;
class QGridLayout;
class QLabel;
class QStatusBar;

namespace t_transfer {
class ClientHolder;
}

// Base of every page: the tuning pages, the page container, the two-level
// page and the preference pages.
//
// A page puts its controls into `pGridLayoutScrollArea` and overrides
//   configGet()      read the module's configuration into the controls,
//   updateStatus()   read the module's status into the controls,
//   configSet(bool)  send the controls' values (the `write` signal).
// The page reads the board each time it becomes visible, and on the main
// window's "Refresh Status" while it is visible: configGet() once and
// updateStatus() twice. Failures of board requests are exceptions derived
// from std::exception; the framework shows their text in the main window's
// status bar. Handlers of a page's own controls do the same by wrapping
// their action in guarded():
//
//     connect(pCheckBoxAfps, &QCheckBox::toggled, this, guarded([this] { configSet(); }));
//
// The page remembers the main window's size in "widget.json" under its
// object name while the preference "auto.resize" is on.
//
// A page builds its controls the first time it is about to be shown, not
// when it is made: the constructor sets only the page's own grid, and the
// scroll area with pGridLayoutScrollArea, then the page's controls, their
// texts and connections come in ensureBuilt(), which runs once, before the
// first showing (and so before the first read). A page puts its controls
// in controlsBuild(); each override builds its base's controls first, as a
// constructor would:
//
//     void EeWidget::controlsBuild()
//     {
//         EnableAutoSliderAbstractWidget::controlsBuild();
//         pCheckBoxEnable->setText(tr("Enable Edge Enhancement"));
//         ...
//     }
//
// Whatever reaches a page's controls before the page was shown (a hand-over
// from another page) calls ensureBuilt() first. A page that builds its
// controls in its constructor instead (a preference page, the page
// container) calls ensureBuilt() before it uses pGridLayoutScrollArea.
//
// A page may live without a main window (a page shown alone, or in a unit
// test): the helpers that need one then warn and do nothing, except
// clientHolder(), which raises like a main window without a transport.
class AbstractWidget : public QWidget {
    Q_OBJECT

public:
    AbstractWidget(QWidget* pParent, QString name, bool isSetupUi = false);
    ~AbstractWidget() override;

    // The main window's transport. Raises t_common::LogicError 9
    // "pClientHolder is never initialized" when there is none (also when
    // the page has no main window). A reference, as in MainWindow.
    t_transfer::ClientHolder& clientHolder();
    // The first top-level widget that is a MainWindow, or null.
    MainWindow* mainWindow() const;
    // The main window's status bar, or null without a main window.
    QStatusBar* statusBar() const;
    // The status bar's label of that object name, or null.
    QLabel* statusBarLabel(const QString& objectName) const;
    // The status bar's "LED": green when `isOn`, else red, with `message`
    // as its tool tip.
    void statusBarLabelLed(bool isOn, const QString& message);
    // This page's entry in "widget.json" (created, null, when absent).
    QJsonValueRef setting();

    // Shows `text` in the main window's status bar (0: until the next
    // message); a warning when there is no main window.
    void statusMessage(const QString& text, int timeout = 0) const;

    // Builds the scroll area and the page's controls unless they are built
    // already; showing the page does it first.
    void ensureBuilt();
    // Whether the page's controls are built.
    bool isBuilt() const { return isControlsBuilt; }

    // Builds the controls before the page is first shown.
    void setVisible(bool isVisible) override;

    // `action` wrapped for a signal connection: an exception derived from
    // std::exception is shown in the status bar with no time-out. The
    // action takes the signal's arguments, or none.
    template <typename F>
    auto guarded(F action)
    {
        return [this, action = std::move(action)](auto&&... arguments) {
            try {
                if constexpr (std::is_invocable_v<F&, decltype(arguments)...>) {
                    action(std::forward<decltype(arguments)>(arguments)...);
                } else {
                    action();
                }
            } catch (const std::exception& e) {
                statusMessage(QString::fromUtf8(e.what()));
            }
        };
    }

signals:
    // Nothing in the program listens to it; the auto timer emits it.
    void refresh();
    // Re-read the board (shown, "Refresh Status").
    void read();
    // Send the page's values.
    void write(bool isDefault);

public slots:
    virtual void configGet();
    virtual void configSet(bool isDefault);
    virtual void settingRestore();
    virtual void settingStore();
    virtual void updateStatus();

protected:
    // Builds the page's controls into pGridLayoutScrollArea; runs once, from
    // ensureBuilt(), once the scroll area is there. An override calls its
    // base's first. The base builds nothing.
    virtual void controlsBuild();

    void paintEvent(QPaintEvent* pEvent) override;
    void showEvent(QShowEvent* pEvent) override;
    void hideEvent(QHideEvent* pEvent) override;

    // The main window's size remembered for this page; invalid until
    // restored from "widget.json" or recorded.
    QSize sizeStore;
    // Null until the page is built, and always when made with isSetupUi
    // true.
    QGridLayout* pGridLayoutScrollArea = nullptr;

private:
    void readHandle();
    bool isControlsBuilt = false;
    // Made with isSetupUi true: no grid and no scroll area.
    bool isFrameless = false;
    // The main window is neither missing nor maximized, and "auto.resize" is on.
    bool isResizing() const;
};

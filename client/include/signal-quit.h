#pragma once

#include <QObject>

class QSocketNotifier;

// Ends the event loop normally on SIGTERM and SIGINT (a session that logs
// out, Ctrl+C in the terminal), so the program still writes its settings as
// it does when the window is closed. One per program, built after the
// application object.
class SignalQuit : public QObject {
public:
    explicit SignalQuit(QObject* pParent = nullptr);
    ~SignalQuit() override;

private:
    QSocketNotifier* pNotifier = nullptr;
};

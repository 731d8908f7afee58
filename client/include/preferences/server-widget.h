#pragma once

#include "preferences/settings-abstract-widget.h"

class QGroupBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

// Preference page "Server Settings": the tuning server the program talks
// to, over HTTP (a list of hosts, the current one marked) or a serial
// line. Edits stay on the page until Apply, which builds the new transport
// through the main window and stores the server preferences.
class ServerWidget : public SettingsAbstractWidget {
public:
    explicit ServerWidget(QWidget* pParent);

    // The stored connection type, hosts, current host and serial port
    // into the controls (each time the page is shown).
    void configGet() override;
    // Apply.
    void configSet(bool isDefault) override;

private:
    void hostAdd();
    void hostsDelete();
    void currentRowChange(int row);

    QGroupBox* pGroupBoxHttp = nullptr;
    QGroupBox* pGroupBoxUart = nullptr;
    QLineEdit* pLineEditPort = nullptr;
    QLineEdit* pLineEditServer = nullptr;
    QLineEdit* pLineEditUart = nullptr;
    QListWidget* pListWidget = nullptr;
    QPushButton* pPushButtonAdd = nullptr;
    QPushButton* pPushButtonDelete = nullptr;
    QRadioButton* pRadioButtonHttp = nullptr;
    QRadioButton* pRadioButtonUart = nullptr;
};

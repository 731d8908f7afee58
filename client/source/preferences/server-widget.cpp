/*
 * Builds the server preferences page: a choice between HTTP and UART, a list of HTTP hosts as
 * "address:port" items with one current host, and a serial port name. configGet fills the controls
 * from config.preferences.server. configSet passes the chosen connection as JSON to the main
 * window's clientHolderSet and then stores every control back into the config. The Apply button
 * emits write(false). The list's current row is the chosen host: currentRowChange marks it with an
 * icon and enables Delete.
 */
#include "preferences/server-widget.h"

#include "config/config.h"
#include "main-window.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSpacerItem>
#include <QStyle>

#include <json/value.h>

namespace {

// A list item's text: address ":" port.
QString hostText(const QString& ip, const QString& port)
{
    return ip + ":" + port;
}

// The address and port of a list item's text (empty parts kept).
std::pair<QString, QString> hostParts(const QString& text)
{
    const QStringList parts = text.split(':');
    return {parts.value(0), parts.value(1)};
}

}  // namespace

ServerWidget::ServerWidget(QWidget* pParent)
    : SettingsAbstractWidget(pParent, "server")
{
    // 1: the connection type.
    auto* pGroupBoxType = new QGroupBox(tr("Connection Type"));
    auto* pTypeLayout = new QHBoxLayout(pGroupBoxType);
    pRadioButtonHttp = new QRadioButton(tr("HTTP"));
    pRadioButtonUart = new QRadioButton(tr("UART"));
    pTypeLayout->addWidget(pRadioButtonHttp);
    pTypeLayout->addWidget(pRadioButtonUart);
    pGridLayoutScrollArea->addWidget(pGroupBoxType, 0, 0);

    // 2: the HTTP hosts.
    pGroupBoxHttp = new QGroupBox();
    auto* pHttpLayout = new QGridLayout(pGroupBoxHttp);
    auto* pHostLayout = new QHBoxLayout();
    // The clear buttons come after the text, so that they do not fade in
    // (a fade still running when the page goes would leak its animation).
    pLineEditServer = new QLineEdit();
    // The mask allows three digits in each of the four groups.
    pLineEditServer->setInputMask("000.000.000.000;_");
    pLineEditServer->setText("127.0.0.1");
    pLineEditServer->setClearButtonEnabled(true);
    // The field is held to its size hint; the port field below gets half of its own.
    pLineEditServer->setMaximumWidth(pLineEditServer->sizeHint().width());
    pLineEditPort = new QLineEdit();
    pLineEditPort->setInputMask("00000;_");
    pLineEditPort->setText("8080");
    pLineEditPort->setClearButtonEnabled(true);
    pLineEditPort->setMaximumWidth(pLineEditPort->sizeHint().width() / 2);
    pPushButtonAdd = new QPushButton(tr("Add"));
    pPushButtonDelete = new QPushButton(tr("Delete"));
    // Delete stays off until currentRowChange reports a current row.
    pPushButtonDelete->setEnabled(false);
    pHostLayout->addWidget(new QLabel(tr("Server:")));
    pHostLayout->addWidget(pLineEditServer);
    pHostLayout->addWidget(new QLabel(":"));
    pHostLayout->addWidget(pLineEditPort);
    pHostLayout->addWidget(pPushButtonAdd);
    pHostLayout->addWidget(pPushButtonDelete);
    pHttpLayout->addLayout(pHostLayout, 0, 0);
    pListWidget = new QListWidget();
    pListWidget->setIconSize(QSize(16, 16));
    pHttpLayout->addWidget(pListWidget, 1, 0);
    pGridLayoutScrollArea->addWidget(pGroupBoxHttp, 1, 0);

    // 3: the serial line.
    pGroupBoxUart = new QGroupBox();
    auto* pUartLayout = new QHBoxLayout(pGroupBoxUart);
    pLineEditUart = new QLineEdit("ttyUSB0");
    pUartLayout->addWidget(new QLabel(tr("UART")));
    pUartLayout->addWidget(pLineEditUart);
    pGridLayoutScrollArea->addWidget(pGroupBoxUart, 2, 0);

    // 4: Apply.
    auto* pApplyLayout = new QGridLayout();
    pApplyLayout->setColumnStretch(0, 1);
    auto* pPushButtonApply = new QPushButton(tr("Apply"));
    pApplyLayout->addWidget(pPushButtonApply, 0, 1);
    pGridLayoutScrollArea->addLayout(pApplyLayout, 3, 0);

    // 5.
    pGridLayoutScrollArea->addItem(new QSpacerItem(0, 0, QSizePolicy::Minimum, QSizePolicy::Expanding), 4, 0);

    // Each group shows while its radio button is checked; none is before
    // configGet() has run.
    pGroupBoxHttp->setVisible(false);
    pGroupBoxUart->setVisible(false);
    // Each toggled(bool) feeds setVisible, so unchecking a radio hides its group.
    connect(pRadioButtonHttp, &QRadioButton::toggled, pGroupBoxHttp, &QWidget::setVisible);
    connect(pRadioButtonUart, &QRadioButton::toggled, pGroupBoxUart, &QWidget::setVisible);
    connect(pPushButtonAdd, &QPushButton::clicked, this, &ServerWidget::hostAdd);
    connect(pPushButtonDelete, &QPushButton::clicked, this, &ServerWidget::hostsDelete);
    connect(pListWidget, &QListWidget::currentRowChanged, this, &ServerWidget::currentRowChange);
    connect(pPushButtonApply, &QPushButton::clicked, this, [this] { emit write(false); });
}

void ServerWidget::hostAdd()
{
    // An empty port converts to 0 and passes the check below; "70000" is turned down.
    const QString port = pLineEditPort->text();
    // The mask lets five digits through; a port beyond the range names no
    // server and would be stored as port 0.
    if (port.toUInt() > 65535) {
        QMessageBox::information(this, tr("Information Error"),
                                 tr("Port %1 is not a port number (0 to 65535), please correct it").arg(port));
        return;
    }
    // Duplicates are not checked, so adding the same host twice gives two rows.
    pListWidget->addItem(new QListWidgetItem(hostText(pLineEditServer->text(), port)));
    // The first host added becomes the current, chosen one.
    if (!pListWidget->currentItem()) {
        pListWidget->setCurrentRow(0);
    }
}

void ServerWidget::hostsDelete()
{
    // The chosen host goes with its item: no neighbour takes its place
    // unasked.
    const bool isCurrentDeleted = pListWidget->currentItem() && pListWidget->currentItem()->isSelected();
    // selectedItems() returns a list made before the loop, so deleting items from the widget does
    // not disturb the loop.
    for (QListWidgetItem* pItem : pListWidget->selectedItems()) {
        delete pItem;
    }
    if (isCurrentDeleted) {
        // Row -1 leaves no host chosen.
        pListWidget->setCurrentRow(-1);
    }
    // Removing rows does not always report the new current row.
    currentRowChange(pListWidget->currentRow());
}

void ServerWidget::currentRowChange(int row)
{
    // Row -1, meaning no current host, turns Delete off.
    pPushButtonDelete->setEnabled(row >= 0);
    const QIcon mark = style()->standardIcon(QStyle::SP_MediaPlay);
    for (int i = 0; i < pListWidget->count(); ++i) {
        // Only the current row carries the play mark, and every other row has its icon cleared.
        pListWidget->item(i)->setIcon(i == row ? mark : QIcon());
    }
}

void ServerWidget::configGet()
{
    const cfg::Server& server = config.preferences.server;
    // Any stored type other than HTTP selects UART.
    if (server.type == cfg::Server::HttpType) {
        pRadioButtonHttp->setChecked(true);
    } else {
        pRadioButtonUart->setChecked(true);
    }
    // An empty stored list leaves the list widget as it is.
    if (!server.http.collection.isEmpty()) {
        pListWidget->clear();
        for (const cfg::Server::Http::Host& host : server.http.collection) {
            pListWidget->addItem(hostText(host.first, QString::number(host.second)));
        }
    }
    // Index -1 keeps the current row the list already has.
    if (server.http.index >= 0) {
        pListWidget->setCurrentRow(server.http.index);
    }
    if (!server.uart.port.isEmpty()) {
        pLineEditUart->setText(server.uart.port);
    }
}

void ServerWidget::configSet(bool)
{
    Json::Value jConfig;
    QString type;
    // HTTP without a current host stops here, before the transport or the config is touched.
    if (pRadioButtonHttp->isChecked()) {
        QListWidgetItem* pItem = pListWidget->currentItem();
        if (!pItem) {
            QMessageBox::information(this, tr("Information Error"),
                                     tr("Ip address cannot be empty, please add it firstly"));
            return;
        }
        const auto [ip, port] = hostParts(pItem->text());
        type = cfg::Server::HttpType;
        jConfig["type"] = cfg::Server::HttpType;
        jConfig["ip"] = ip.toStdString();
        jConfig["port"] = port.toStdString();
    } else if (pRadioButtonUart->isChecked()) {
        type = cfg::Server::UartType;
        jConfig["type"] = cfg::Server::UartType;
        jConfig["port"] = pLineEditUart->text().toStdString();
    }

    if (MainWindow* pMainWindow = mainWindow()) {
        pMainWindow->clientHolderSet(jConfig);
    } else {
        qWarning("No main window: the server settings are stored but no transport is built");
    }

    cfg::Server& server = config.preferences.server;
    // An empty type leaves the stored type as it was.
    if (!type.isEmpty()) {
        server.type = type;
    }
    // With no current row the stored index is -1.
    server.http.index = pListWidget->currentRow();
    server.http.collection.clear();
    for (int i = 0; i < pListWidget->count(); ++i) {
        const auto [ip, port] = hostParts(pListWidget->item(i)->text());
        bool isNumber = false;
        // A port that is empty or above 65535 fails the conversion and is stored as 0.
        const unsigned short number = port.toUShort(&isNumber, 10);
        server.http.add(ip, isNumber ? number : 0);
    }
    server.uart.port = pLineEditUart->text();
}

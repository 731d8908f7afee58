#pragma once

#include "config/abstract.h"

#include <QJsonValueRef>
#include <QPair>
#include <QString>
#include <QVector>

namespace cfg {

// Section "server" of "preferences.json": the transport to the board. Only
// the keys of the transport in use are read and written; the other
// transport's keys stay in the file as they were.
class Server : public Abstract {
public:
    // The values of "type", as the settings file and the transport name
    // them (constants, so usable while the settings object is built).
    static constexpr char HttpType[] = "http";
    static constexpr char UartType[] = "uart";

    // The tuning server over HTTP: a list of hosts and the current one.
    class Http {
    public:
        using Host = QPair<QString, unsigned short>;

        // "index" and "hosts" ({"ip", "port"} objects, in order). A port
        // outside 0..65535 is not taken modulo 65536 (that would be another
        // server): the host gets port 0 and a warning is given.
        void restore(QJsonValueRef settings);
        void store(QJsonValueRef settings) const;

        // Appends a host to the end of the list.
        void add(QString ip, unsigned short port);

        // The host at `index`. std::logic_error "Server list is empty" when
        // there is no host, std::out_of_range (a std::logic_error as well)
        // when `index` is outside the list: the current server is then
        // unknown, and no other one is picked in its place.
        Host& server();

        int index = 0;
        QVector<Host> collection;
    };

    // The tuning server over a serial line.
    class Uart {
    public:
        // "port", the serial port name.
        void restore(QJsonValueRef settings);
        void store(QJsonValueRef settings) const;

        QString port;
    };

    Server();

    // "type" ("http" or "uart"; anything else reads as "http"), then the
    // keys of that transport.
    void restore(QJsonValueRef settings);
    void store(QJsonValueRef settings) const;

    Http http;
    Uart uart;
    // The transport in use: "http" or "uart".
    QString type;
};

}  // namespace cfg

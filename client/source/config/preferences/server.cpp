/*
 * Keeps the server choice, HttpType or UartType, together with the settings of the chosen type, in
 * one section. The HTTP settings are a list of ip/port hosts plus an index, and server() checks
 * that index before it is used.
 */
#include "config/preferences/server.h"

#include <QJsonArray>
#include <QJsonObject>

#include <stdexcept>

namespace cfg {

namespace {

// A port as stored; a number outside the port range names no server.
unsigned short portOf(const QJsonValue& value, const QString& ip)
{
    // The check runs on the double because the cast alone would wrap a value: 70000 is refused
    // here, whereas the cast would turn it into 4464.
    const double number = value.toDouble();
    if (number < 0 || number > 65535) {
        qWarning("The server %s has the port %s, which is not between 0 and 65535; port 0 is used",
                 qUtf8Printable(ip), qUtf8Printable(QString::number(number, 'g', 17)));
        return 0;
    }
    return static_cast<unsigned short>(value.toInt());
}

}  // namespace

Server::Server()
    : type(HttpType)
{
}

void Server::restore(QJsonValueRef settings)
{
    const QString storedType = settings.toObject().value("type").toString();
    // An unknown or missing type keeps the current one, HttpType from the constructor.
    if (storedType == HttpType || storedType == UartType) {
        type = storedType;
    }
    // Only the chosen type's keys are read, so the other type keeps its values.
    if (type == HttpType) {
        http.restore(settings);
    } else {
        uart.restore(settings);
    }
}

void Server::store(QJsonValueRef settings) const
{
    sectionInsert(settings, {{"type", type}});
    // Only the current type's keys are written; sectionInsert keeps the keys already in the
    // section, so the other type's earlier keys remain stored.
    if (type == HttpType) {
        http.store(settings);
    } else if (type == UartType) {
        uart.store(settings);
    }
}

void Server::Http::restore(QJsonValueRef settings)
{
    const QJsonObject section = settings.toObject();
    // A missing index reads as 0 and is not checked here; server() checks it on use.
    index = section.value("index").toInt();
    collection.clear();
    for (const QJsonValue& entry : section.value("hosts").toArray()) {
        const QJsonObject host = entry.toObject();
        const QString ip = host.value("ip").toString();
        collection.append({ip, portOf(host.value("port"), ip)});
    }
}

void Server::Http::store(QJsonValueRef settings) const
{
    QJsonArray hosts;
    for (const Host& host : collection) {
        hosts.append(QJsonObject{{"ip", host.first}, {"port", int(host.second)}});
    }
    sectionInsert(settings, {{"index", index}, {"hosts", hosts}});
}

void Server::Http::add(QString ip, unsigned short port)
{
    collection.append({ip, port});
}

Server::Http::Host& Server::Http::server()
{
    // Testing the empty list first means an empty list raises logic_error, never out_of_range.
    if (collection.isEmpty()) {
        throw std::logic_error("Server list is empty");
    }
    if (index < 0 || index >= collection.size()) {
        throw std::out_of_range(QString("Server index %1 is outside the server list (%2 servers)")
                                    .arg(index)
                                    .arg(collection.size())
                                    .toStdString());
    }
    return collection[index];
}

void Server::Uart::restore(QJsonValueRef settings)
{
    port = settings.toObject().value("port").toString();
}

void Server::Uart::store(QJsonValueRef settings) const
{
    sectionInsert(settings, {{"port", port}});
}

}  // namespace cfg

#pragma once

#include <QMutex>
#include <QString>
#include <QStringList>
#include <QVector>
#include <QtGlobal>

namespace lumidesk::test {

// Collects the Qt messages (qDebug, qWarning, ...) emitted while it exists,
// instead of printing them; the previous handler is back afterwards.
//
//     MessageCapture messages;
//     chips.chipSet("Alpha");
//     EXPECT_TRUE(messages.hasWarning({"chip/alpha.xml", "No such file"}));
class MessageCapture {
public:
    struct Message {
        QtMsgType type;
        QString text;
    };

    MessageCapture();
    ~MessageCapture();

    MessageCapture(const MessageCapture&) = delete;
    MessageCapture& operator=(const MessageCapture&) = delete;

    QVector<Message> messages() const;
    // The texts of the warnings, in order.
    QStringList warnings() const;
    // A warning holds every one of `parts`.
    bool hasWarning(const QStringList& parts) const;
    void clear();

private:
    static void handle(QtMsgType type, const QMessageLogContext& context, const QString& text);

    mutable QMutex mutex;
    QVector<Message> captured;
    QtMessageHandler previous;
};

}  // namespace lumidesk::test

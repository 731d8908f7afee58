/*
 * Sends Qt messages into whichever capture is live: the constructor points a process-wide atomic
 * pointer at itself and installs the static handler, which appends each message under that
 * capture's mutex. The destructor puts the previous handler back and clears the pointer. The
 * readers copy the list under the same mutex, so warnings() and hasWarning() filter a snapshot and
 * never the list being appended to.
 */
#include "message-capture.h"

#include <QMutexLocker>

#include <atomic>

namespace lumidesk::test {

namespace {
std::atomic<MessageCapture*> current{nullptr};
}

MessageCapture::MessageCapture()
{
    current = this;
    previous = qInstallMessageHandler(&MessageCapture::handle);
}

MessageCapture::~MessageCapture()
{
    qInstallMessageHandler(previous);
    current = nullptr;
}

void MessageCapture::handle(QtMsgType type, const QMessageLogContext&, const QString& text)
{
    if (MessageCapture* pCapture = current) {
        QMutexLocker lock(&pCapture->mutex);
        pCapture->captured.append({type, text});
    }
}

QVector<MessageCapture::Message> MessageCapture::messages() const
{
    QMutexLocker lock(&mutex);
    return captured;
}

QStringList MessageCapture::warnings() const
{
    QStringList texts;
    for (const Message& message : messages()) {
        if (message.type == QtWarningMsg) {
            texts.append(message.text);
        }
    }
    return texts;
}

// An empty `parts` list matches any warning, so it only asks whether there was a warning at all.
bool MessageCapture::hasWarning(const QStringList& parts) const
{
    for (const QString& text : warnings()) {
        bool isMatch = true;
        for (const QString& part : parts) {
            isMatch = isMatch && text.contains(part);
        }
        if (isMatch) {
            return true;
        }
    }
    return false;
}

void MessageCapture::clear()
{
    QMutexLocker lock(&mutex);
    captured.clear();
}

}  // namespace lumidesk::test

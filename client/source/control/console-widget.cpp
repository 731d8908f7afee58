#include "control/console-widget.h"

#include "board-limits.h"
#include "shown-text.h"

#include <QKeyEvent>
#include <QMutexLocker>
#include <QPalette>
#include <QScrollBar>

namespace {

constexpr int keptLines = 100;

}  // namespace

ConsoleWidget::ConsoleWidget(QWidget* pParent)
    : QPlainTextEdit(pParent)
{
    document()->setMaximumBlockCount(keptLines);
    QPalette colours = palette();
    colours.setColor(QPalette::Base, Qt::gray);
    colours.setColor(QPalette::Text, Qt::blue);
    setPalette(colours);
}

ConsoleWidget::~ConsoleWidget() = default;

void ConsoleWidget::putData(const QByteArray& data)
{
    const QMutexLocker locker(&mutex);
    // Whatever follows a zero byte is not shown. An exchange is shown
    // with the board's control characters written out and cut at the
    // console's limit, ending in its line break as it came.
    const size_t length = qstrnlen(data.constData(), uint(data.size()));
    const std::string_view whole(data.constData(), length);
    std::string shown = t_common::ShownText::lines(whole, t_common::BoardLimits::consoleTextBytes);
    if (!whole.empty() && whole.back() == '\n' && (shown.empty() || shown.back() != '\n')) {
        shown += '\n';
    }
    const QString text = QString::fromStdString(shown);
    // Neither the mouse nor the keyboard (without echo) moves the cursor, so
    // it stands at the end already; making sure keeps a text dropped into the
    // pane, or a selection made with echo on, from splitting or eating the log.
    moveCursor(QTextCursor::End);
    insertPlainText(text);
    QScrollBar* pBar = verticalScrollBar();
    pBar->setValue(pBar->maximum());
}

ConsoleWidget& ConsoleWidget::operator<<(const std::string& text)
{
    putData(QByteArray(text.data(), int(text.size())));
    return *this;
}

ConsoleWidget& ConsoleWidget::operator<<(const QString& text)
{
    putData(text.toUtf8());
    return *this;
}

void ConsoleWidget::setLocalEchoEnabled(bool set)
{
    m_localEchoEnabled = set;
}

void ConsoleWidget::mousePressEvent(QMouseEvent* e)
{
    Q_UNUSED(e)
    setFocus();
}

void ConsoleWidget::mouseDoubleClickEvent(QMouseEvent* e)
{
    Q_UNUSED(e)
}

void ConsoleWidget::keyPressEvent(QKeyEvent* e)
{
    switch (e->key()) {
    case Qt::Key_Backspace:
    case Qt::Key_Left:
    case Qt::Key_Up:
    case Qt::Key_Right:
    case Qt::Key_Down:
        break;
    default:
        if (m_localEchoEnabled) {
            QPlainTextEdit::keyPressEvent(e);
        }
        emit getData(e->text().toLocal8Bit());
    }
}

void ConsoleWidget::contextMenuEvent(QContextMenuEvent* e)
{
    Q_UNUSED(e)
}

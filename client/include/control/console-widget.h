#pragma once

#include <QByteArray>
#include <QMutex>
#include <QPlainTextEdit>
#include <QString>

#include <string>

// The log console: a plain-text pane that keeps the newest 100 lines of the
// exchange log appended to it and always shows the newest text. It takes no
// mouse selection and offers no context menu. Typed keys are not echoed;
// their text is offered through getData().
class ConsoleWidget : public QPlainTextEdit {
    Q_OBJECT

public:
    explicit ConsoleWidget(QWidget* pParent = nullptr);
    ~ConsoleWidget() override;

    // Appends the bytes, read as UTF-8 up to the first zero byte, at the end
    // as they are (no line break of its own) and scrolls to them. Appends
    // are serialised.
    void putData(const QByteArray& data);
    ConsoleWidget& operator<<(const std::string& text);
    ConsoleWidget& operator<<(const QString& text);

    void setLocalEchoEnabled(bool set);

signals:
    // The text of a key typed into the console, in the local 8-bit encoding.
    void getData(const QByteArray& data);

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void contextMenuEvent(QContextMenuEvent* e) override;

private:
    bool m_localEchoEnabled = false;
    QMutex mutex;
};

#pragma once

#include <QStatusBar>

class QTextLayout;

// The main window's status bar. A message that one line of the bar does not
// hold (a refusal names what was refused, the limit and what was kept) wraps
// onto as many lines as it needs, at word boundaries where it can, and the
// bar grows to show them while the message stands: nothing of a message is
// cut at the window's edge. A message that fits is drawn as QStatusBar draws
// it, and the bar keeps its usual height.
class MessageStatusBar : public QStatusBar {
public:
    explicit MessageStatusBar(QWidget* pParent = nullptr);

    // Where the message is drawn: left of the permanent widgets.
    QRect messageRect() const;
    // The lines the current message takes at the bar's width (0 for none).
    int messageLineCount() const;

protected:
    void paintEvent(QPaintEvent* pEvent) override;
    void resizeEvent(QResizeEvent* pEvent) override;

private:
    // The message laid out in lines `width` pixels wide; its height.
    qreal layOut(QTextLayout& layout, int width) const;
    // The bar's least height for the message at its width.
    void fit();
};

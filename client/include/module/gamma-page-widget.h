#pragma once

#include "framework/abstract-widget.h"

#include "rest/gc.h"

class GammaAbstractWidget;
class QCheckBox;

// What the two gamma pages share: the module's enable box on the first row,
// a curve editor that is locked while the module is on, and the page's copy
// of the module record, which the editor changes in place and the page
// sends whole after every change in the editor.
class GammaPageWidget : public AbstractWidget {
public:
    // The page's copy of the module record.
    const rest::Gc::Config& record() const { return config; }

    // Sends the whole record; refuses before the board's record was read.
    void configSet();
    using AbstractWidget::configSet;
    void updateStatus() override;

protected:
    GammaPageWidget(QWidget* pParent, QString name, rest::Gc::Generation generation);

    // The enable box; the page adds its curve editor.
    void controlsBuild() override;

    // The editor the lock applies to; its valueChanged() sends the record.
    void editorAttach(GammaAbstractWidget* pEditor);
    // Shows the kept curve in the editor.
    virtual void curveShow() = 0;
    // Runs before each send.
    virtual void curvesPrepare() {}

    QCheckBox* pCheckBoxEnable = nullptr;
    rest::Gc::Config config{};

private:
    void enableSet(bool isEnable);

    const rest::Gc::Generation generation;
    GammaAbstractWidget* pEditor = nullptr;
    bool isRead = false;
};

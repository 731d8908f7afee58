#pragma once

#include "framework/abstract-widget.h"
#include "module/private-folder.h"

#include "json-value.h"

#include <QString>

#include <string>

class JsonView;
class QPushButton;

// "3A Config": the board's 3A document "3aconfig.json" (the settings of
// its auto exposure, white balance and focus algorithms) as an editable
// JSON tree. "Load" (also every showing and "Refresh Status") fetches it,
// "Save" writes it back.
//
// Save sends only a document that loaded cleanly, with the user's edits:
// the JSON reader recovers from damage inside objects by dropping what it
// cannot read, so a damaged or cut-off document is refused instead of being
// written back shortened. The local copy lives in a private folder of the
// page and is complete before it is uploaded.
class _3AWidget : public AbstractWidget {
public:
    explicit _3AWidget(QWidget* pParent);
    ~_3AWidget() override;

    // Loads the board's document.
    void updateStatus() override;
    // Saves the document to the board.
    void configSet();
    using AbstractWidget::configSet;

protected:
    void controlsBuild() override;

    // The document as last loaded, with the user's edits.
    t_json::Value jRoot{t_json::ValueTypeNull};
    JsonView* pJsonView = nullptr;
    QPushButton* pPushButtonLoad = nullptr;
    QPushButton* pPushButtonSave = nullptr;
    // The board's file.
    const std::string remotePath = "3aconfig.json";

private:
    void load();
    void save();

    // Where the local copy lives.
    PrivateFolder localFolder{"3a-config"};
};

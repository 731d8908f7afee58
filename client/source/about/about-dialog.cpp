#include "about/about-dialog.h"

#include "about/versions.h"
#include "rest/cli.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QPixmap>
#include <QSpacerItem>

#include <json/value.h>

#include <stdexcept>

namespace {

// A label that shows its text as it is: names that came from the board are
// neither rich text nor pictures to load.
QLabel* plainLabel(const QString& text)
{
    auto* pLabel = new QLabel(text);
    pLabel->setTextFormat(Qt::PlainText);
    return pLabel;
}

// A member of a version entry that must be text; raises otherwise, which
// ends the list at that entry.
QString textOf(const Json::Value& jValue)
{
    if (!jValue.isString()) {
        throw std::invalid_argument("a version entry holds something else than text");
    }
    return QString::fromStdString(jValue.asString());
}

// A group box at (row, column) of `pGrid` holding a grid of its own.
QGridLayout* groupAdd(QGridLayout* pGrid, const QString& title, int row, int column)
{
    auto* pGroupBox = new QGroupBox(title);
    pGrid->addWidget(pGroupBox, row, column);
    return new QGridLayout(pGroupBox);
}

void versionRowAdd(QGridLayout* pGrid, const QString& name, const QString& number, const QString& date)
{
    const int row = pGrid->rowCount();
    pGrid->addWidget(plainLabel(name), row, 0);
    pGrid->addWidget(plainLabel(number), row, 1);
    pGrid->addWidget(plainLabel(date), row, 2);
}

void stretchRowAdd(QGridLayout* pGrid)
{
    pGrid->addItem(new QSpacerItem(0, 0, QSizePolicy::Minimum, QSizePolicy::Expanding), pGrid->rowCount(), 0);
}

}  // namespace

AboutDialog::AboutDialog(QWidget* pParent)
    : AbstractDialog(pParent, {})
{
    setModal(true);
    setWindowTitle(tr("About DAV Ozezuz Arure"));
    setWhatsThis(tr("lumidesk, the ISP tuning desk for camera boards."));

    auto* pLogo = new QLabel();
    pLogo->setPixmap(QPixmap(":/images/korrel-logo.png"));
    pLogo->setAlignment(Qt::AlignCenter);
    pGridLayoutScrollArea->addWidget(pLogo, 0, 0, 1, 2);
    pGridLayoutScrollArea->setRowStretch(0, 1);

    QGridLayout* pClient = groupAdd(pGridLayoutScrollArea, tr("Client End"), 1, 0);
    const Versions versions;
    for (const Versions::Version* pVersion : versions.collection) {
        versionRowAdd(pClient, tr(pVersion->name.c_str()), QString::fromStdString(pVersion->number),
                      QString::fromStdString(pVersion->date));
    }
    stretchRowAdd(pClient);

    // The board's list is a courtesy: without an answer there is no group.
    try {
        Json::Value jReply;
        rest::Cli().versionGet(jReply);
        QGridLayout* pServer = groupAdd(pGridLayoutScrollArea, tr("Server End"), 1, 1);
        try {
            const Json::Value& jVersions = jReply["versions"];
            for (Json::ArrayIndex i = 0; i < jVersions.size(); ++i) {
                const Json::Value& jVersion = jVersions[i];
                versionRowAdd(pServer, textOf(jVersion["name"]), textOf(jVersion["number"]),
                              textOf(jVersion["date"]));
            }
        } catch (...) {
            // A malformed entry ends the list; the rows before it stay.
        }
        stretchRowAdd(pServer);
    } catch (...) {
    }

    // Large enough to show every row without scrolling.
    const QMargins margins = layout()->contentsMargins();
    resize(pGridLayoutScrollArea->parentWidget()->sizeHint() +
           QSize(margins.left() + margins.right(), margins.top() + margins.bottom()) + QSize(8, 8));
}

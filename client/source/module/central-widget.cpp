/*
 * Builds the central area as a stack of pages, one for each entry of chips.chip.pages and in that
 * order, so an entry's place in that list is its index in the stack. Each page comes from
 * PageRegistry by name, and a name the registry cannot create gets a placeholder with a centred
 * notice. setCurrentIndex switches pages and ignores any index outside the stack.
 */
#include "module/central-widget.h"

#include "chip/chip.h"
#include "module/page-registry.h"

#include <QGridLayout>
#include <QLabel>
#include <QStackedWidget>

namespace {

// Stands in for a page whose class this program does not have.
class UnavailablePage : public AbstractWidget {
public:
    explicit UnavailablePage(const QString& name)
        : AbstractWidget(nullptr, QString()), name(name)
    {
    }

protected:
    void controlsBuild() override
    {
        AbstractWidget::controlsBuild();
        auto* pLabel = new QLabel(tr("Page '%1' is not available").arg(name));
        pLabel->setAlignment(Qt::AlignCenter);
        pGridLayoutScrollArea->addWidget(pLabel);
    }

private:
    const QString name;
};

}  // namespace

CentralWidget::CentralWidget(QWidget* parent)
    : AbstractWidget(parent, QString())
{
    // The container is shown as it is made; its pages wait.
    ensureBuilt();
    pStackedWidget = new QStackedWidget();
    pGridLayoutScrollArea->addWidget(pStackedWidget);
    pGridLayoutScrollArea->setContentsMargins(0, 0, 0, 0);

    for (const Chip::Page& page : chips.chip.pages) {
        AbstractWidget* pPage = PageRegistry::instance().create(page.name);
        // A null page means the registry does not know the name; adding the placeholder instead
        // keeps every later page at the same index as its list entry.
        pStackedWidget->addWidget(pPage ? pPage : new UnavailablePage(page.name));
    }
}

void CentralWidget::setCurrentIndex(int index)
{
    if (index >= 0 && index < pStackedWidget->count()) {
        pStackedWidget->setCurrentIndex(index);
    }
}

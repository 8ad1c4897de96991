#include "zelk/gui/WizardLoadsTab.h"

#include <QShowEvent>

namespace zelk {

WizardLoadsTab::WizardLoadsTab(QWidget* parent)
    : clv::WizardTabs(parent)
{
}

WizardLoadsTab::~WizardLoadsTab() = default;

void WizardLoadsTab::apply() {}

void WizardLoadsTab::retranslateUi() {}

bool WizardLoadsTab::validateInput()
{
    apply();
    return true;
}

void WizardLoadsTab::showEvent(QShowEvent* event)
{
    clv::WizardTabs::showEvent(event);
}

void WizardLoadsTab::createDefaultLoads() {}

} // namespace zelk

#include "zelk/gui/NewProjectWizard.h"

#include "zelk/gui/WizardLoadsTab.h"

namespace zelk {

NewProjectWizard::NewProjectWizard(bool withHole, QWidget* parent)
    : clv::Wizard(parent)
    , withHole_(withHole)
{
}

int NewProjectWizard::iconIndexForRow(int row)
{
    if (row >= 0 && row <= 3)
        return row;
    return row == 4 ? 5 : -1;
}

void NewProjectWizard::restart()
{
    clv::Wizard::restart();
}

void NewProjectWizard::createListItems() {}

void NewProjectWizard::finish()
{
    clv::Wizard::finish();
}

void NewProjectWizard::help()
{
    clv::Wizard::help();
}

void NewProjectWizard::cancel()
{
    clv::Wizard::cancel();
}

} // namespace zelk

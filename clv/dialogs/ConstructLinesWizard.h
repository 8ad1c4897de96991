#pragma once

#include "clv/dialogs/Wizard.h"

namespace clv {

class ConstructionLinesSnapGridTab;

// The " Empty Project" wizard: the main window's project-details page, when
// the window has one, and the Draw page with the snap grid.
class ConstructLinesWizard : public Wizard {
public:
    explicit ConstructLinesWizard(QWidget* parent = nullptr);

    void restart() override;
    void loadIcons() override;
    void finish() override;
    void createListItems() override;

    WizardTabs* detailsPage() const { return details; }
    ConstructionLinesSnapGridTab* drawPage() const { return draw; }

private:
    WizardTabs* details = nullptr;
    ConstructionLinesSnapGridTab* draw = nullptr;
};

} // namespace clv

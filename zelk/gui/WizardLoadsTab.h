#pragma once

#include "clv/dialogs/WizardTabs.h"

class QShowEvent;

namespace zelk {

class LoadCaseManager;

// "Loads", the new-project wizard's page that puts a unit pressure load and
// a self-weight load on every solid of the slab and embeds the load case
// manager, whose load case tabs Back and Next walk before changing page.
class WizardLoadsTab : public clv::WizardTabs {
    Q_OBJECT

public:
    // Leaves the current project with exactly one load case.
    explicit WizardLoadsTab(QWidget* parent = nullptr);
    ~WizardLoadsTab() override;

    // The default loads when not yet made, then the load cases into the
    // project; loadsBuilt says whether the manager accepted them.
    void apply() override;
    void retranslateUi() override;

    LoadCaseManager* manager() const { return manager_; }

public slots:
    // Applies the page; false keeps the user on it.
    bool validateInput() override;

protected:
    // Makes the default loads the first time, and again after the slab was
    // rebuilt while loads existed.
    void showEvent(QShowEvent* event) override;

private:
    // One pressure and one self-weight load on every solid of the project.
    void createDefaultLoads();

    LoadCaseManager* manager_ = nullptr;
    bool needsDefaultLoads = true;
};

} // namespace zelk

#pragma once

#include "clv/dialogs/Wizard.h"

namespace lo {
class WizardProjectDetails;
}

namespace zelk {

class WizardAnalysisTab;
class WizardGeometryTab;
class WizardLoadsTab;
class WizardMaterialsTab;

// The new-project wizard for a rectangular slab with optional skew, with or
// without a rectangular hole: Project, Geometry, Structural Definitions,
// Loads and Analysis. It is shown without modality; Finish writes every page
// into the current project, Cancel takes the wizard's geometry and load
// cases out again.
class NewProjectWizard : public clv::Wizard {
    Q_OBJECT

public:
    NewProjectWizard(bool withHole, QWidget* parent);

    // Rows 0 to 3 have their own icon pair; Analysis takes the sixth pair
    // (the fifth belongs to a factors page this wizard has not).
    int iconIndexForRow(int row) override;
    void restart() override;
    void createListItems() override;

    bool withHole() const { return withHole_; }
    lo::WizardProjectDetails* projectPage() const { return project_; }
    WizardGeometryTab* geometryPage() const { return geometry_; }
    WizardMaterialsTab* materialsPage() const { return materials_; }
    WizardLoadsTab* loadsPage() const { return loads_; }
    WizardAnalysisTab* analysisPage() const { return analysis_; }

public slots:
    void finish() override;
    void help() override;
    void cancel() override;

private:
    bool withHole_;
    lo::WizardProjectDetails* project_ = nullptr;
    WizardGeometryTab* geometry_ = nullptr;
    WizardMaterialsTab* materials_ = nullptr;
    WizardLoadsTab* loads_ = nullptr;
    WizardAnalysisTab* analysis_ = nullptr;
};

} // namespace zelk

#pragma once

#include "clv/dialogs/WizardTabs.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;

namespace clv {
class TabWidget;
}

namespace zelk {

// "Analysis", the new-project wizard's last page: how finely the slab is
// covered by nodes, as one of the nodal-density presets or a custom target
// number. On finish the project switches to the target-number mode.
class WizardAnalysisTab : public clv::WizardTabs {
    Q_OBJECT

public:
    explicit WizardAnalysisTab(QWidget* parent = nullptr);

    // The chosen number given to the current project as its target number
    // of nodes; a number that is not above 0 changes nothing.
    void apply() override;
    // The texts again; the presets keep their numbers and the choice stays.
    void retranslateUi() override;

    // The widgets of the form, named after what they show; their object names
    // stay the form's own, numbered ones ("label_2") among them.
    struct Ui {
        clv::TabWidget* tabWidgetAnalysis = nullptr;
        QWidget* tab = nullptr;
        QGroupBox* groupBox = nullptr;
        QLabel* label = nullptr;
        QComboBox* nodesCombo = nullptr;
        QLabel* targetNumberLabel = nullptr;
        QLineEdit* editCustomNodalDensity = nullptr;
    };
    const Ui& form() const { return ui; }
    // The number the last saveData read (0 for an unreadable custom one).
    int targetNumber() const { return targetNumber_; }

public slots:
    // A preset shows its number in the disabled field; "Custom" enables the
    // field with the number it holds.
    void nodesComboIndexChanged(int index);
    void saveData() override;

private:
    void setupUi();
    // One item per preset, its target number as item data (0 for "Custom").
    void fillPresets();

    Ui ui;
    int targetNumber_ = 0;
};

} // namespace zelk

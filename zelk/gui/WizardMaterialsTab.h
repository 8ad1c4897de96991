#pragma once

#include "clv/dialogs/WizardTabs.h"

#include <QColor>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace clv {
class TabWidget;
}

namespace zelk {

class MaterialsStackWidget;

// "Structural Definition", the new-project wizard's page that gives the
// slab its definition: one of the project's own, or a new orthotropic one
// made from the Flexural page (its name must be free). A project without
// definitions can only make a new one, so the slab never ends without.
class WizardMaterialsTab : public clv::WizardTabs {
    Q_OBJECT

public:
    explicit WizardMaterialsTab(QWidget* parent = nullptr);

    // The project's definitions listed (the first current), the next free
    // name, the Flexural page's start values (thickness 1 m) and colour;
    // the choice between existing and new stays unless there is nothing to
    // choose from.
    void defaults() override;
    // A new definition when asked for, then the slab zones of the wizard's
    // geometry receive the chosen one.
    void apply() override;
    void retranslateUi() override;

    // The widgets of the form, named after what they show; their object names
    // stay the form's own, numbered ones ("label_2") among them.
    struct Ui {
        clv::TabWidget* generalTabWidget = nullptr;
        QWidget* definitionTab = nullptr;
        QRadioButton* radioButtonUseExisting = nullptr;
        QComboBox* comboBoxExisting = nullptr;
        QRadioButton* radioButtonCreateNew = nullptr;
        QGroupBox* groupBoxAttributes = nullptr;
        QLabel* textLabelSoilName = nullptr;
        QLineEdit* lineEditName = nullptr;
        QPushButton* PushButtonColor = nullptr;
        QLabel* colorLabel = nullptr;
        QGroupBox* groupProperties = nullptr;
        MaterialsStackWidget* stackMatProps = nullptr;
    };
    const Ui& form() const { return ui; }
    QColor color() const { return color_; }
    // The definition the last apply gave the slab.
    QString chosenName() const { return chosenName_; }

public slots:
    // A new definition's name must be free (a warning says so otherwise).
    bool validateInput() override;
    void showColorsDialog();

private:
    void setupUi();

    Ui ui;
    QString chosenName_;
    QColor color_{232, 229, 243, 255};
};

} // namespace zelk

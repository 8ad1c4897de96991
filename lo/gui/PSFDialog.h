#pragma once

#include <QDialog>

#include <memory>

class QCheckBox;
class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace eng {
class PartialSafetyFactors;
}

namespace lo {

// "Partial Safety Factors": creates a set or shows and edits one. The dialog
// edits a copy of its own, which the caller reads back through factors()
// after Save; Cancel leaves the caller's set as it was. A read-only (built-in)
// set is shown without a name field or vary box, its fields read-only, and
// Save changes nothing.
class PSFDialog : public QDialog {
    Q_OBJECT

public:
    // No set: a new set named "User", every factor 1, not varying.
    explicit PSFDialog(QWidget* parent = nullptr, const eng::PartialSafetyFactors* set = nullptr);
    ~PSFDialog() override;

    eng::PartialSafetyFactors& factors() { return *factors_; }

    // The widgets of the form, by their object names.
    struct Ui {
        QLabel* labelName = nullptr;
        QLineEdit* lineEditName = nullptr;
        QGroupBox* groupBox = nullptr;
        QCheckBox* checkBox = nullptr;
        QLabel* label1 = nullptr;
        QLabel* label2 = nullptr;
        QLabel* label3 = nullptr;
        QLineEdit* lineEditPN = nullptr;
        QLineEdit* lineEditPU = nullptr;
        QLineEdit* lineEditPF = nullptr;
        QLineEdit* lineEditVN = nullptr;
        QLineEdit* lineEditVU = nullptr;
        QLineEdit* lineEditVF = nullptr;
        QLineEdit* lineEditAN = nullptr;
        QLineEdit* lineEditAU = nullptr;
        QLineEdit* lineEditAF = nullptr;
        QGroupBox* groupBoxMaterials = nullptr;
        QLineEdit* lineEditPSFOnMp = nullptr;
        QPushButton* pushButtonSave = nullptr;
        QPushButton* pushButtonCancel = nullptr;
    };
    const Ui& form() const { return ui; }

public slots:
    // The fields into the dialog's set (an editable one only): name, vary
    // flag, neutral factors, the varying ones only while the set varies
    // (otherwise the stored ones stay), then the material factor. A field
    // that holds no number gives 0.
    void applySettings();
    // Shows the varying columns while the set varies (the box for an
    // editable set, the set's own flag for a read-only one) and shrinks the
    // dialog to its new minimum.
    void setVaryFavUnfav();

private:
    void setupUi();
    void prepareControls();
    bool showsVarying() const;

    Ui ui;
    std::unique_ptr<eng::PartialSafetyFactors> factors_;
};

} // namespace lo

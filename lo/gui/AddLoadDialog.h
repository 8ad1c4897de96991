#pragma once

#include <QDialog>

class QComboBox;
class QDialogButtonBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace clv {
class SelectLineEdit;
}

namespace eng {
class Load;
class LoadInfo;
}

namespace ult {
class LoadCase;
}

namespace lo {

// "Add New Load": makes one point load (kind 1) or line load (kind 2) in the
// current load case, at the position captured in the design viewer (shown,
// and editable, in the current length unit). The load is bound to an existing
// definition of its kind or to a new one made from the name, magnitude and
// load type typed. The pressure dialog (kind 3) derives it.
class AddLoadDialog : public QDialog {
    Q_OBJECT

public:
    // kind: 1 point, 2 line, 3 pressure; also the kind of the definitions
    // listed and made.
    explicit AddLoadDialog(int kind, QWidget* parent = nullptr);
    ~AddLoadDialog() override;

    int loadKind() const { return loadKind_; }

    // A name no definition of the kind holds (compared without regard to
    // case): the name itself, else ".1", ".2", ... appended in turn, each to
    // the name as extended so far ("Point Load.1.2").
    QString freeName(const QString& name) const;

    // The widgets of the form "AddLoadBase", named after what they show; their
    // object names stay the form's own, numbered ones ("label_2") among them.
    struct Ui {
        QGroupBox* groupBox = nullptr;
        QRadioButton* radioButtonExisting = nullptr;
        QComboBox* comboBoxExisting = nullptr;
        QRadioButton* radioButtonNew = nullptr;
        QLabel* labelName = nullptr;
        QLineEdit* lineEditName = nullptr;
        QLabel* magnitudeLabel = nullptr;
        QLineEdit* lineEditMag = nullptr;
        QLabel* loadTypeLabel = nullptr;
        QComboBox* comboBoxLoadType = nullptr;
        QGroupBox* loadCaseBox = nullptr;
        QLabel* label = nullptr;
        QLineEdit* positionStr = nullptr;
        QPushButton* pushButtonSelect = nullptr;
        QLabel* labelPosition1 = nullptr;
        clv::SelectLineEdit* positionX1 = nullptr;
        QLabel* labelPosition2 = nullptr;
        clv::SelectLineEdit* positionY1 = nullptr;
        QLabel* labelPosition3 = nullptr;
        clv::SelectLineEdit* positionX2 = nullptr;
        QLabel* labelPosition4 = nullptr;
        clv::SelectLineEdit* positionY2 = nullptr;
        QLabel* labelPosition5 = nullptr;
        QLabel* actionTypeLabel = nullptr;
        QComboBox* comboBoxActionType = nullptr;
        QLabel* adequacyLabel = nullptr;
        QComboBox* comboBoxAdequacy = nullptr;
        QDialogButtonBox* buttonBox = nullptr;
    };
    const Ui& form() const { return ui; }

public slots:
    // Shows or hides; on showing with a project open, lists the kind's
    // definitions afresh and arranges the fields for the checked choice.
    void setVisible(bool visible) override;
    // Makes the load in one undo step "Add Load" and hides the dialog,
    // whether a load was made or not.
    virtual void clickOk();
    virtual void clickCancel();
    // Nothing here; the pressure dialog picks its solids.
    virtual void selectSolids();
    // "Use existing": the list on, the definition's fields shown disabled;
    // "Create new:": the fields on, proposing a free name, 1 and "Variable".
    void changeInputType();
    // The named definition's name, magnitude and load type into the fields.
    void changeExisting(const QString& value);
    // A taken name is refused with a message and replaced by a free one.
    void validateName();

protected:
    // The load from the fields, into the current load case.
    virtual void createLoad();
    // The definition the load is bound to: the chosen one (none, after a
    // message, when it cannot be found), or a new one added to the project.
    virtual eng::LoadInfo* findOrCreateLoadInfo();
    // The definition of the kind with that name (exactly), or none.
    eng::LoadInfo* definitionNamed(const QString& name) const;
    // The action type's direction code: "Neutral" 2, "Unfavourable" 1,
    // "Favourable" 0.
    int directionCode() const;
    bool adequacy() const;
    // The current load case of the current project; none without either.
    static ult::LoadCase* currentLoadCase();
    // The action type and adequacy chosen given to the load, which then
    // joins the current load case.
    void addToLoadCase(eng::Load* load, ult::LoadCase* loadCase) const;
    // Unless the project is locked and kept so: createLoad in one undo step
    // of that name. The dialog hides either way.
    void createInOneStep(const QString& stepName);

    Ui ui;

private:
    void setupUi();
    void retranslateUi();
    void arrangeForKind();

    int loadKind_;
};

} // namespace lo

#pragma once

#include <QDialog>

class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

namespace clv {

// "Support Dialog": fixes or releases translation in x, y and z for every
// selected zone. A direction the zones disagree on (or with no zone
// selected) opens partially checked and is left as it is unless the user
// decides it; OK records one undo step when anything changed. The limit
// fields show the unlimited forces and are not read.
class SupportDialog : public QDialog {
    Q_OBJECT

public:
    explicit SupportDialog(QWidget* parent);
    ~SupportDialog() override;

    // The widgets of the form, named after what they show; their object names
    // stay the form's own, numbered ones ("label_2") among them.
    struct Ui {
        QCheckBox* xCheckBox = nullptr;
        QCheckBox* yCheckBox = nullptr;
        QCheckBox* zCheckBox = nullptr;
        QFrame* boundriesFrame = nullptr;
        QLabel* minLabel = nullptr;
        QLabel* maxLabel = nullptr;
        QLineEdit* lineEditXmin = nullptr;
        QLineEdit* lineEditXmax = nullptr;
        QLineEdit* lineEditYmin = nullptr;
        QLineEdit* lineEditYmax = nullptr;
        QLineEdit* lineEditZmin = nullptr;
        QLineEdit* lineEditZmax = nullptr;
        QFrame* line = nullptr;
        QCheckBox* showZcheckBox = nullptr;
        QCheckBox* showBoundreisCheckBox = nullptr;
        QPushButton* okButton = nullptr;
        QPushButton* cancelButton = nullptr;
    };
    const Ui& form() const { return *ui; }

public slots:
    void showBoundries(bool status);
    void showZ(bool status);
    void ok();
    void cancel();

private:
    void setupUi();

    Ui* ui;
};

} // namespace clv

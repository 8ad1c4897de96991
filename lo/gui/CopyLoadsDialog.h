#pragma once

#include <QDialog>

class QDialogButtonBox;
class QGroupBox;
class QLabel;
class QSpinBox;
class DoubleValidator;

namespace clv {
class NumericEditor;
}

namespace lo {

// "Copy Loads": the offset in plan, the number of copies and, optionally,
// the load case the first copy goes to. The dialog only collects the
// values; the load-case page that runs it makes the copies.
class CopyLoadsDialog : public QDialog {
    Q_OBJECT

public:
    // current: the current load case counted from 1; count: how many exist.
    CopyLoadsDialog(int current, int count, QWidget* parent = nullptr);
    ~CopyLoadsDialog() override;

    // The offsets in metres, whatever unit the fields show.
    double offsetX() const;
    double offsetY() const;
    int numberOfCopies() const;
    bool copyToExisting() const;
    // 1-based number of the load case that receives the first copy.
    int startingLoadCase() const;

    // The widgets of the form, named after what they show; their object names
    // stay the form's own, numbered ones ("label_2") among them.
    struct Ui {
        QGroupBox* groupBox = nullptr;
        QLabel* labelX = nullptr;
        clv::NumericEditor* lineEditX = nullptr;
        QLabel* labelY = nullptr;
        clv::NumericEditor* lineEditY = nullptr;
        QLabel* copiesLabel = nullptr;
        QSpinBox* spinBoxCopies = nullptr;
        QGroupBox* copyExisting = nullptr;
        QLabel* label = nullptr;
        QSpinBox* spinBoxStart = nullptr;
        QDialogButtonBox* buttonBox = nullptr;
    };
    const Ui& form() const { return ui; }

    // Brings offsets beyond the fields' range back into it first.
    void accept() override;

private:
    void setupUi();
    void retranslateUi();

    Ui ui;
    DoubleValidator* validators[2] = {};
};

} // namespace lo

#pragma once

#include <QDialog>

class QDialogButtonBox;
class QGroupBox;
class QLabel;
class QSpinBox;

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

    // The widgets of the form, by their object names.
    struct Ui {
        QGroupBox* groupBox = nullptr;
        QLabel* labelX = nullptr;
        clv::NumericEditor* lineEditX = nullptr;
        QLabel* labelY = nullptr;
        clv::NumericEditor* lineEditY = nullptr;
        QLabel* label_5 = nullptr;
        QSpinBox* spinBoxCopies = nullptr;
        QGroupBox* copyExisting = nullptr;
        QLabel* label = nullptr;
        QSpinBox* spinBoxStart = nullptr;
        QDialogButtonBox* buttonBox = nullptr;
    };
    const Ui& form() const { return ui; }

private:
    void setupUi();
    void retranslateUi();

    Ui ui;
};

} // namespace lo

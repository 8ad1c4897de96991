#pragma once

#include <QDialog>

class QCheckBox;
class QPushButton;
class QTextEdit;

namespace clv {

// The hint shown when the lasso is chosen, until the user ticks that it
// should not show again (setting "showLassoDialog").
class LassoDialog : public QDialog {
    Q_OBJECT

public:
    explicit LassoDialog(QWidget* parent = nullptr);

    QCheckBox* checkBox() const { return checkBox_; }
    QPushButton* okButton() const { return okButton_; }
    QTextEdit* textEdit() const { return textEdit_; }

    // The stored answer, true until the hint is declined.
    static bool showLassoDialog();

public slots:
    void applySettings();

private:
    QCheckBox* checkBox_;
    QPushButton* okButton_;
    QTextEdit* textEdit_;
};

} // namespace clv

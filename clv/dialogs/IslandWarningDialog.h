#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

namespace clv {

// Shown after a DXF import that found isolated islands of lines: a picture of
// islands and the lines that would join them, and what to fix in the file.
class IslandWarningDialog : public QDialog {
    Q_OBJECT

public:
    explicit IslandWarningDialog(QWidget* parent = nullptr);
    ~IslandWarningDialog() override;

    // The widgets of the form, named after what they show; their object names
    // stay the form's own, numbered ones ("label_2") among them.
    struct Ui {
        QLabel* image = nullptr;
        QLabel* explanationLabel = nullptr;
        QPushButton* pushButton = nullptr;
    };
    const Ui& form() const { return *ui; }

private:
    void setupUi();

    Ui* ui;
};

} // namespace clv

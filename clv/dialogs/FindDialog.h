#pragma once

#include <QDialog>
#include <QString>

class QDialogButtonBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace clv {

// Asks for the text to find in the report view. Accepted, it has written the
// text (empty or not) into the caller's string; rejected, it has left it.
class FindDialog : public QDialog {
    Q_OBJECT

public:
    FindDialog(QString* result, QWidget* parent = nullptr);

public slots:
    // Writes the field's text into the result and accepts the dialog.
    void doFind();

private:
    QString* result_;
    QLabel* label_;
    QLineEdit* field_;
    QPushButton* findButton_;
    QPushButton* cancelButton_;
    QDialogButtonBox* buttons_;
};

} // namespace clv

#pragma once

#include <QDialog>

class QComboBox;
class QDialogButtonBox;
class QLabel;
class QTreeWidget;
class QTreeWidgetItem;

namespace clf {
class DiagnosticList;
}

namespace clv {

// "Diagnostics": the messages of the pre-solve checks under the groups
// Information, Warning and Error, and when the dialog is to appear before a
// solve ("onSolveWarningDisplayLevel": 0 always, 1 with warnings or errors,
// 2 with errors only), stored on OK.
class DiagnosticDialog : public QDialog {
    Q_OBJECT

public:
    explicit DiagnosticDialog(QWidget* parent);
    ~DiagnosticDialog() override;

    // The widgets of the form, by their object names.
    struct Ui {
        QTreeWidget* diagnosticMessageTree = nullptr;
        QLabel* label = nullptr;
        QComboBox* comboBoxWarningLevel = nullptr;
        QDialogButtonBox* buttonBox = nullptr;
    };
    const Ui& form() const { return *ui; }

    // One row per message of level 0, 1 or 2 under its group (others are
    // left out); the groups show their counts; information is expanded only
    // when there is nothing else.
    void setDiagnostics(const clf::DiagnosticList& list);
    // Before a solve that may go on: Cancel refuses it.
    void addCancelButton();

    // A message's link: only the application's own ("sec:" help topics,
    // "msg:" and "fullmsg:" messages, object names without a scheme) are
    // followed. Model names reach the messages, so a planted "file:" or
    // other link must not open anything.
    static bool isApplicationLink(const QString& link);

public slots:
    // Stores the display level, then accepts.
    void accept() override;

private:
    void setupUi();
    void openLink(const QString& link);

    Ui* ui;
    QTreeWidgetItem* informationGroup = nullptr;
    QTreeWidgetItem* warningGroup = nullptr;
    QTreeWidgetItem* errorGroup = nullptr;
};

} // namespace clv

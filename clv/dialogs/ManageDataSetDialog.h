#pragma once

#include <QDialog>
#include <QStringList>

class QHBoxLayout;
class QListWidget;
class QPushButton;
class QVBoxLayout;

namespace clv {

// "Manage User Defined Partial Factor Sets": marks user sets for deletion
// (their rows hidden) and renames them (their rows' texts). It changes
// nothing itself: after OK the caller walks listWidget, row i standing for
// name i. Sets in use, and the set chosen in the caller, are not deleted.
class ManageDataSetDialog : public QDialog {
    Q_OBJECT

public:
    ManageDataSetDialog(QWidget* parent, const QStringList& names, const QStringList& inUseNames,
                        const QString& currentName);
    ~ManageDataSetDialog() override;

    struct Ui {
        QVBoxLayout* dialogLayout = nullptr;
        QHBoxLayout* listLayout = nullptr;
        QListWidget* listWidget = nullptr;
        QVBoxLayout* listButtonsLayout = nullptr;
        QPushButton* pushButtonDelete = nullptr;
        QPushButton* pushButtonRename = nullptr;
        QHBoxLayout* okCancelLayout = nullptr;
        QPushButton* pushButtonOk = nullptr;
        QPushButton* pushButtonCancel = nullptr;
    };
    const Ui& form() const { return ui; }
    QListWidget* listWidget() const { return ui.listWidget; }

public slots:
    void applyChanges();
    void cancelChanges();
    void deleteSet();
    void renameSet();

private:
    void setupUi();

    Ui ui;
    QString currentName;
    QStringList inUseNames;
};

} // namespace clv

#pragma once

#include <QDialog>

class QCheckBox;
class QGroupBox;
class QListWidget;
class QPushButton;

namespace lo {

// "New Project": the quick ways to start a project under "Quick Create",
// a check box for reusing earlier values (not in use yet), OK and Cancel.
// This layer lays it out and closes the current project on Cancel or
// Escape; the product's dialog fills the list and acts on OK.
class ProjectSelectorDialog : public QDialog {
    Q_OBJECT

public:
    explicit ProjectSelectorDialog(QWidget* parent = nullptr);
    ~ProjectSelectorDialog() override;

    // The widgets of the form, by their object names.
    struct Ui {
        QGroupBox* groupBox = nullptr;
        QListWidget* listWidget = nullptr;
        QCheckBox* usePreviousValuesCheckBox = nullptr;
        QPushButton* okPushButton = nullptr;
        QPushButton* cancelPushButton = nullptr;
    };
    const Ui& form() const { return *ui; }

    // Row 0 current, then shown: how the product form presents it.
    void present();

public slots:
    // Escape cancels, as the Cancel button does.
    void keyPressEvent(QKeyEvent* anEvent) override;
    // Nothing here; the product's dialog acts on the kind clicked.
    virtual void wizardProjectSelected();
    void blankProjectSelected();
    // Hides the dialog and closes the current project, so that cancelling
    // a new project leaves none open.
    void cancel();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void setupUi();

    Ui* ui;
};

} // namespace lo

#pragma once

#include <QDialog>

class QDialogButtonBox;
class QVBoxLayout;

namespace clv {

class WizardTabs;

// One wizard page shown alone with OK and Cancel (Draw Settings, project
// details): filled from the project or settings, applied on OK.
class ViewWizardPage : public QDialog {
    Q_OBJECT

public:
    ViewWizardPage(WizardTabs* page, QWidget* parent = nullptr);

    WizardTabs* wizardPage() const { return page; }
    QDialogButtonBox* buttons() const { return buttonBox; }

public slots:
    void ok();
    void cancel();

private:
    WizardTabs* page;
    QDialogButtonBox* buttonBox;
};

} // namespace clv

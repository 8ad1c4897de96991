/*
 * Frames a single WizardTabs page with OK and Cancel. The page is loaded during construction; OK
 * validates it, applies it and then refreshes the current form, while Cancel just closes.
 */
#include "clv/window/ViewWizardPage.h"

#include "clv/dialogs/WizardTabs.h"
#include "clv/viewer/Viewer.h"
#include "clv/window/Form.h"
#include "kernel/Application.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QVBoxLayout>

#include <exception>

namespace clv {

ViewWizardPage::ViewWizardPage(WizardTabs* shown, QWidget* parent)
    : QDialog(parent)
    , page(shown)
{
    setObjectName(QStringLiteral("ViewWizardPage"));
    setWindowTitle(QCoreApplication::translate("ViewWizardPage", "Project Details"));
    resize(550, 466);
    setMinimumSize(550, 460);
    auto* outer = new QVBoxLayout(this);
    outer->setSpacing(6);
    outer->setContentsMargins(9, 9, 9, 9);
    auto* holder = new QWidget(this);
    holder->setObjectName(QStringLiteral("widget"));
    auto* holderLayout = new QVBoxLayout(holder);
    holderLayout->setSpacing(0);
    holderLayout->setContentsMargins(0, 0, 0, 0);
    auto* inner = new QVBoxLayout;
    inner->setSpacing(6);
    inner->setContentsMargins(0, 0, 0, 0);
    holderLayout->addLayout(inner);
    outer->addWidget(holder);
    buttonBox = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, Qt::Horizontal, this);
    buttonBox->setObjectName(QStringLiteral("buttonBox"));
    outer->addWidget(buttonBox);
    // Adding the page to the layout makes it a child of the holder, so the dialog deletes it. A
    // null page leaves only the buttons.
    if (page) {
        inner->addWidget(page);
        page->load();
    }
    connect(buttonBox, &QDialogButtonBox::accepted, this, &ViewWizardPage::ok);
    connect(buttonBox, &QDialogButtonBox::rejected, this, &ViewWizardPage::cancel);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
}

void ViewWizardPage::ok()
{
    // Invalid input keeps the dialog open, and nothing is applied.
    if (page && !page->validateInput())
        return;
    try {
        if (page)
            page->apply();
    } catch (const std::exception& exception) {
        // Told, and the dialog stays open with the values entered.
        if (clf::Application::exists())
            clf::Application::instance()->showException(exception);
        return;
    }
    // Runs only after a successful apply(), so the view shows the new values. The scene is rebuilt
    // before zooming, to fit what is now there; the explorers are updated even without a viewer.
    if (Form* form = Form::currentForm) {
        if (Viewer* view = form->viewer()) {
            view->refreshScene();
            view->zoomAll();
        }
        form->updateMainExplorers();
    }
    close();
}

// Never calls apply(), so what was entered in the page is dropped.
void ViewWizardPage::cancel()
{
    close();
}

} // namespace clv

/*
 * Builds a wizard of one or two pages and, on the finish button, checks the draw page, applies the
 * pages in order and closes. The constructor creates the pages first, because the list items, the
 * restart that fills in the defaults and the finish step all work on them. A null details pointer
 * means that the wizard has the draw page alone.
 */
#include "clv/dialogs/ConstructLinesWizard.h"

#include "clv/dialogs/ConstructionLinesSnapGridTab.h"
#include "clv/window/Form.h"
#include "kernel/Application.h"
#include "kernelObj/Product.h"

#include <QCoreApplication>
#include <QListWidget>
#include <QPushButton>

#include <exception>

namespace clv {

ConstructLinesWizard::ConstructLinesWizard(QWidget* parent)
    : Wizard(parent)
{
    // Until the layout-optimisation form supplies it, there is no details page.
    if (Form::currentForm)
        details = dynamic_cast<WizardTabs*>(Form::currentForm->createProjectDetailsPage());
    draw = new ConstructionLinesSnapGridTab;
    // The details page, when there is one, takes row 0 and draw takes row 1; alone, draw takes row
    // 0. createListItems counts its pairs the same way, so entries and pages keep one order.
    int row = 0;
    if (details)
        placePage(row++, details);
    placePage(row, draw);
    setWindowTitle(QCoreApplication::translate("clv::Wizard", " Empty Project"));
    loadIcons();
    createListItems();
    restart();
    connect(finishButton(), &QPushButton::clicked, this, &ConstructLinesWizard::finish);
}

void ConstructLinesWizard::loadIcons()
{
    const clf::Product& product = clf::product();
    const QString prefix = product.wizardIconPrefix;
    if (product.constructLinesIconWidth > 0) {
        iconWidth = product.constructLinesIconWidth;
        iconHeight = 50;
        for (int i = 0; i < 2; ++i)
            pageIcons.append({QStringLiteral(":/icons/%1Project.png").arg(prefix),
                              QStringLiteral(":/icons/%1Projectb.png").arg(prefix)});
    }
    list()->setMaximumWidth(iconWidth + 10);
    list()->setBaseSize(iconWidth + 20, 100);
    list()->setIconSize(QSize(iconWidth, iconHeight));
}

void ConstructLinesWizard::createListItems()
{
    // Runs after loadIcons, so this fixed width replaces the maximum width set there.
    list()->setFixedWidth(90);
    int pair = 0;
    if (details)
        addListItem(QCoreApplication::translate("clv::Wizard", "Project"), pair++);
    addListItem(QCoreApplication::translate("clv::Wizard", "Draw"), pair);
}

void ConstructLinesWizard::restart()
{
    Wizard::restart();
    if (details)
        details->defaults();
    draw->defaults();
}

void ConstructLinesWizard::finish()
{
    // Checked before either page is applied, so refused input leaves both unapplied.
    if (!draw->validateInput())
        return;
    // A page that fails to apply is told and the wizard stays open.
    try {
        if (details)
            details->apply();
        draw->apply();
    } catch (const std::exception& exception) {
        if (clf::Application::exists())
            clf::Application::instance()->showException(exception);
        return;
    }
    Wizard::finish();
}

} // namespace clv

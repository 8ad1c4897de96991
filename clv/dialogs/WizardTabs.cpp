/*
 * Steps a page through its inner tabs for the wizard's Back and Next, where false tells the wizard
 * to change page instead. A page without a tab bar always returns false, and a trailing "New..."
 * tab is never stepped into.
 */
#include "clv/dialogs/WizardTabs.h"

#include "kernel/Application.h"

#include <QTabBar>

namespace clv {

namespace {

bool isNewTab(const QTabBar* bar, int index)
{
    return bar->tabText(index) == QLatin1String("New...");
}

} // namespace

WizardTabs::WizardTabs(QWidget* parent)
    : QWidget(parent)
{
    if (clf::Application::exists())
        setLayoutDirection(clf::Application::instance()->layoutDirection());
}

bool WizardTabs::nextTab()
{
    if (!pageTabBar)
        return false;
    const int next = pageTabBar->currentIndex() + 1;
    if (next >= pageTabBar->count() || isNewTab(pageTabBar, next))
        return false;
    pageTabBar->setTabEnabled(next, true);
    pageTabBar->setCurrentIndex(next);
    return true;
}

bool WizardTabs::previousTab()
{
    if (!pageTabBar || pageTabBar->currentIndex() <= 0)
        return false;
    pageTabBar->setCurrentIndex(pageTabBar->currentIndex() - 1);
    return true;
}

void WizardTabs::showFirstTab()
{
    if (pageTabBar && pageTabBar->count() > 0)
        pageTabBar->setCurrentIndex(0);
}

void WizardTabs::showLastTab()
{
    if (!pageTabBar || pageTabBar->count() == 0)
        return;
    const int n = pageTabBar->count();
    // With three tabs ending in "New..." this picks index 1, otherwise index 2. A lone "New..."
    // tab is still chosen, since n - 2 would be -1.
    pageTabBar->setCurrentIndex(n >= 2 && isNewTab(pageTabBar, n - 1) ? n - 2 : n - 1);
}

} // namespace clv

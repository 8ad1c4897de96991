/*
 * Takes over the application's layout direction once, at construction, provided an application
 * object exists; otherwise the Qt default stays.
 */
#include "clv/WizardTabs.h"

#include "kernel/Application.h"

namespace clv {

WizardTabs::WizardTabs(QWidget* parent)
    : QWidget(parent)
{
    if (clf::Application::exists())
        setLayoutDirection(clf::Application::instance()->layoutDirection());
}

} // namespace clv

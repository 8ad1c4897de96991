#include "kernel/gui/CLFApplication.h"

#include "kernel/Application.h"
#include "kernel/FormInterface.h"
#include "kernel/Settings.h"
#include "kernelObj/InternalError.h"

#include <stdexcept>

namespace clf {

CLFApplication::CLFApplication(int& argc, char** argv)
    : QApplication(argc, argv)
{
    setOrganizationDomain(QStringLiteral("quellmarch.com"));
    setOrganizationName(QStringLiteral("Quellmarch"));
    installKeyFilters();
}

CLFApplication::~CLFApplication() = default;

bool CLFApplication::event(QEvent* event)
{
    const bool result = QApplication::event(event);
    if (event->type() == QEvent::LanguageChange) {
        Settings* settings = Settings::instance();
        const bool arabic = settings && settings->language() == QLatin1String("ar");
        setLayoutDirection(arabic ? Qt::RightToLeft : Qt::LeftToRight);
    }
    return result;
}

bool CLFApplication::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        if (Application::exists())
            Application::instance()->criticalError("clf::CLFApplication::notify", __LINE__);
    }
    return false;
}

void CLFApplication::callCrash()
{
    if (!Application::exists())
        return;
    Application* application = Application::instance();
    const int answer = application->messageBox(QStringLiteral("Are you sure you want to throw an exception?"),
                                               Application::Critical, Application::Yes | Application::No,
                                               Application::NoButton, Application::Ok);
    if (answer == Application::No)
        return;
    CLF_INTERNAL_ERROR(QStringLiteral(
        "User request for an exception, the application should show a serious warning, but should not crash"));
    throw std::runtime_error("User request for an exception");
}

void CLFApplication::callTestInformation()
{
    Application* application = Application::exists() ? Application::instance() : nullptr;
    if (application && !application->hasCurrentProject())
        application->messageBox(QStringLiteral("You need to create a project first!"), Application::Critical,
                                Application::Ok);
    // The test-information dialog opens here once it exists.
}

void CLFApplication::callEnter()
{
    Application* application = Application::exists() ? Application::instance() : nullptr;
    if (FormInterface* form = application ? application->form() : nullptr)
        form->callEnter();
}

void CLFApplication::callEsc()
{
    Application* application = Application::exists() ? Application::instance() : nullptr;
    if (FormInterface* form = application ? application->form() : nullptr)
        form->callEsc();
}

void CLFApplication::installKeyFilters()
{
}

} // namespace clf

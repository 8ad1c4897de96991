/*
 * Builds the application object with its organisation names and keyboard filters, and wraps event
 * delivery in a catch-all. A key press travels through notify to the filters, which run the static
 * callbacks; these reach the program through Application and FormInterface and do nothing while
 * there is no Application. An exception thrown in a handler or a callback ends in notify's catch
 * block, which reports it through criticalError and counts the event as not handled.
 */
#include "kernel/gui/CLFApplication.h"

#include "clfbase/InternalError.h"
#include "kernel/Application.h"
#include "kernel/FormInterface.h"
#include "kernel/Settings.h"
#include "kernel/gui/MultiKeyEventFilter.h"
#include "kernel/gui/SingleKeyEventFilter.h"

#include <stdexcept>

namespace clf {

CLFApplication::CLFApplication(int& argc, char** argv)
    : QApplication(argc, argv)
{
    setOrganizationDomain(QStringLiteral("quellmarch.com"));
    setOrganizationName(QStringLiteral("Quellmarch"));
    installKeyFilters();
}

// The filters come off while both sides are still whole; the vector destroys them only after this
// body.
CLFApplication::~CLFApplication()
{
    for (const auto& filter : filters)
        removeEventFilter(filter.get());
}

const QList<Qt::Key>& CLFApplication::crashKeys()
{
    static const QList<Qt::Key> keys{Qt::Key_Delete, Qt::Key_C, Qt::Key_R, Qt::Key_A, Qt::Key_S, Qt::Key_H};
    return keys;
}

const QList<Qt::Key>& CLFApplication::testInformationKeys()
{
    static const QList<Qt::Key> keys{Qt::Key_Insert, Qt::Key_I, Qt::Key_N, Qt::Key_F, Qt::Key_O};
    return keys;
}

// The application keeps ownership, so the pointers are valid only while it lives.
std::vector<const EventFilter*> CLFApplication::keyFilters() const
{
    std::vector<const EventFilter*> list;
    for (const auto& filter : filters)
        list.push_back(filter.get());
    return list;
}

bool CLFApplication::event(QEvent* event)
{
    // The base class runs first, so the direction chosen below is the one that stays.
    const bool result = QApplication::event(event);
    if (event->type() == QEvent::LanguageChange) {
        Settings* settings = Settings::instance();
        // Without settings the direction falls back to left to right.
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
    // Thrown inside a filter callback, this unwinds through the event delivery to the catch block
    // in notify.
    throw std::runtime_error("User request for an exception");
}

void CLFApplication::callTestInformation()
{
    if (!Application::exists())
        return;
    Application* application = Application::instance();
    if (!application->hasCurrentProject()) {
        application->messageBox(QStringLiteral("You need to create a project first!"), Application::Critical,
                                Application::Ok);
        return;
    }
    // With a project but no window the request is dropped; no window is made for it.
    if (FormInterface* form = FormInterface::existing())
        form->openTestInformation();
}

// The keys reach the window only when there is one: asking the application
// for its form would make a window where there is none.
void CLFApplication::callEnter()
{
    if (FormInterface* form = Application::exists() ? FormInterface::existing() : nullptr)
        form->callEnter();
}

void CLFApplication::callEsc()
{
    FormInterface* form = Application::exists() ? FormInterface::existing() : nullptr;
    if (!form)
        return;
    form->callEsc();
    form->resumeTestInformation();
}

void CLFApplication::installKeyFilters()
{
    filters.push_back(std::make_unique<MultiKeyEventFilter>(Qt::ShiftModifier, crashKeys(), callCrash));
    filters.push_back(
        std::make_unique<MultiKeyEventFilter>(Qt::ShiftModifier, testInformationKeys(), callTestInformation));
    filters.push_back(std::make_unique<SingleKeyEventFilter>(QList<Qt::Key>{Qt::Key_Enter, Qt::Key_Return}, callEnter));
    filters.push_back(std::make_unique<SingleKeyEventFilter>(QList<Qt::Key>{Qt::Key_Escape}, callEsc));
    // Qt asks the filter installed last first: Escape, Enter, test information, crash. A press
    // consumed by one never reaches the later ones, so Shift+Insert, which starts the test
    // information sequence, leaves the position in the crash sequence unchanged.
    for (const auto& filter : filters)
        installEventFilter(filter.get());
}

} // namespace clf

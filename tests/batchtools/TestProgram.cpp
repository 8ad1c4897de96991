// The product program with a solver that answers from the project title
// ("answer 12.5" solves to 12.5) and stops the process abnormally when the
// title is "crash". Built only with the tests, for the regression runner.
#include "kernel/WindowlessForm.h"
#include "kernel/Project.h"
#include "kernel/Settings.h"
#include "kernel/gui/GuiServices.h"
#include "shape/ShapeClasses.h"
#include "zelk/gui/Application.h"
#include "zelk/Settings.h"

#include <QCoreApplication>

#include <cstdlib>

namespace {

class TestApplication : public zelk::Application {
public:
    TestApplication(int& argc, char** argv) : zelk::Application(argc, argv, false) {}

    double runSolver(QString* message) override
    {
        clf::Project* project = currentProject();
        const QString title = project ? project->title().toQString() : QString();
        if (title == QLatin1String("crash"))
            std::abort();
        if (message)
            *message = QStringLiteral("solved");
        // The framework's convention: the negated answer.
        return -title.section(QLatin1Char(' '), 1, 1).toDouble();
    }
};

} // namespace

int main(int argc, char** argv)
{
    clf::installGuiServices();
    clf::registerShapeClasses();
    clf::installShapeHooks();
    zelk::Settings::object();
    clf::createQtApplication(argc, argv);
    clf::Application::setVersionText(QStringLiteral("2.3.1.26620"));
    QCoreApplication::setApplicationName(QStringLiteral("zelk"));
    clf::Application::setDisplayName(QStringLiteral("Quellmarch:ZELK"));
    clf::productFamilyName = QStringLiteral("ZELK2.x");
    clf::Settings::level = "zelk";
    clf::Application::setFormFactory([]() -> clf::FormInterface* { return new clf::WindowlessForm; });
    auto* application = new TestApplication(argc, argv);
    return application->exec();
}

// A run of the application with a main window, for the recovery tests.
//   recovery_child edit     registers its window, commits an edit that adds a
//                           part named "Recovered", prints "ready" and waits
//                           to be killed.
//   recovery_child recover  starts as the next run: the recovery question is
//                           answered Yes and printed, and the recovered model's
//                           parts are printed as "part <key> <name>".
#include "kernel/Application.h"
#include "kernel/DefaultAction.h"
#include "kernel/FormInterface.h"
#include "kernel/GuiHooks.h"
#include "kernel/Project.h"
#include "kernel/RecoveryFile.h"
#include "kernel/Settings.h"
#include "kernelObj/List.h"
#include "kernelObj/Prototype.h"
#include "shape/Part.h"
#include "shape/ShapeClasses.h"

#include <QCoreApplication>
#include <QThread>

#include <cstdio>

namespace {

class ChildForm : public clf::FormInterface {
public:
    void buildWidgets() override {}
    void initialise() override {}
    void updateRecentFiles() override {}
    void showInViewer(clf::Project*) override {}
    void callEnter() override {}
    void callEsc() override {}
    bool openProject(const QString& file) override
    {
        newProject(false);
        return clf::Application::instance()->currentProject()->open(file);
    }
    bool closeProject() override { return true; }
    QString fileName() const override { return QString(); }
    void showHelp(const QString&) override {}
    void openRecoveryFile() override
    {
        std::printf("recovering\n");
        openProject(clf::RecoveryFile::instance()->lastRecoveryCopy());
    }
    clf::OutputInterface* outputDock() override { return nullptr; }
    void newProject(bool) override
    {
        clf::Application* app = clf::Application::instance();
        if (clf::Project* old = app->currentProject())
            old->close();
        app->createProject();
    }
};

void print(const QString& text)
{
    std::fputs((text + QLatin1Char('\n')).toUtf8().constData(), stdout);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv)
{
    const QString mode = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    QCoreApplication qt(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("zelk"));
    clf::productFamilyName = QStringLiteral("ZELK2.x");
    clf::Application::setVersionText(QStringLiteral("2.3.1.26620"));
    clf::Application::setDisplayName(QStringLiteral("Quellmarch:ZELK"));
    clf::registerShapeClasses();
    clf::installShapeHooks();
    clf::registerPrototypeOf<clf::Part>();
    clf::guiHooks().askYesNo = [](const QString&, const QString& text) {
        print(QStringLiteral("asked: ") + text);
        return true;
    };
    int noArguments = 1;
    clf::Application application(noArguments, argv);
    if (clf::Settings* settings = clf::Settings::instance())
        settings->setOutputToConsoleInGUImode(false);
    application.form(new ChildForm);

    if (mode == QLatin1String("edit")) {
        application.createProject();
        clf::DefaultAction* guard = nullptr;
        clf::startDefaultAction(guard, clf::String(QStringLiteral("Add part")));
        auto* part = new clf::Part;
        part->setName(clf::String(QStringLiteral("Recovered")));
        application.currentProject()->parts()->add(part);
        clf::endDefaultAction(guard);
        print(QStringLiteral("ready"));
        // Waits to be killed, but never outlives a test that forgot it.
        for (int second = 0; second < 300; ++second)
            QThread::sleep(1);
        return 3;
    }
    if (clf::Project* project = application.currentProject())
        for (int i = 0; i < project->parts()->count(); ++i) {
            clf::Part* part = project->parts()->at(i);
            print(QStringLiteral("part %1 %2").arg(clf::List::instance().keyOf(part)).arg(part->name().toQString()));
        }
    return 0;
}

#include "zelk/Application.h"

#include "clv/FullForm.h"
#include "dlo/DloClasses.h"
#include "eng/EngineClasses.h"
#include "lo/LayoutClasses.h"
#include "ult/LimitAnalysisClasses.h"
#include "kernel/CommandLineOptions.h"
#include "kernel/FormInterface.h"
#include "kernel/WindowlessForm.h"
#include "kernel/gui/GuiServices.h"
#include "kernelObj/InternalError.h"
#include "kernelObj/KernelClasses.h"
#include "obj/GeometryManager.h"
#include "obj/StructuralClasses.h"
#include "report/ReportServices.h"
#include "so/SceneObjects.h"
#include "so/SceneSettings.h"
#include "zelk/ProductClasses.h"
#include "zelk/Settings.h"

#include <QCoreApplication>

namespace zelk {

namespace {

// Runs without a user (execute mode, regression runner, test-information
// file mode) get a form without widgets, so that they need no display.
clf::FormInterface* makeForm()
{
    clf::Application* application = clf::Application::exists() ? clf::Application::instance() : nullptr;
    const bool interactive = application && !clf::Application::isBatchMode() && !application->testFlag() &&
                             !application->options()->isExecute() && !application->options()->isSelfTest();
    if (!interactive)
        return new clf::WindowlessForm;
    // The product's project names, until its layout-optimisation form sets them.
    clv::BaseForm::projectExtension = QStringLiteral("zelk");
    clv::BaseForm::defaultProjectFile = QStringLiteral("Project1.zelk");
    // Only a run with a window draws: batch runs make no scene objects.
    so::installSceneObjectFactory();
    so::assignWindowStartUpValues();
    // The product's point height, whatever the store holds.
    so::sceneSettings().setPointDefaultHeight(0.005);
    return new clv::FullForm;
}

} // namespace

Application* Application::instance(int* argc, char** argv, bool noCommandLine)
{
    if (!clf::Application::exists()) {
        clf::installGuiServices();
        clf::registerKernelClasses();
        clf::registerStructuralClasses();
        eng::registerEngineClasses();
        eng::installEngineServices();
        ult::registerLimitAnalysisClasses();
        lo::registerLayoutClasses();
        dlo::registerDloClasses();
        registerProductClasses();
        clf::GeometryManager::installHooks();
        clf::installReportServices();
        Settings::object();
        clf::createQtApplication(*argc, argv);
        clf::Application::setVersionText(QStringLiteral("2.3.1.26620"));
        QCoreApplication::setApplicationName(QStringLiteral("zelk"));
        clf::Application::setDisplayName(QStringLiteral("Quellmarch:ZELK"));
        clf::productFamilyName = QStringLiteral("ZELK2.x");
        // Before anything reads a setting, so that the product's settings are the ones found.
        clf::Settings::level = "zelk";
        clf::Application::setFormFactory(makeForm);
        new Application(*argc, argv, noCommandLine);
    }
    auto* application = dynamic_cast<Application*>(clf::Application::instance());
    if (!application)
        CLF_INTERNAL_ERROR(QStringLiteral("No zelk application was found!"));
    return application;
}

Application::Application(int& argc, char** argv, bool noCommandLine)
    : clf::Application(argc, argv, noCommandLine)
{
    setProductName(QStringLiteral("zelk"));
    clf::Settings::level = "zelk";
    initialize();
    form(makeForm());
    if (!options()->inputFileName().isEmpty() && !options()->isSelfTest())
        openCommandLineFile();
}

clf::Project* Application::createProject()
{
    return clf::Application::createProject();
}

void Application::openCommandLineFile()
{
    if (clf::FormInterface* mainForm = form())
        mainForm->openProject(options()->inputFileName());
}

} // namespace zelk

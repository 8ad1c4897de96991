#include "zelk/gui/Application.h"

#include "att/PEAttrib.h"
#include "att/PEAttributes.h"
#include "clv/window/Form.h"
#include "clv/viewer/Viewer.h"
#include "dlo/DloClasses.h"
#include "dxf/Services.h"
#include "dlo/DloHooks.h"
#include "dlo/Solid.h"
#include "eng/EngineClasses.h"
#include "eng/SingleDefinitionMode.h"
#include "eng/Zone.h"
#include "kernel/CommandLineOptions.h"
#include "kernel/FormInterface.h"
#include "kernel/Project.h"
#include "kernel/WindowlessForm.h"
#include "kernel/gui/GuiServices.h"
#include "clfbase/InternalError.h"
#include "shape/ShapeClasses.h"
#include "kernelObj/KernelHooks.h"
#include "kernelObj/Product.h"
#include "kernelObj/Prototype.h"
#include "kernelObj/UnitTable.h"
#include "lo/LayoutClasses.h"
#include "obj/BaseLoad.h"
#include "obj/GeometryManager.h"
#include "obj/StructuralClasses.h"
#include "report/ReportGenerator.h"
#include "report/ReportServices.h"
#include "shape/Point.h"
#include "so/ColouredGrid.h"
#include "so/SceneObjects.h"
#include "so/SceneSettings.h"
#include "ult/LimitAnalysisClasses.h"
#include "ult/LoadCase.h"
#include "zelk/gui/Form.h"
#include "zelk/ProductClasses.h"
#include "zelk/ProductConstants.h"
#include "zelk/Project.h"
#include "zelk/Settings.h"
#include "zelk/gui/SolidPictureRenderer.h"

#include <QColor>
#include <QColorDialog>
#include <QCoreApplication>

namespace zelk {

namespace {

// The one contour grid of the window's 3D view; the next plot replaces it.
so::ColouredGrid* shownContourGrid = nullptr;

void showContourGrid(const std::vector<dlo::ContourRow>& rows)
{
    clv::Viewer* viewer = clv::Viewer::instance();
    if (shownContourGrid) {
        if (viewer)
            viewer->removeAnnotation(shownContourGrid);
        delete shownContourGrid;
        shownContourGrid = nullptr;
    }
    // Before a solve there are no nodes: nothing to draw.
    if (!viewer || rows.size() < 3)
        return;
    std::vector<so::ColouredGrid::Vertex> points;
    points.reserve(rows.size());
    for (const dlo::ContourRow& row : rows)
        points.push_back({row.x, row.y, row.z, row.value});
    shownContourGrid = so::ColouredGrid::create(points, nullptr, {});
    viewer->addAnnotation(shownContourGrid);
    viewer->forceRedrawIfVisible();
}

// Runs without a user (execute mode, regression runner, test-information
// file mode) get a form without widgets, so that they need no display.
clf::FormInterface* makeForm()
{
    clf::Application* application = clf::Application::existing();
    const bool interactive = application && !clf::Application::isBatchMode() && !application->testFlag() &&
                             !application->options()->isExecute() && !application->options()->isSelfTest();
    if (!interactive)
        return new clf::WindowlessForm;
    // Only a run with a window draws: batch runs make no scene objects.
    so::installSceneObjectFactory();
    dlo::dloHooks().showContourGrid = showContourGrid;
    return new Form;
}

// The display names of the model classes, in the order they are set; some
// classes live in layers that register them later, so they are found by name.
struct DisplayName {
    const char* className;
    const char* name;
    bool translated;
};

const DisplayName displayNames[] = {
    {"eng::Load", "Load", false},
    {"eng::PointLoad", "Point Load", false},
    {"eng::LineLoad", "Line Load", false},
    {"eng::PressureLoad", "Pressure Load", false},
    // How the load tables show them; without it a self-weight load made
    // without a definition would be named after its C++ class.
    {"eng::SelfWeightLoad", "Self-weight Load", false},
    // Supports picked in the plan are listed under this name.
    {"clf::BaseSupport", "Support", false},
    {"eng::LoadInfo", "Load", false},
    {"eng::DesignFactors", "Partial Factor Set", false},
    {"clf::ConstructionLine", "Construction Line", false},
    {"clf::Point", "Point", false},
    {"ult::CalculationPoint", "Node", false},
    {"dlo::Solid", "Block", false},
    {"zelk::Node", "Node", false},
    {"zelk::Zone", "Geometry Object", false},
    {"lo::PhysicalDefinition", "Structural Definition", false},
    {"zelk::PhysicalDefinition", "Structural Definition", false},
    {"zelk::Project", "Project", false},
    {"zelk::VoverLine", "Vover-line", true},
    {"zelk::MaterialVonMises", "Von Mises", true},
    {"zelk::MaterialSquareVoverCriterion", "Square Vover Criterion", true},
    {"zelk::MaterialMasonry", "Masonry", true},
    {"zelk::MaterialOpening", "Opening", true},
};

// Red, green, blue of the colour dialog's standard colours, by index.
const unsigned int standardColors[48] = {
    0xF3DEDF, 0xE5D2D2, 0xD5C3C3, 0xB9A9A9, 0x9A8D8D, 0x817676, 0xF3DCC4, 0xDAC5B0, 0xCAB7A3, 0xB3A291,
    0x9C8D7E, 0x877A6D, 0xE7E7BA, 0xD5D5AB, 0xBDBD98, 0xA7A786, 0x8D8D71, 0x70705A, 0xC1EEC5, 0xADD6B1,
    0x96BA9A, 0x84A387, 0x6F8A72, 0x586D5A, 0xB1BFDC, 0x9FACC6, 0x8A95AB, 0x717B8D, 0x606878, 0x4E5461,
    0xD6B9E6, 0xB59DC3, 0x9E89AA, 0x82708C, 0x6F6078, 0x65576D, 0x000000, 0x323232, 0x646464, 0x969696,
    0xC8C8C8, 0xFFFFFF, 0xE60000, 0xFFDA43, 0x64BE00, 0x0080FF, 0xFF00FF, 0x8000FF,
};

// What sets this product apart from its siblings, for the layers below.
void installProductRecord()
{
    clf::kernelHooks().product = []() -> const clf::Product& { return clf::Product::of(QStringLiteral("zelk")); };
}

void setDisplayNames()
{
    for (const DisplayName& entry : displayNames) {
        clf::Object* prototype = clf::Prototype::find(QString::fromLatin1(entry.className));
        if (!prototype)
            continue;
        const QString name = entry.translated ? Application::tr(entry.name) : QString::fromLatin1(entry.name);
        const_cast<clf::Type&>(prototype->id()).setName(name);
    }
}

// The point's z in the property editor, read-only, beside x and y.
void addPointHeightRow()
{
    static bool added = false;
    if (added)
        return;
    added = true;
    QString caption = QStringLiteral("<i>z</i> (#L)");
    const QString sortKey = caption;
    clf::UnitTable::replacePlaceholders(caption);
    clf::Point::classAttributes().pe.append(new clf::PEAttributeReadOnly<clf::Point, double>(
        &clf::Point::z, caption, sortKey, QStringLiteral("<i>z</i> coordinate of this point."), 2));
}

// Rows the product has no use for, in the fixed and the per-object lists.
void hideProductlessRows()
{
    clf::AttributeSets& zone = eng::Zone::classAttributes();
    for (clf::PEAttributes* list : {&zone.pe, &zone.dynamicPe})
        list->hide(QStringLiteral("Adequacy"));
    clf::AttributeSets& load = clf::BaseLoad::classAttributes();
    for (const char* name : {"Load type", "Fx", "Fy", "Fz", "Mx", "My", "Mz", "Fz downward"})
        for (clf::PEAttributes* list : {&load.pe, &load.dynamicPe})
            list->hide(QString::fromLatin1(name));
}

} // namespace

Application* Application::instance(int* argc, char** argv, bool noCommandLine)
{
    if (!clf::Application::exists()) {
        clf::installGuiServices();
        clf::registerShapeClasses();
        clf::installShapeHooks();
        clf::registerStructuralClasses();
        eng::registerEngineClasses();
        eng::installEngineServices();
        ult::registerLimitAnalysisClasses();
        lo::registerLayoutClasses();
        dlo::registerDloClasses();
        registerProductClasses();
        installProductRecord();
        clf::GeometryManager::installHooks();
        clf::installReportServices();
        dxf::installDxfServices();
        Settings::object();
        clf::createQtApplication(*argc, argv);
        clf::Application::setVersionText(QStringLiteral("2.3.1.26620"));
        QCoreApplication::setApplicationName(QStringLiteral("zelk"));
    clv::Form::scenarioManagerTitle = QStringLiteral("Load Case Manager");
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
    : ult::Application(argc, argv, noCommandLine, QStringLiteral(":/images/resources/zelkSplash.png"))
{
    setProductName(QStringLiteral("zelk"));
    clf::Settings::level = "zelk";
    Application::initialize();
    setProductDefaults();
    // Free-body pictures by OpenGL where a context can be had.
    static SolidPictureRenderer solidPictures;
    dlo::Solid::setRenderer(&solidPictures);
    form(makeForm());
    if (!options()->inputFileName().isEmpty() && !options()->isSelfTest())
        openCommandLineFile();
    else if (clf::CommandLineOptions::startUpDialogAllowed())
        // Only a window offers the welcome dialog (when its preference says so).
        if (auto* window = dynamic_cast<clv::Form*>(form()))
            window->showStartUpDialog();
}

void Application::initialize()
{
    QCoreApplication::setApplicationName(QStringLiteral("zelk"));
    if (Settings* settings = Settings::instance())
        settings->setMinimumForce(1e-06);
    if (clf::Project* project = currentProject())
        project->update_display(0.0);
    eng::Zone::setDistinguishBoundaryNames(true);
    ProductConstants::registerResources();
}

void Application::setProductDefaults()
{
    setUpdateUrl();
    eng::Zone::setKeepFirstPropertySource(true);
    eng::singleDefinitionMode = true;
    Settings* settings = Settings::instance();
    clf::ReportGenerator::logoFileName() = QStringLiteral("zelkLogo.png");
    if (settings) {
        settings->setReportHeaderPath(clf::ReportGenerator::logoFileName());
        settings->saveReportHeaderPath();
    }
    // In memory only: the store's value is never consulted while it is set.
    so::sceneSettings().setPointDefaultHeight(0.005);
    ult::loadCaseWord = QStringLiteral("Load Case");
    setDisplayNames();
    if (settings) {
        // Reset at every start: what a dialog stored in an earlier run does not survive.
        settings->setDeleteLoadDonotShowDialog(false);
        settings->saveDeleteLoadDonotShowDialog();
        settings->setIncludeInitialGeometryInAnimation(false);
        settings->saveIncludeInitialGeometryInAnimation();
        settings->setIncludeInterimSolutionsInAnimation(false);
        settings->saveIncludeInterimSolutionsInAnimation();
        settings->setDisplayNodesInAnimation(0);
        settings->saveDisplayNodesInAnimation();
        settings->setIncludeFinalSolutionUnDeformedInAnimation(false);
        settings->saveIncludeFinalSolutionUnDeformedInAnimation();
        settings->setIncludeFinalSolutionDeformedInAnimation(true);
        settings->saveIncludeFinalSolutionDeformedInAnimation();
    }
    setStandardColors();
    clv::Form::showAxisFlag = true;
    addPointHeightRow();
    hideProductlessRows();
    clf::FormInterface::scenarioTabFlags = 3;
    setOpenGLFormat(settings ? settings->enableDirectRendering() : true);
}

void Application::setStandardColors()
{
    if (QCoreApplication::applicationName() != QLatin1String("zelk"))
        return;
    for (int i = 0; i < 48; ++i)
        QColorDialog::setStandardColor(i, QColor(QRgb(0xFF000000u | standardColors[i])));
}

clf::Project* Application::createProject()
{
    return new Project;
}

// Only called when a file was named. The form reads the file into a fresh
// project of its own; only without a form is one made here.
void Application::openCommandLineFile()
{
    if (clf::FormInterface* mainForm = form())
        mainForm->openProject(options()->inputFileName());
    else if (!currentProject())
        createProject();
}

} // namespace zelk

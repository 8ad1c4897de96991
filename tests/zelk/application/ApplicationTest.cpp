// What the product's start-up leaves behind: settings reset or kept, the
// product's names, the one settings object of every layer, display names,
// property-editor rows and the colour dialog's colours.
#include "ProductStart.h"

#include "zelk/Project.h"
#include "zelk/Settings.h"
#include "zelk/gui/Application.h"

#include "att/PEAttrib.h"
#include "att/PEAttributes.h"
#include "dlo/Settings.h"
#include "eng/Zone.h"
#include "kernel/CommandLineOptions.h"
#include "kernel/Settings.h"
#include "kernelObj/Product.h"
#include "report/ReportGenerator.h"
#include "kernelObj/Prototype.h"
#include "lo/Settings.h"
#include "obj/BaseLoad.h"
#include "shape/Point.h"
#include "so/SceneSettings.h"
#include "ult/LoadCase.h"
#include "ult/Settings.h"

#include <QColor>
#include <QColorDialog>
#include <QCoreApplication>
#include <QFile>

#include <cmath>

#include <gtest/gtest.h>

namespace {

// Reads a value kept by productstart instead of asking the application for its current project,
// because another test here creates and opens projects in the same process.
TEST(ProductStart, ConstructorOpensNoProjectForASelfTest)
{
    EXPECT_FALSE(productstart::projectAfterStart);
}

TEST(ProductStart, StoredRowsAreResetAndTwoValuesStayInMemory)
{
    // Each row pairs a setting's name with the value expected in the store after start-up. Both
    // sides are compared as text, so a number and its written form count as equal, and a mismatch
    // prints the row's name and lets the loop go on.
    for (const productstart::StoredRow& row : productstart::earlierRun())
        EXPECT_EQ(productstart::store().value(clf::Settings::key(row.name)).toString(), row.after.toString())
            << row.name;
    zelk::Settings* settings = zelk::Settings::instance();
    // Stops the test on null, since the pointer is dereferenced below.
    ASSERT_NE(settings, nullptr);
    // An exact comparison without tolerance: the setting must hold the very double that the
    // literal 1e-06 gives.
    EXPECT_EQ(settings->minimumForce(), 1e-06);
    EXPECT_EQ(so::sceneSettings().pointDefaultHeight(), 0.005);
    EXPECT_EQ(settings->reportHeaderPath(), "zelkLogo.png");
    // The logo's file name is held in two places, the settings and the report generator, and both
    // must agree.
    EXPECT_EQ(clf::ReportGenerator::logoFileName(), "zelkLogo.png");
    EXPECT_TRUE(settings->includeFinalSolutionDeformedInAnimation());
    EXPECT_EQ(settings->displayNodesInAnimation(), 0);
}

TEST(ProductStart, ProductNamesAndOneSettingsObjectForEveryLayer)
{
    EXPECT_EQ(clf::Application::versionText(), "2.3.1.26620");
    EXPECT_EQ(QCoreApplication::applicationName(), "zelk");
    EXPECT_EQ(clf::productFamilyName, "ZELK2.x");
    // The level is a C string, so its text is compared; EXPECT_EQ would compare the pointers.
    EXPECT_STREQ(clf::Settings::level, "zelk");
    // Held as a base pointer so that each layer's instance() converts to the same base type and
    // the checks below compare the identity of one object, not equal contents.
    const clf::BaseSettings* product = &zelk::Settings::object();
    EXPECT_EQ(zelk::Settings::instance(), product);
    EXPECT_EQ(clf::Settings::instance(), product);
    EXPECT_EQ(ult::Settings::instance(), product);
    EXPECT_EQ(lo::Settings::instance(), product);
    // Checks the type only: the shared object must also be a dlo::Settings.
    EXPECT_NE(dynamic_cast<const dlo::Settings*>(product), nullptr);
}

// The layers below read the product's differences from the record it
// installed, not from whatever the application is called at the time.
TEST(ProductStart, InstallsItsOwnRecordForTheLayersBelow)
{
    // The name is changed just around the clf::product() call and put back before the checks,
    // because the application name is global to the process and another test expects "zelk".
    const QString name = QCoreApplication::applicationName();
    QCoreApplication::setApplicationName(QStringLiteral("wexo"));
    const clf::Product& record = clf::product();
    QCoreApplication::setApplicationName(name);
    // Compares addresses, so an equal copy of the record would fail.
    EXPECT_EQ(&record, &clf::Product::of(QStringLiteral("zelk")));
    EXPECT_EQ(record.retryLimitOnLoads, 6);
    EXPECT_TRUE(record.activatesFirstCase);
    EXPECT_TRUE(record.tableNamesLoadCase);
    EXPECT_EQ(record.criticalScenarioPrefix, "load case ");
}

TEST(ProductStart, DisplayNamesAndLoadCaseWord)
{
    const struct {
        const char* className;
        const char* name;
    } names[] = {
        {"eng::Load", "Load"},
        {"eng::PointLoad", "Point Load"},
        {"eng::LineLoad", "Line Load"},
        {"eng::PressureLoad", "Pressure Load"},
        // Shown to the user (a wizard's self-weight load by its name, picked supports in the property editor).
        {"eng::SelfWeightLoad", "Self-weight Load"},
        {"clf::BaseSupport", "Support"},
        {"eng::LoadInfo", "Load"},
        {"eng::DesignFactors", "Partial Factor Set"},
        {"clf::ConstructionLine", "Construction Line"},
        {"clf::Point", "Point"},
        {"ult::CalculationPoint", "Node"},
        {"dlo::Solid", "Block"},
        {"zelk::Node", "Node"},
        {"zelk::Zone", "Geometry Object"},
        {"lo::PhysicalDefinition", "Structural Definition"},
        {"zelk::PhysicalDefinition", "Structural Definition"},
        {"zelk::Project", "Project"},
        {"zelk::VoverLine", "Vover-line"},
        {"zelk::MaterialVonMises", "Von Mises"},
        {"zelk::MaterialSquareVoverCriterion", "Square Vover Criterion"},
        {"zelk::MaterialMasonry", "Masonry"},
        {"zelk::MaterialOpening", "Opening"},
    };
    // The classes this program registers; the others get their names once they are.
    const QStringList registered = {"eng::PointLoad", "eng::LineLoad", "eng::PressureLoad", "eng::DesignFactors",
                                    "clf::Point", "ult::CalculationPoint", "zelk::Node", "zelk::Zone",
                                    "zelk::PhysicalDefinition", "zelk::VoverLine"};
    for (const auto& entry : names) {
        const clf::Object* prototype = clf::Prototype::find(QString::fromLatin1(entry.className));
        // A missing prototype is a failure only for a class in the registered list. If
        // "zelk::Node" is not found the check fails, while "zelk::Project", which is not in the
        // list, is passed over.
        EXPECT_TRUE(prototype || !registered.contains(entry.className)) << entry.className;
        if (prototype) {
            EXPECT_EQ(prototype->id().name(), entry.name) << entry.className;
        }
    }
    // The number appears as given, with no offset: 1 gives "Load Case 1".
    EXPECT_EQ(ult::LoadCase::numberedName(1), "Load Case 1");
    EXPECT_TRUE(eng::Zone::distinguishBoundaryNames());
    EXPECT_TRUE(eng::Zone::keepFirstPropertySource());
}

TEST(ProductStart, PropertyEditorRows)
{
    const clf::PEAttributes& point = clf::Point::classAttributes().pe;
    // Rows are found by their full label, markup and unit included, so a change to the label's
    // text makes this lookup fail.
    const clf::PEAttrib* z = point.find("<i>z</i> (m)");
    ASSERT_NE(z, nullptr);
    EXPECT_TRUE(z->isReadOnly());
    EXPECT_FALSE(z->isHidden());
    // Three different coordinates, so a row that read x or y by mistake would not show 3.5.
    clf::Point at(1.0, 2.0, 3.5);
    EXPECT_EQ(z->getVal(&at).toQString(), "3.5");

    const clf::PEAttributes& load = clf::BaseLoad::classAttributes().pe;
    for (const char* name : {"Load type", "Fx", "Fy", "Fz", "Mx", "My", "Mz", "Fz downward"}) {
        // A missing row ends the whole test here, before the next line would dereference null.
        ASSERT_NE(load.find(name), nullptr) << name;
        EXPECT_TRUE(load.find(name)->isHidden()) << name;
    }
    ASSERT_NE(load.find("Adequacy"), nullptr);
    EXPECT_FALSE(load.find("Adequacy")->isHidden());
    // The same label is looked up in a different list: the load's row is visible, while the
    // zone's, among the dynamic rows, is hidden.
    const clf::PEAttrib* adequacy = eng::Zone::classAttributes().dynamicPe.find("Adequacy");
    ASSERT_NE(adequacy, nullptr);
    EXPECT_TRUE(adequacy->isHidden());
}

TEST(ProductStart, StandardColours)
{
    const unsigned int rows[8][6] = {
        {0xF3DEDF, 0xE5D2D2, 0xD5C3C3, 0xB9A9A9, 0x9A8D8D, 0x817676},
        {0xF3DCC4, 0xDAC5B0, 0xCAB7A3, 0xB3A291, 0x9C8D7E, 0x877A6D},
        {0xE7E7BA, 0xD5D5AB, 0xBDBD98, 0xA7A786, 0x8D8D71, 0x70705A},
        {0xC1EEC5, 0xADD6B1, 0x96BA9A, 0x84A387, 0x6F8A72, 0x586D5A},
        {0xB1BFDC, 0x9FACC6, 0x8A95AB, 0x717B8D, 0x606878, 0x4E5461},
        {0xD6B9E6, 0xB59DC3, 0x9E89AA, 0x82708C, 0x6F6078, 0x65576D},
        {0x000000, 0x323232, 0x646464, 0x969696, 0xC8C8C8, 0xFFFFFF},
        {0xE60000, 0xFFDA43, 0x64BE00, 0x0080FF, 0xFF00FF, 0x8000FF},
    };
    // The 48 indices run through the table row by row: i / 6 picks the row and i % 6 the column.
    // Index 41 gives row 6, column 5, which is 0xFFFFFF.
    for (int i = 0; i < 48; ++i) {
        const QColor colour = QColorDialog::standardColor(i);
        // rgba() carries alpha in its top byte, so the table's plain RGB values are made opaque
        // before comparing.
        EXPECT_EQ(colour.rgba(), 0xFF000000u | rows[i / 6][i % 6]) << i;
    }
    EXPECT_EQ(QColorDialog::standardColor(41), QColor(Qt::white));
}

} // namespace

namespace {

// The product's projects and its solve: a new project is a product project,
// the command line's file opens into a fresh one, and a model the solve
// refuses gives no answer rather than 0.
TEST(ProductStart, ProductProjectsAndTheLimitAnalysisSolve)
{
    auto* application = dynamic_cast<zelk::Application*>(clf::Application::instance());
    ASSERT_NE(application, nullptr);
    EXPECT_TRUE(application->inherits("ult::Application"));
    EXPECT_TRUE(application->inherits("eng::Application"));

    // Creating a project also makes it the current one, which is the project runSolver works on
    // below.
    clf::Project* made = application->createProject();
    EXPECT_NE(dynamic_cast<zelk::Project*>(made), nullptr);
    EXPECT_EQ(application->currentProject(), made);
    QString message;
    // The refused solve returns NaN, which compares unequal even to itself, hence isnan. The
    // reason comes back through the message.
    EXPECT_TRUE(std::isnan(application->runSolver(&message)));
    EXPECT_TRUE(message.contains(QStringLiteral("Errors ("))) << message.toStdString();

    const QString input = application->options()->inputFileName();
    ASSERT_FALSE(input.isEmpty());
    // QFile::copy does not overwrite an existing file, so any earlier one goes first. The result
    // is ignored because there may be nothing to remove.
    QFile::remove(input);
    ASSERT_TRUE(QFile::copy(QStringLiteral(ZELK_SAMPLE_FILE), input));
    // The sample must already be at the command line's path when this runs.
    application->openCommandLineFile();
    // The current project is fetched again because opening the file replaces the one made above;
    // the old pointer is not used after this.
    auto* opened = dynamic_cast<zelk::Project*>(application->currentProject());
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(application->currentFileName(), input);
    EXPECT_EQ(opened->title().toQString(), QStringLiteral("Simply supported square slab"));
    EXPECT_EQ(opened->numLoadCases(), 1);
}

} // namespace

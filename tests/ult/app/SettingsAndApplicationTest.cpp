/*
 * Checks the layer's preferences against the QSettings store, the choice of optimiser made when a
 * project is built, the application class, and the lifetime of the solver and matrix singletons.
 * The preference tests run from one table that pairs a key with a way to read it and its default,
 * and they clear the store first because it is shared. The remaining tests use the fixture's
 * application and replace its project, its solver or the application itself. Global values such as
 * mpl::defaultSolverCode are saved and put back by the tests that change them.
 */
#include "UltApplication.h"

#include "eng/Solver.h"
#include "kernel/BaseSettings.h"
#include "mpl/Matrix.h"
#include "ult/Matrix.h"
#include "ult/Solver.h"

#include <QCoreApplication>
#include <QSettings>

#include <cmath>
#include <functional>

namespace {

using ulttest::LayerSettings;
using ulttest::UltAppTest;

QSettings& store()
{
    return *clf::Settings::qSettings();
}

// Every preference of the layer: its key and how a fresh object reads it.
struct Preference {
    // The short name; clf::Settings::key turns it into the key used in the store.
    const char* key;
    // Wraps the getter's result in a QVariant, so the getter's own return type can be checked
    // along with the value.
    std::function<QVariant(LayerSettings&)> read;
    QVariant fallback;
};

// Built once and kept for the whole run, so pointers to its entries stay valid. The literals
// matter for their type too: 100 is an int, 100.0 a double and 1000u an unsigned int.
const std::vector<Preference>& preferences()
{
    static const std::vector<Preference> table{
        {"maxNumIterations", [](LayerSettings& s) { return QVariant(s.maxNumIterations()); }, QVariant(100)},
        {"maxIterations", [](LayerSettings& s) { return QVariant(s.maxIterations()); }, QVariant(100.0)},
        {"memberAddRatio", [](LayerSettings& s) { return QVariant(s.memberAddRatio()); }, QVariant(0.2)},
        {"displacementScaleFactor", [](LayerSettings& s) { return QVariant(s.displacementScaleFactor()); },
         QVariant(1.0)},
        {"defaultOptimizerBrand", [](LayerSettings& s) { return QVariant(s.defaultOptimizerBrand()); }, QVariant(5)},
        {"minimumForce", [](LayerSettings& s) { return QVariant(s.minimumForce()); }, QVariant(0.01)},
        {"displayIterationInformation", [](LayerSettings& s) { return QVariant(s.displayIterationInformation()); },
         QVariant(false)},
        {"displayScalingInformation", [](LayerSettings& s) { return QVariant(s.displayScalingInformation()); },
         QVariant(false)},
        {"animateAfterSolve", [](LayerSettings& s) { return QVariant(s.animateAfterSolve()); }, QVariant(true)},
        {"animateAfterSolveThreshold", [](LayerSettings& s) { return QVariant(s.animateAfterSolveThreshold()); },
         QVariant(1000u)},
        {"adaptiveProblemRefinement", [](LayerSettings& s) { return QVariant(s.adaptiveProblemRefinement()); },
         QVariant(false)},
    };
    return table;
}

// Removes only the keys in the table and leaves the rest of the store alone.
void clearPreferences()
{
    for (const Preference& preference : preferences())
        store().remove(clf::Settings::key(preference.key));
}

TEST(UltSettings, AnEmptyStoreGivesTheDefaultsOfTheirTypesAndLoadingWritesNothing)
{
    clearPreferences();
    LayerSettings settings(false);
    for (const Preference& preference : preferences()) {
        SCOPED_TRACE(preference.key);
        const QVariant value = preference.read(settings);
        // Types are compared separately because QVariant can treat an int 100 and a double 100.0
        // as equal.
        EXPECT_EQ(value.type(), preference.fallback.type());
        EXPECT_EQ(value, preference.fallback);
        // Checked after the read, so neither building the settings nor asking for a value may
        // write the default back.
        EXPECT_FALSE(store().contains(clf::Settings::key(preference.key)));
    }
}

TEST(UltSettings, StoredValuesAreReadOnceAndUnreadableOnesReadAsTheDefault)
{
    struct Case {
        const char* key;
        QVariant stored;
        QVariant expected;
    };
    const int savedCode = mpl::defaultSolverCode;
    const Case cases[] = {
        {"maxNumIterations", 40, 40},
        {"maxNumIterations", QStringLiteral("many"), 100},
        {"memberAddRatio", QStringLiteral("0.5"), 0.5},
        {"memberAddRatio", QStringLiteral("nan"), 0.2},
        {"minimumForce", QStringLiteral("inf"), 0.01},
        {"maxIterations", QStringLiteral("abc"), 100.0},
        {"animateAfterSolve", QStringLiteral("false"), false},
        {"animateAfterSolve", QStringLiteral("perhaps"), true},
        {"adaptiveProblemRefinement", true, true},
        {"animateAfterSolveThreshold", QStringLiteral("-3"), 1000u},
        {"animateAfterSolveThreshold", 250, 250u},
        {"defaultOptimizerBrand", 2, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " = " + c.stored.toString().toStdString());
        clearPreferences();
        store().setValue(clf::Settings::key(c.key), c.stored);
        LayerSettings settings(false);
        const Preference* preference = nullptr;
        for (const Preference& p : preferences())
            if (QLatin1String(p.key) == QLatin1String(c.key))
                preference = &p;
        ASSERT_NE(preference, nullptr);
        EXPECT_EQ(preference->read(settings), c.expected);
        // Cached: a later store change is not seen.
        store().setValue(clf::Settings::key(c.key), QStringLiteral("7"));
        // None of the numeric rows expects 7, so a value fetched again from the store would differ
        // from the first answer.
        EXPECT_EQ(preference->read(settings), c.expected);
    }
    clearPreferences();
    mpl::defaultSolverCode = savedCode;
}

TEST_F(UltAppTest, ProjectsChooseMosekExceptInVornWhichTakesTheStoredBrand)
{
    clearPreferences();
    const int savedCode = mpl::defaultSolverCode;
    auto* settings = dynamic_cast<ult::Settings*>(clf::BaseSettings::instance());
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(ult::Settings::instance(), settings);

    // A new project becomes the current one; the fixture's comes back.
    const auto construct = [this] {
        // Only the constructor's effect on the default solver code is wanted, so the project is
        // deleted at once.
        delete new ult::Project(4);
        application->setProject(project);
    };
    QCoreApplication::setApplicationName(QStringLiteral("vorn"));
    // Set to a value that neither expectation uses, so a code left over from earlier cannot pass
    // for the project's choice.
    mpl::defaultSolverCode = 0;
    construct();
    EXPECT_EQ(mpl::defaultSolverCode, 5);
    settings->setDefaultOptimizerBrand(2);
    construct();
    EXPECT_EQ(mpl::defaultSolverCode, 2);

    QCoreApplication::setApplicationName(QStringLiteral("zelk"));
    // The stored brand is 5 but the expected code is 2, which shows that the brand is ignored
    // under this application name.
    settings->setDefaultOptimizerBrand(5);
    mpl::defaultSolverCode = 0;
    construct();
    EXPECT_EQ(mpl::defaultSolverCode, 2);
    mpl::defaultSolverCode = savedCode;
}

TEST_F(UltAppTest, ApplicationNamesTheLayerLevelAndAnswersAsTheEngineApplication)
{
    clf::Settings::level = "other";
    {
        // Static because Qt keeps references to the argument count and array for as long as the
        // application object lives.
        static int count = 1;
        static char program[] = "zelk";
        static char* arguments[] = {program, nullptr};
        // The old application has to be gone before the new one is built, since Qt allows one at a
        // time. Assigning the new pointer directly would construct it first.
        application.reset();
        application = std::make_unique<ulttest::LayerApplication>(count, arguments);
    }
    EXPECT_STREQ(clf::Settings::level, "ult");
    QObject* object = application.get();
    EXPECT_STREQ(object->metaObject()->className(), "ult::Application");
    auto* self = static_cast<ult::Application*>(application.get());
    EXPECT_EQ(object->qt_metacast("ult::Application"), static_cast<void*>(self));
    // The cast to the base comes before the one to void*, because qt_metacast returns the address
    // of the part that was asked for.
    EXPECT_EQ(object->qt_metacast("eng::Application"), static_cast<void*>(static_cast<eng::Application*>(self)));
    EXPECT_EQ(object->qt_metacast("eng::Application"), object->qt_metacast("ult::Application"));
}

// A solver whose run is the test's: here it stores what a solve found.
class StoringSolver : public ult::Solver {
public:
    std::function<void()> loop;

protected:
    void run() override
    {
        if (loop)
            loop();
    }
};

TEST_F(UltAppTest, CommandLineSolveAnswersTheNegatedMinimumOrNaNWithoutAResult)
{
    auto* solver = new StoringSolver;
    solver->setMessageText(QStringLiteral("checked"));
    solver->loop = [this] {
        // The minimum 1.25 comes back from runSolver as -1.25.
        project->setMinimumValue(1.25);
        project->setCriticalScenarioNumber(1);
    };
    ult::Solver::setInstance(solver);
    QString message;
    EXPECT_DOUBLE_EQ(application->runSolver(&message), -1.25);
    EXPECT_EQ(message, QStringLiteral("checked"));

    // The engine's run finds nothing: no critical scenario, no answer.
    ult::Solver::deleteInstance();
    // With the result withdrawn and the solver deleted, runSolver has to make a solver of its own;
    // the check on existing() below confirms that it did.
    project->setCriticalScenarioNumber(-1);
    EXPECT_TRUE(std::isnan(application->runSolver(nullptr)));
    ASSERT_NE(ult::Solver::existing(), nullptr);

    // Nor without a limit-analysis project.
    application->setProject(new clf::Project);
    EXPECT_TRUE(std::isnan(application->runSolver(nullptr)));
    delete project;
}

TEST_F(UltAppTest, UnlockResetsTheSolverAndTheProjectDeletesItWithTheMatrix)
{
    ult::Solver* solver = ult::Solver::instance();
    solver->setStatus(4);
    project->unlock();
    EXPECT_EQ(ult::Solver::instance(), solver);
    EXPECT_EQ(solver->status(), eng::Solver::initialStatus);
    // Makes sure there is a matrix, so that its absence after the project is deleted means
    // something.
    ult::Matrix::instance();
    application->setProject(nullptr);
    delete project;
    project = nullptr;
    EXPECT_EQ(ult::Solver::existing(), nullptr);
    EXPECT_EQ(ult::Matrix::existing(), nullptr);
    // The next use makes a fresh matrix with its first problem set up.
    ult::Matrix* fresh = ult::Matrix::instance();
    EXPECT_EQ(fresh->problems().size(), 1u);
    EXPECT_NE(fresh->lambda(fresh->firstProblem()), nullptr);
    // No project is left to take this matrix along, so the test removes it.
    ult::Matrix::deleteInstance();
}

} // namespace

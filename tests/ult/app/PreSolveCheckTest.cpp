/*
 * Exercises the step before a solve: the model check yields entries with a level (0 information, 1
 * warning, 2 error), and the solver turns them into a dialog, output lines and a yes or no. The
 * first fixture swaps in a project whose entries are set by hand, so a test picks entries and a
 * display level, calls preSolveCheck and reads the result from the recorded dialogs, the output
 * lines or the console copy. The second fixture runs the real check on an empty project, whose two
 * standing errors come ahead of the warnings a test provokes.
 */
#include "SolveRecorder.h"

#include "kernel/Settings.h"
#include "ult/Solver.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

namespace {

using ulttest::SolveTest;

// A project whose model check finds the entries it is given.
class ScriptedCheckProject : public ult::Project {
public:
    ScriptedCheckProject()
        : ult::Project(4)
    {
    }
    // Reads the entries afresh on each call, so a test can change them between two calls of
    // preSolveCheck on the same project.
    void checkModel(clf::DiagnosticList& list) override
    {
        for (const auto& entry : entries)
            list.add(entry.first, entry.second);
    }
    std::vector<std::pair<QString, int>> entries;
};

class PreSolveCheckTest : public SolveTest {
protected:
    void SetUp() override
    {
        checked = new ScriptedCheckProject;
        // The base fixture is started with this project, so checked and project must stand for the
        // same object: tests set entries through one and read load cases through the other.
        start(checked);
        clf::Settings::instance()->setOnSolveWarningDisplayLevel(1);
        // With the test flag off the solver may open dialogs; the console test below turns it on
        // to get a run without interaction.
        application->setTestFlag(false);
        solver = ult::Solver::instance();
    }
    void TearDown() override
    {
        // The settings and the log path are shared by the whole process, so they are put back here
        // or a later test would inherit this one's level and console file.
        clf::Settings::instance()->setOnSolveWarningDisplayLevel(1);
        clf::Application::setBatchLogPath(QString());
        SolveTest::TearDown();
    }
    ScriptedCheckProject* checked = nullptr;
    ult::Solver* solver = nullptr;
};

TEST_F(PreSolveCheckTest, AProjectWithoutScenarioGetsOneWithTheFirstFactorSet)
{
    // Load cases and factor sets are numbered from 1, so with none present the check must create
    // number 1, give it factor set 1 and make it current.
    ASSERT_EQ(project->numLoadCases(), 0);
    EXPECT_TRUE(solver->preSolveCheck());
    ASSERT_EQ(project->numLoadCases(), 1);
    ASSERT_EQ(project->designFactorSets()->count(), 1);
    EXPECT_EQ(project->loadCase(1)->designFactors(), project->designFactors(1));
    EXPECT_EQ(project->currentLoadCaseNumber(), 1);
}

// The output ends with why a solve does not go on: the errors the dialog
// listed, one plain line each, or the Cancel.
TEST_F(PreSolveCheckTest, DialogByDisplayLevelAndMessages)
{
    // The level is the lowest one that opens the dialog: a warning (1) opens it at level 1 but not
    // at level 2, and level 0 opens it even with no entries. Cancel is offered only while there
    // are no errors, and accept is the form's answer, which cannot rescue a solve with errors.
    struct Case {
        const char* name;
        int level;
        std::vector<std::pair<QString, int>> entries;
        bool accept;
        int dialogs;
        bool withCancel;
        bool goesOn;
        QStringList lines;
    };
    // Holds the line up to its count; each case appends its own number and closing tag. Errors do
    // not use this line, they give a blank one followed by the refusal.
    const QString link = QStringLiteral("<br>Diagnostic information messages: <a href='dialog:DiagnosticDialog'>");
    const QString cancelled = QStringLiteral("The solve was cancelled in the Diagnostics dialog.");
    const QString refused = QStringLiteral("<b style=\"color: red; \">This file could not be solved, because of %1 "
                                           "error(s).</b>");
    const Case cases[] = {
        {"information at level 1", 1, {{"i", 0}}, false, 0, false, true, {link + "1</a>"}},
        {"warnings at level 1, cancelled", 1, {{"w", 1}, {"w2", 1}}, false, 1, true, false,
         {link + "2 warning(s)</a>", cancelled}},
        {"warnings at level 1, accepted", 1, {{"w", 1}}, true, 1, true, true, {link + "1 warning(s)</a>"}},
        {"warnings at level 2", 2, {{"w", 1}}, false, 0, false, true, {link + "1 warning(s)</a>"}},
        {"nothing at level 0", 0, {}, true, 1, true, true, {" "}},
        {"errors, accepted or not", 2, {{"e", 2}, {"w", 1}}, true, 1, false, false, {" ", refused.arg(1) + "<br> - e"}},
        {"errors with markup", 1, {{"<p>No support at <a href=\"V1\">V1</a> &amp; V2</p>", 2}, {"a < b", 2}}, false, 1,
         false, false, {" ", refused.arg(2) + "<br> - No support at V1 &amp; V2<br> - a &lt; b"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clf::Settings::instance()->setOnSolveWarningDisplayLevel(c.level);
        checked->entries = c.entries;
        form->accept = c.accept;
        // The form and the application append to their records, so both are emptied or the counts
        // of earlier cases would add up.
        form->shown.clear();
        application->lines.clear();
        EXPECT_EQ(solver->preSolveCheck(), c.goesOn);
        ASSERT_EQ(static_cast<int>(form->shown.size()), c.dialogs);
        if (c.dialogs) {
            // The dialog is given the complete list, not just the entries that reach the level:
            // one error and one warning at level 2 make a count of 2.
            EXPECT_EQ(form->shown[0], std::make_pair(static_cast<int>(c.entries.size()), c.withCancel));
        }
        EXPECT_EQ(application->lines, c.lines);
    }
}

TEST_F(PreSolveCheckTest, ErrorsWithoutInteractionGoToTheConsole)
{
    QTemporaryDir folder;
    const QString console = folder.filePath("console.txt");
    // The path has to be set before the check runs so that its output is kept for the file that
    // saveBatchLog writes.
    clf::Application::setBatchLogPath(console);
    application->setTestFlag(true);
    checked->entries = {{"no materials", 2}, {"no support at <a href=\"V1\">V1</a>", 2}, {"w", 1}};
    EXPECT_FALSE(solver->preSolveCheck());
    EXPECT_TRUE(form->shown.empty());
    // The copy is written whole when the run ends.
    ASSERT_TRUE(clf::Application::saveBatchLog());
    QFile file(console);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(file.readAll());
    // The errors themselves follow, a line each without their links, and end
    // the console; warnings do not follow.
    EXPECT_TRUE(text.endsWith("\nThis file could not be solved, because of 2 error(s).\n - no materials\n"
                              " - no support at V1\n"))
        << text.toStdString();
    EXPECT_FALSE(text.contains(" - w")) << text.toStdString();

    // Warnings alone never stop a run without interaction.
    checked->entries = {{"w", 1}};
    // The display level is still 1 here, at which the same warning would open a dialog in an
    // interactive run.
    EXPECT_TRUE(solver->preSolveCheck());
}

TEST_F(PreSolveCheckTest, MessageTextHasOneSectionPerLevelPresent)
{
    // Only the text matters here, so the result of the check is ignored. Sections run from
    // information to errors, with the entries of one level joined by line breaks inside a single
    // pair of brackets. Level 7 belongs to no section, so "odd" is dropped and not counted.
    checked->entries = {{"first", 0}, {"broken", 2}};
    solver->preSolveCheck();
    EXPECT_EQ(solver->messageText(), "Information (1):\n(first)\n\nErrors (1):\n(broken)\n");
    checked->entries = {{"a", 1}, {"b", 1}, {"odd", 7}};
    solver->preSolveCheck();
    EXPECT_EQ(solver->messageText(), "Warnings (2):\n(a\nb)\n\n");
}

// The model check of the layer itself.
class ModelCheckTest : public SolveTest {
protected:
    void SetUp() override { start(new ult::Project(4)); }
    std::vector<std::pair<QString, int>> check()
    {
        clf::DiagnosticList list;
        project->checkModel(list);
        std::vector<std::pair<QString, int>> entries;
        for (int i = 0; i < list.size(); ++i)
            entries.emplace_back(list.entry(i).text(), list.entry(i).level());
        return entries;
    }
};

TEST_F(ModelCheckTest, AnEmptyProjectLacksMaterialsThenSupports)
{
    const auto entries = check();
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0], std::make_pair(QStringLiteral("No materials have been applied, drag and drop a material "
                                                        "onto a geometry object."),
                                         2));
    EXPECT_EQ(entries[1], std::make_pair(QStringLiteral("No support has been applied."), 2));

    // The application name changes what the check demands: under this name the missing support is
    // no error. The name is set back before the first ASSERT, because a failed ASSERT leaves the
    // test at once and would carry "tarno" into later tests.
    QCoreApplication::setApplicationName(QStringLiteral("tarno"));
    const auto tarno = check();
    QCoreApplication::setApplicationName(QStringLiteral("zelk"));
    ASSERT_EQ(tarno.size(), 1u);
    EXPECT_EQ(tarno[0].second, 2);
    EXPECT_TRUE(tarno[0].first.startsWith("No materials"));
}

TEST_F(ModelCheckTest, StrengthModeSettingsWarnings)
{
    // Each case sits on one side of a limit: with solve type 1 a target of 0.9999 warns and 1.0
    // does not, while with type 0 the target is ignored. A cohesion equal to the default 0.1 is
    // accepted and 0.15 warns.
    struct Case {
        int solveType;
        double target;
        double cohesion;
        const char* expected;
    };
    const Case cases[] = {
        {1, 1.0, 0.1, nullptr},
        {1, 0.9999, 0.1, "Factor Strength(s) mode has been specified with Automatic Adequacy on Load Settings"},
        {0, 0.9999, 0.1, nullptr},
        {0, 1.0, 0.15, "<p>An Artificial Cohesion has been specified for use in Factor Strength(s) analyses. The "
                       "value (0.15) is greater than the default value (0.1) - are you sure"},
    };
    for (const Case& c : cases) {
        project->setSolveType(c.solveType);
        project->setTargetAF(c.target);
        project->setArtificialStrengthIntercept(c.cohesion);
        const auto entries = check();
        // The project is still empty, so the errors for materials and support fill places 0 and 1,
        // and the expected warning is entry 2.
        ASSERT_EQ(entries.size(), c.expected ? 3u : 2u) << c.target << " " << c.cohesion;
        if (c.expected) {
            EXPECT_TRUE(entries[2].first.startsWith(c.expected)) << entries[2].first.toStdString();
            EXPECT_EQ(entries[2].second, 1);
        }
    }
}

TEST_F(ModelCheckTest, AnswerLabelAndNoLoadsOutsideAnEmptyModel)
{
    EXPECT_EQ(project->answerLabel(), "Adequacy Factor");
    EXPECT_TRUE(project->loadsOutsideModel().isEmpty());
}

} // namespace

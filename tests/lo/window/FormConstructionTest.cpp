// The layout-optimisation form as each application builds it: its boundary
// docks, selection kinds, actions and where the menus and the Show toolbar
// place them.
#include "GuiFixture.h"

#include "clv/window/Output.h"
#include "clv/explorer/ProjectExplorer.h"
#include "eng/Zone.h"
#include "lo/gui/BoundaryExplorer.h"
#include "kernel/Selection.h"
#include "lo/gui/Form.h"

#include <QAction>
#include <QMenu>
#include <QToolBar>

namespace {

// The actions after the last separator of a menu or toolbar.
QStringList lastGroup(const QList<QAction*>& actions)
{
    // The list restarts at each separator, so what remains is the group after the last one. For
    // Cut, separator, Show Grid, Show Nodes the result is the two Show entries. A menu that ends
    // in a separator gives an empty list, and one without separators gives every action.
    QStringList texts;
    for (QAction* action : actions) {
        if (action->isSeparator())
            texts.clear();
        else
            texts << action->text();
    }
    return texts;
}

// Separators are kept as "|", so a comparison also checks where groups begin and end.
QStringList texts(const QList<QAction*>& actions)
{
    QStringList all;
    for (QAction* action : actions)
        all << (action->isSeparator() ? QStringLiteral("|") : action->text());
    return all;
}

// One application name with the differences expected of its form. The name is also the expected
// project file extension.
struct Named {
    const char* name;
    QString flowAction;
    bool showsDiagrams;
    bool solidsShown;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of Named.
// Without it a failing row would be printed as raw bytes.
void PrintTo(const Named& row, std::ostream* stream)
{
    *stream << row.name;
}

class LayoutFormBuilt : public GuiTest, public ::testing::WithParamInterface<Named> {
protected:
    void SetUp() override
    {
        GuiTest::SetUp();
        // The selection is a singleton that outlives a form. Filters left by an earlier test would
        // spoil the exact comparison of the kinds below.
        clf::Selection::instance()->clearFilters();
        // Set before build() creates the form, because the form chooses its texts, docks and file
        // names by this name.
        QCoreApplication::setApplicationName(QLatin1String(GetParam().name));
    }
    // The form changes static file names as well as relying on the application name. They are put
    // back after the base teardown, so later tests start from the "zelk" values.
    void TearDown() override
    {
        GuiTest::TearDown();
        QCoreApplication::setApplicationName(QStringLiteral("zelk"));
        clv::BaseForm::defaultProjectFile = QStringLiteral("Problem1.non");
        clv::BaseForm::projectExtension = QStringLiteral("non");
    }
    lo::Form* build()
    {
        startApplication();
        auto* made = new lo::Form;
        start(made);
        return made;
    }
};

} // namespace

TEST_P(LayoutFormBuilt, PlacesItsDocksActionsMenusAndShowToolbar)
{
    const Named row = GetParam();
    lo::Form* lo = build();
    const bool zelk = QLatin1String(row.name) == QLatin1String("zelk");
    const bool wexo = QLatin1String(row.name) == QLatin1String("wexo");

    // The file names follow the application.
    EXPECT_EQ(clv::BaseForm::projectExtension.toQString(), QLatin1String(row.name));

    // Docks: tabbed with the output, which is raised; Vertices hidden.
    EXPECT_TRUE(lo->vertexExplorer->isHidden());
    EXPECT_FALSE(lo->boundaryExplorer->isHidden());
    EXPECT_EQ(!lo->solidExplorer->isHidden(), row.solidsShown);
    // Qt returns the docks that share a tab group with the output, without the output itself. The
    // vertex dock has to be among them although it is hidden.
    const QList<QDockWidget*> tabbed = lo->window()->tabifiedDockWidgets(lo->output());
    for (clv::ProjectExplorer* dock : {lo->vertexExplorer, lo->boundaryExplorer, lo->solidExplorer})
        EXPECT_TRUE(tabbed.contains(dock)) << dock->windowTitle().toStdString();
    EXPECT_EQ(lo->vertexExplorer->objectName(), "Vertex Explorer");
    EXPECT_EQ(lo->boundaryExplorer->objectName(), "Boundary Explorer");
    EXPECT_EQ(lo->solidExplorer->objectName(), "Solid Explorer");
    EXPECT_EQ(lo->vertexExplorer->windowTitle(), "Vertices");
    EXPECT_EQ(lo->solidExplorer->kind(), 2);
    EXPECT_TRUE(lo->boundaryExplorer->isTracking());

    // Selection kinds, in order.
    QStringList kinds;
    for (const clf::SelectionFilter& filter : clf::Selection::instance()->filters())
        kinds << filter.type.displayName();
    // The comparison covers order as well as content, so registering the filters in another order
    // fails here.
    EXPECT_EQ(kinds, QStringList({"Vertex", "Solid", "Boundary"}));

    EXPECT_EQ(lo->createNewMaterialAct->text(),
              zelk ? "Create New Structural Definition..." : "Create New Material...");
    EXPECT_EQ(lo->exportMaterialsAct->text(), zelk ? "Structural Definitions..." : "Materials...");
    EXPECT_EQ(lo->scenarioManagerAct->text(), "Scenario Manager...");
    EXPECT_EQ(lo->scenarioManagerAct->toolTip(), "View Scenario Manager Dialog");
    EXPECT_EQ(lo->showFlowBoundaryAct->text(), row.flowAction);
    // On a freshly built form these three actions exist but cannot be used yet.
    for (QAction* action : {lo->nodesAction, lo->showConnectionsAct, lo->showDiagramsAct})
        EXPECT_FALSE(action->isEnabled()) << action->text().toStdString();

    QStringList shown = {"Show Grid", "Show Nodes", "Show Supports", "Show Boundaries", "Show Solids",
                         "Show Loads", "Show Connections"};
    // The last place depends on the application: "tarno" shows no diagrams and has "Show Thermal
    // Boundaries" there, while "wexo" has "Show Post-Solve Diagrams".
    shown << (row.showsDiagrams ? QStringLiteral("Show Post-Solve Diagrams") : row.flowAction);
    EXPECT_EQ(lastGroup(lo->menu("viewMenu")->actions()), shown);
    // The toolbar repeats the menu group with one more action in front. Since texts() would report
    // a separator as "|", this also proves that the toolbar has none.
    shown.prepend(QStringLiteral("Show Construction Line"));
    EXPECT_EQ(texts(lo->toolBar("_view1Tool")->actions()), shown);

    const QStringList analysis = texts(lo->menu("analysisMenu")->actions());
    const int solve = analysis.indexOf("Solve");
    // indexOf() gives -1 when "Solve" is missing, and the slice below needs two entries before it,
    // so the test stops here instead of comparing the wrong part.
    ASSERT_GE(solve, 2);
    EXPECT_EQ(analysis.mid(solve - 2, 2), QStringList({"Preview Nodes", "Diagnostics..."}));
    EXPECT_EQ(analysis.contains("Options..."), wexo);
    EXPECT_EQ(analysis.contains("Scenario Manager..."), wexo);
    if (wexo) {
        EXPECT_EQ(analysis.mid(0, 2), QStringList({"Scenario Manager...", "|"}));
    }

    EXPECT_EQ(lo->loadsMenu->title(), "&Loads");
    EXPECT_EQ(lo->loadsToolBar()->windowTitle(), "Loads");
    EXPECT_TRUE(lo->menu("toolsMenu")->actions().contains(lo->projectDetailsAct));
    EXPECT_TRUE(lo->menu("exportMenu")->actions().contains(lo->exportMaterialsAct));
    saveScreenshot(lo->window(), QStringLiteral("lo-form-") + QLatin1String(row.name));
}

// "other" stands for a name without special treatment, and the expected file extension follows
// even that one. The lambda turns the name into the test's suffix, which must be made of letters,
// digits or underscores and be unique.
INSTANTIATE_TEST_SUITE_P(
    Applications, LayoutFormBuilt,
    ::testing::Values(Named{"zelk", "Show Thermal Boundaries", true, false},
                      Named{"tarno", "Show Thermal Boundaries", false, true},
                      Named{"wexo", "Show Water Boundaries", true, true},
                      Named{"other", "Show Thermal Boundaries", true, true}),
    [](const ::testing::TestParamInfo<Named>& info) { return std::string(info.param.name); });

TEST_F(GuiTest, LayoutFormNamesExternalAndInternalBoundariesWhenTheApplicationTellsThemApart)
{
    clf::Selection::instance()->clearFilters();
    // The flag is static, so it is switched off again as soon as the form has started. The names
    // are read after that and still tell the two boundaries apart, which means the filters were
    // fixed while the flag was on.
    eng::Zone::setDistinguishBoundaryNames(true);
    start(new lo::Form);
    eng::Zone::setDistinguishBoundaryNames(false);
    QStringList kinds;
    for (const clf::SelectionFilter& filter : clf::Selection::instance()->filters())
        kinds << filter.type.displayName();
    EXPECT_EQ(kinds, QStringList({"Vertex", "Solid", "External Boundary", "Internal Boundary"}));
}

TEST_F(GuiTest, LayoutFormSwitchesSnappingOnAsThePreferenceSays)
{
    // Each pass builds its own form after storing the preference, since the snap action takes its
    // state at construction. The form is destroyed before the next pass.
    for (const bool snap : {false, true}) {
        SCOPED_TRACE(snap);
        clf::Settings::instance()->setSnap(snap);
        auto form = std::make_unique<lo::Form>();
        EXPECT_EQ(form->window()->snapAction()->isChecked(), snap);
    }
}

// The product's window after the first solve: its Loads menu and toolbar,
// its view defaults, and the project's lifecycle through the menus (new,
// save, open, damaged and foreign files, locked saves, failed saves), the
// lock states, Solve, Preview Nodes and the report. Screenshots go to
// build/screenshots/.
#include "clv/GuiFixture.h"

#include "clv/BaseDesignViewer.h"
#include "clv/BaseViewer.h"
#include "clv/LoadsExplorer.h"
#include "clv/NLSlider.h"
#include "clv/Output.h"
#include "clv/ProjectExplorer.h"
#include "att/PEAttrib.h"
#include "kernelObj/Container.h"
#include "clv/ReportViewTextEdit.h"
#include "clv/ReportViewWindow.h"
#include "clv/TextBrowser.h"
#include "clv/Viewer.h"
#include "kernel/BusyState.h"
#include "kernel/Project.h"
#include "kernel/RecoveryFile.h"
#include "kernel/Selection.h"
#include "kernel/Settings.h"
#include "kernelObj/ElementTags.h"
#include "kernelObj/Part.h"
#include "shape/Shape.h"
#include "so/Project.h"
#include "so/SceneSettings.h"
#include "ult/LoadCase.h"
#include "ult/Project.h"
#include "ult/Solver.h"
#include "eng/Zone.h"
#include "eng/Project.h"
#include "clv/SnapGrid.h"
#include "clv/LoadCaseSpin.h"
#include "obj/LoadCase.h"
#include "zelk/VoverLine.h"
#include "zelk/gui/Form.h"

#include <Inventor/nodes/SoSwitch.h>

#include <QDateTime>
#include <QRegularExpression>
#include <QElapsedTimer>
#include <QMenuBar>
#include <QStatusBar>
#include <QTableWidget>
#include <QTest>
#include <QTextDocument>
#include <QToolBar>

namespace zelkwindow {
extern QString sampleCopy;
} // namespace zelkwindow

namespace {

QStringList texts(const QList<QAction*>& actions)
{
    QStringList all;
    for (QAction* action : actions)
        all << (action->isSeparator() ? QStringLiteral("|") : action->text());
    return all;
}

// Answers every message box with the button given, keeping the texts.
class Boxes : public QObject {
public:
    explicit Boxes(const QString& button = QStringLiteral("OK"))
        : button_(button)
    {
        connect(&timer_, &QTimer::timeout, this, &Boxes::poll);
        timer_.start(20);
    }
    void answer(const QString& button) { button_ = button; }
    QStringList texts;

private:
    void poll()
    {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || box == last_)
            return;
        last_ = box;
        texts << box->text();
        saveScreenshot(box, QStringLiteral("zelk_window_box_%1").arg(texts.size()));
        for (QAbstractButton* candidate : box->findChildren<QAbstractButton*>())
            if (candidate->isVisible() && candidate->text().remove(QLatin1Char('&')) == button_) {
                candidate->click();
                return;
            }
        box->close();
    }
    QString button_;
    QTimer timer_;
    QMessageBox* last_ = nullptr;
};

} // namespace

class ProductWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        application = clf::Application::instance();
        form = dynamic_cast<zelk::Form*>(application->form());
        ASSERT_NE(form, nullptr) << "the program's window is the product form";
        if (!form->viewer())
            GTEST_SKIP() << "No OpenGL context here (run under xvfb-run): the window makes no 3D view.";
        home = clf::Settings::instance()->homePath();
        ScriptedDialogs::install();
        statusWatch = QObject::connect(form->window()->statusBar(), &QStatusBar::messageChanged,
                         [this](const QString& text) { statusMessages << text; });
    }

    void TearDown() override
    {
        QObject::disconnect(statusWatch);
        clv::FileDialog::setPlatform(clv::FileDialog::Platform());
        if (clf::Project* project = application->currentProject())
            if (project->isLocked())
                form->lockAction->trigger();
    }

    // A new project from the File menu, no question about the old one.
    void newProject()
    {
        Boxes boxes(QStringLiteral("No"));
        form->newAction->trigger();
        QApplication::processEvents();
    }

    bool openSample()
    {
        Boxes boxes(QStringLiteral("No"));
        ScriptedDialogs::install({{zelkwindow::sampleCopy, QString()}});
        form->openAction->trigger();
        return application->currentProject() && form->fileName() == zelkwindow::sampleCopy;
    }

    QString title() const { return form->window()->windowTitle().remove(QStringLiteral("[*]")); }
    QString inHome(const QString& name) const { return home + QLatin1Char('/') + name; }

    clf::Application* application = nullptr;
    zelk::Form* form = nullptr;
    QString home;
    QStringList statusMessages;
    QMetaObject::Connection statusWatch;
};

TEST_F(ProductWindow, HasItsLoadsMenuAndToolbarVoverLinesAndViewDefaults)
{
    QStringList menus;
    for (QAction* action : form->window()->menuBar()->actions())
        menus << action->text();
    const int analysis = menus.indexOf("&Analysis");
    ASSERT_GT(analysis, 0) << menus.join('|').toStdString();
    EXPECT_EQ(menus.at(analysis - 1), "&Loads");
    const QStringList loads = {"Load Case Manager...", "|", "Add Point Load", "Add Line Load", "Add Pressure Load"};
    EXPECT_EQ(texts(form->loadsMenu->actions()), loads);
    EXPECT_EQ(texts(form->loadsToolBar()->actions()), loads);
    EXPECT_EQ(form->scenarioManagerAct->toolTip(), "View Load Case Manager Dialog");
    EXPECT_EQ(form->showConnectionsAct->text(), "Show Vover-lines");
    EXPECT_TRUE(form->showConnectionsAct->isCheckable());

    // The Loads toolbar stands before the Zoom toolbar, its toggle before Rotate 3D's.
    QToolBar* zoom = form->toolBar("_zoomTool");
    QToolBar* bar = form->loadsToolBar();
    EXPECT_EQ(form->window()->toolBarArea(bar), form->window()->toolBarArea(zoom));
    EXPECT_TRUE(bar->y() < zoom->y() || (bar->y() == zoom->y() && bar->x() < zoom->x()));
    const QStringList toggles = texts(form->menu("toolbarsMenu")->actions());
    const int rotate = toggles.indexOf("Rotate 3D");
    ASSERT_GT(rotate, 0);
    EXPECT_EQ(toggles.at(rotate - 1), "Loads");
    EXPECT_TRUE(form->solidExplorer->isHidden()) << "the product's solids are in the definitions";
    EXPECT_EQ(form->title(), "zelk");

    // View defaults of the product, and no part lists its object count.
    clf::Settings* settings = clf::Settings::instance();
    EXPECT_DOUBLE_EQ(settings->lineWidth(), 0.01);
    EXPECT_DOUBLE_EQ(settings->pointSize(), 0.01);
    EXPECT_DOUBLE_EQ(settings->pointDefaultRadius(), 0.01);
    EXPECT_DOUBLE_EQ(settings->loadNodeDefaultRadius(), 0.005);
    EXPECT_FALSE(so::sceneSettings().pointIsDot());
    EXPECT_DOUBLE_EQ(so::sceneSettings().arrowCylinderHeight(), 0.75);
    EXPECT_DOUBLE_EQ(so::sceneSettings().arrowConeHeight(), 0.05);
    clf::Part part;
    clf::PEAttributes rows;
    part.peAttributes(rows);
    for (int i = 0; i < rows.count(); ++i)
        EXPECT_NE(rows.at(i)->name(), clf::String("containedObjectNumber"));

    bool voverLines = false;
    for (const clf::SelectionFilter& filter : clf::Selection::instance()->filters())
        voverLines = voverLines || (filter.enabled && filter.type == zelk::VoverLine::buildId());
    EXPECT_TRUE(voverLines) << "vover lines are selectable";
    // The loads explorer lists the sample's load definitions once shown.
    ASSERT_TRUE(openSample());
    clv::LoadsExplorer* loadsDock = form->loadsDock();
    loadsDock->hide();
    loadsDock->show();
    loadsDock->raise();
    QApplication::processEvents();
    QStringList cells;
    QTableWidget* table = loadsDock->tableWidget();
    for (int row = 0; row < table->rowCount(); ++row)
        for (int column = 0; column < table->columnCount(); ++column)
            if (QTableWidgetItem* item = table->item(row, column))
                cells << item->text();
    EXPECT_TRUE(cells.contains("Unit pressure")) << cells.join('|').toStdString();
    saveScreenshot(form->window(), QStringLiteral("zelk_window_product"));
}

TEST_F(ProductWindow, NewSaveAndOpenThroughTheMenus)
{
    QFile::remove(inHome("Project1.zelk"));
    QFile::remove(inHome("Project2.zelk"));
    newProject();
    EXPECT_EQ(title(), "Project1.zelk - zelk");
    EXPECT_FALSE(form->showLoadsAct->isChecked()) << "the product starts with its loads hidden";

    // The first Save asks for a name, proposing the default one once.
    const QString saved = inHome("first.zelk");
    QFile::remove(saved);
    ScriptedDialogs::install({{saved, QString()}});
    form->saveAction->trigger();
    ASSERT_EQ(ScriptedDialogs::captions.size(), 1) << "New then Save asks for a name";
    EXPECT_EQ(QFileInfo(ScriptedDialogs::directories.first()).fileName(), "Project1.zelk");
    ASSERT_TRUE(QFile::exists(saved));
    QFile written(saved);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_NE(written.read(1), QByteArray("<")) << "written compressed";
    written.close();
    EXPECT_FALSE(form->isModified());
    EXPECT_FALSE(application->currentProject()->isModified());
    const qint64 stamp = clf::Settings::qSettings()->value(clf::Settings::key("mostRecentSaveTime")).toLongLong();
    EXPECT_LE(std::llabs(stamp - QDateTime::currentSecsSinceEpoch()), 5);
    EXPECT_EQ(clf::Settings::instance()->physicalRecentFiles().value(0), saved);
    if (clf::RecoveryFile::exists()) {
        const QString copy = clf::RecoveryFile::instance()->lastRecoveryCopy();
        EXPECT_TRUE(copy.isEmpty() || !QFile::exists(copy)) << "the recovery file is gone";
    }

    // Then Save writes straight.
    QFile::remove(saved);
    form->saveAction->trigger();
    EXPECT_EQ(ScriptedDialogs::captions.size(), 1);
    EXPECT_TRUE(QFile::exists(saved));

    // The next new project takes the next free default name.
    QFile::copy(saved, inHome("Project1.zelk"));
    newProject();
    EXPECT_EQ(title(), "Project2.zelk - zelk");

    // After Open the first Save writes to the opened file without a dialog.
    ScriptedDialogs::install({{saved, QString()}});
    form->openAction->trigger();
    ASSERT_EQ(form->fileName(), saved);
    EXPECT_FALSE(form->showLoadsAct->isChecked());
    const int asked = ScriptedDialogs::captions.size();
    QFile::remove(saved);
    form->saveAction->trigger();
    EXPECT_EQ(ScriptedDialogs::captions.size(), asked);
    EXPECT_TRUE(QFile::exists(saved));
    QFile::remove(inHome("Project1.zelk"));
}

TEST_F(ProductWindow, DamagedAndForeignFilesOpenWithTheirMessages)
{
    const QString damaged = inHome("damaged.zelk");
    {
        QFile file(damaged);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("<?xml version=\"1.0\"?><zelk><unclosed");
    }
    {
        Boxes boxes;
        EXPECT_FALSE(form->openProject(damaged));
        ASSERT_EQ(boxes.texts.size(), 1);
        EXPECT_EQ(boxes.texts.first(), "Cannot open file. Check that it is a valid file generated by a supported "
                                       "version of the application.");
    }
    EXPECT_EQ(application->currentProject(), nullptr);
    EXPECT_EQ(form->window()->statusBar()->currentMessage(), "Open failed");

    // An attribute this version does not know: opened, one warning.
    QFile sample(zelkwindow::sampleCopy);
    ASSERT_TRUE(sample.open(QIODevice::ReadOnly));
    QByteArray text = sample.readAll();
    sample.close();
    const int project = text.indexOf("<zelk_Project ");
    ASSERT_GE(project, 0) << text.left(400).toStdString();
    text.insert(project + int(strlen("<zelk_Project ")), "futureOption=\"3\" ");
    const QString foreign = inHome("foreign.zelk");
    {
        QFile file(foreign);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }
    {
        Boxes boxes;
        EXPECT_TRUE(form->openProject(foreign));
        ASSERT_EQ(boxes.texts.size(), 1);
        EXPECT_EQ(boxes.texts.first(),
                  "The file being opened contains some properties which could not be recognized. This is probably "
                  "because the file was created using a different version of Quellmarch:ZELK. Check the output "
                  "window for further details.\n");
    }
    EXPECT_FALSE(clf::unrecognizedProperties().isEmpty());
    EXPECT_TRUE(form->closeProject());
    EXPECT_TRUE(clf::unrecognizedProperties().isEmpty()) << "closing forgets what the file held";
    ASSERT_TRUE(openSample());
}

TEST_F(ProductWindow, LockedAndFailedSavesKeepTheWork)
{
    ASSERT_TRUE(openSample());
    clf::Project* project = application->currentProject();
    const QString target = inHome("locked.zelk");
    QFile::remove(target);
    ScriptedDialogs::install({{target, QString()}});

    project->setLocked(true);
    {
        Boxes boxes(QStringLiteral("Cancel"));
        form->saveAsAction->trigger();
        ASSERT_EQ(boxes.texts.size(), 1);
        EXPECT_EQ(boxes.texts.first(),
                  "The project must be unlocked before it can be saved. Click <b>OK</b> to unlock and then save the "
                  "project, or <b>Cancel</b> to return to the locked project without saving it.");
    }
    EXPECT_TRUE(project->isLocked());
    EXPECT_FALSE(QFile::exists(target));
    EXPECT_TRUE(ScriptedDialogs::captions.isEmpty());
    {
        Boxes boxes(QStringLiteral("OK"));
        form->saveAsAction->trigger();
    }
    EXPECT_FALSE(project->isLocked());
    EXPECT_TRUE(QFile::exists(target));

    // After "do not ask again" and a close, the next locked project asks again.
    clf::Project::askBeforeUnlock = false;
    ASSERT_TRUE(form->closeProject());
    EXPECT_TRUE(clf::Project::askBeforeUnlock);

    // A save that cannot write keeps the marks and the name, and says so.
    ASSERT_TRUE(openSample());
    form->modified(true);
    const QString nowhere = inHome("missing-folder/slab.zelk");
    ScriptedDialogs::install({{nowhere, QString()}});
    {
        Boxes boxes;
        form->saveAsAction->trigger();
        ASSERT_EQ(boxes.texts.size(), 1);
        EXPECT_EQ(boxes.texts.first(), QStringLiteral("File %1 could not be saved.").arg(nowhere));
    }
    EXPECT_TRUE(form->isModified());
    EXPECT_EQ(form->fileName(), zelkwindow::sampleCopy);
    EXPECT_NE(clf::Settings::instance()->physicalRecentFiles().value(0), nowhere);
    Boxes boxes(QStringLiteral("No"));
    ASSERT_TRUE(form->closeProject());
    EXPECT_EQ(boxes.texts.size(), 1) << "the close still asks about the unsaved work";
    ASSERT_TRUE(openSample());
}

TEST_F(ProductWindow, LockStatesFollowTheSolverState)
{
    ASSERT_TRUE(openSample());
    ult::Solver* solver = ult::Solver::instance();
    const struct {
        int state;
        bool lockEnabled;
        bool results;
    } cases[] = {
        {ult::Solver::finishedState, true, true},
        {ult::Solver::preparingState, false, false},
        {ult::Solver::preparationFailedState, true, false},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.state);
        solver->setStatus(row.state);
        form->lock();
        EXPECT_TRUE(form->lockAction->isChecked());
        EXPECT_EQ(form->lockAction->isEnabled(), row.lockEnabled);
        EXPECT_TRUE(form->nodesAction->isChecked());
        for (QAction* action : {form->showConnectionsAct, form->showDiagramsAct}) {
            EXPECT_EQ(action->isChecked(), row.results) << action->text().toStdString();
            EXPECT_EQ(action->isEnabled(), row.results) << action->text().toStdString();
        }
        EXPECT_EQ(form->slider()->isEnabled(), row.results);
        EXPECT_TRUE(clv::BaseDesignViewer::instance()->isLocked()) << "no drawing while locked";

        statusMessages.clear();
        form->window()->statusBar()->clearMessage();
        form->unlock();
        for (QAction* action : {form->nodesAction, form->showConnectionsAct, form->showDiagramsAct}) {
            EXPECT_FALSE(action->isChecked()) << action->text().toStdString();
            EXPECT_FALSE(action->isEnabled()) << action->text().toStdString();
        }
        EXPECT_TRUE(statusMessages.contains("Unlocked."));
        EXPECT_FALSE(clv::BaseDesignViewer::instance()->isLocked());
    }
    solver->setStatus(ult::Solver::runningState);
}

TEST_F(ProductWindow, SolvePreviewAndReport)
{
    ASSERT_TRUE(openSample());
    clf::Project* project = application->currentProject();

    // Preview Nodes: the nodes, locked, with neither results nor a second preview.
    ult::Solver::instance()->setStatus(ult::Solver::runningState);
    QStringList busy;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        const QString message = form->window()->statusBar()->currentMessage();
        if (clf::BusyState::activeCount() > 0 && !busy.contains(message))
            busy << message;
    });
    watch.start(1);
    form->previewNodesAction->trigger();
    EXPECT_EQ(ult::Solver::instance()->status(), ult::Solver::preparingState);
    EXPECT_TRUE(project->isLocked());
    EXPECT_TRUE(form->nodesAction->isChecked());
    EXPECT_FALSE(form->showConnectionsAct->isEnabled());
    saveScreenshot(form->window(), QStringLiteral("zelk_window_nodes_previewed"));
    form->previewNodesAct();
    EXPECT_EQ(ult::Solver::instance()->status(), ult::Solver::preparingState) << "a second preview does nothing";
    watch.stop();
    form->unlock();
    project->setLocked(false);

    // Solve hides the loads first and ends with the vover lines shown.
    form->showLoadsAct->setChecked(true);
    bool loadsHiddenBeforeSolving = false;
    QTimer solving;
    QObject::connect(&solving, &QTimer::timeout, [&] {
        if (form->isSolving())
            loadsHiddenBeforeSolving = !form->showLoadsAct->isChecked();
    });
    solving.start(5);
    form->solve();
    solving.stop();
    EXPECT_TRUE(loadsHiddenBeforeSolving);
    EXPECT_FALSE(form->showLoadsAct->isChecked());
    ASSERT_TRUE(project->isLocked());
    EXPECT_EQ(ult::Solver::instance()->status(), ult::Solver::finishedState);
    EXPECT_TRUE(form->showConnectionsAct->isChecked());
    EXPECT_TRUE(form->showConnectionsAct->isEnabled());
    EXPECT_TRUE(form->showDiagramsAct->isChecked());
    saveScreenshot(form->window(), QStringLiteral("zelk_window_solved_vover_lines"));

    // The report of the solved sample, maximised.
    {
        Boxes boxes(QStringLiteral("Yes"));
        form->reportView();
    }
    clv::ReportViewWindow* report = form->reportWindow();
    ASSERT_NE(report, nullptr);
    EXPECT_TRUE(report->isVisible());
    EXPECT_TRUE(report->isMaximized());
    const QString page = report->textView()->document()->toPlainText();
    EXPECT_TRUE(page.contains("Adequacy Factor"));
    EXPECT_TRUE(page.contains(QRegularExpression(QStringLiteral("\\b9\\.[56]\\d*\\b")))) << "the adequacy factor";
    // Without a window manager the maximised state keeps the old size.
    report->resize(1000, 800);
    saveScreenshot(report, QStringLiteral("zelk_window_report"));
    report->hide();

    // Without report data: the internal-error line, no report.
    clf::ReportData* data = project->reportData();
    project->setReportData(nullptr);
    testing::internal::CaptureStdout();
    form->reportView();
    const std::string line = testing::internal::GetCapturedStdout();
    project->setReportData(data);
    EXPECT_NE(line.find("Report is not ready because reportData is NULL"), std::string::npos) << line;
    EXPECT_NE(line.find("lo::Form::reportView"), std::string::npos) << line;
}

TEST_F(ProductWindow, ViewStateTogglesAndOverlayTexts)
{
    ASSERT_TRUE(openSample());
    so::Project* scene = so::Project::current();
    ASSERT_NE(scene, nullptr);
    clf::Settings* settings = clf::Settings::instance();
    EXPECT_EQ(scene->loadsSwitch()->whichChild.getValue(), -1) << "the product opens with its loads hidden";
    for (QAction* action : {form->showSupportsAct, form->showBoundariesAct, form->showSolidsAct,
                            form->showFlowBoundaryAct})
        EXPECT_TRUE(action->isChecked()) << action->text().toStdString();
    EXPECT_EQ(form->showGridAct->isChecked(), settings->showGrid());
    EXPECT_EQ(form->showConstructionLineAct->isChecked(), settings->showConstructionLines());
    EXPECT_EQ(scene->supportsSwitch()->whichChild.getValue(), 0);
    EXPECT_EQ(scene->flowBoundarySwitch()->whichChild.getValue(), 0);

    // Show Supports from code switches the supports off; Show Grid from code
    // runs no slot.
    form->showSupportsAct->setChecked(false);
    EXPECT_EQ(scene->supportsSwitch()->whichChild.getValue(), -1);
    form->showSupportsAct->setChecked(true);
    EXPECT_EQ(scene->supportsSwitch()->whichChild.getValue(), 0);
    if (clv::SnapGrid* grid = clv::BaseDesignViewer::instance()->snapGrid()) {
        const bool shown = grid->isShown();
        form->showGridAct->setChecked(!form->showGridAct->isChecked());
        EXPECT_EQ(grid->isShown(), shown);
        form->showGridAct->setChecked(!form->showGridAct->isChecked());
    }

    // Show Boundaries off: the slab without its edges.
    form->showBoundariesAct->setChecked(false);
    form->viewer()->zoomAll();
    saveScreenshot(form->window(), QStringLiteral("zelk_window_boundaries_hidden"));
    form->showBoundariesAct->setChecked(true);

    // The cursor and the problem size over the 3D view.
    form->showCursorPosition(1.0, 0.0);
    form->showProblemSize(2e31, 5.0);
    const QStringList lines = form->viewer()->infoLines();
    const int first = lines.indexOf("PROBLEM SIZE (m):");
    ASSERT_GE(first, 0) << lines.join('|').toStdString();
    EXPECT_EQ(lines.mid(first, 4), QStringList({"PROBLEM SIZE (m):", "x: 0.00000 y: 5.00000", "CURSOR (m):",
                                                "x: 1.00000 y: 0.00000"}))
        << "beyond 1e30 reads 0";

    // A file's camera: orthographic, seen from above, whole model.
    ASSERT_TRUE(application->currentProject()->hasStoredCamera()) << "the sample stores its camera";
    form->viewer()->perspectiveCamera();
    form->viewer()->frontView();
    ASSERT_TRUE(openSample());
    EXPECT_FALSE(form->viewer()->isPerspectiveChecked());
    QTest::qWait(200);
    const QImage plan = saveScreenshot(form->window(), QStringLiteral("zelk_window_camera_from_above"));
    QWidget* area = form->viewer()->examinerViewer()->getGLWidget();
    const QImage view = plan.copy(QRect(area->mapTo(form->window(), QPoint(0, 0)), area->size()));
    EXPECT_NE(view.pixel(view.width() / 2, view.height() / 2) & 0xFFFFFF, view.pixel(3, 3) & 0xFFFFFF)
        << "the slab fills the middle of the view";
}

TEST_F(ProductWindow, ChangingTheLoadCaseKeepsOrTakesTheScale)
{
    ASSERT_TRUE(openSample());
    auto* project = dynamic_cast<ult::Project*>(application->currentProject());
    ASSERT_NE(project, nullptr);
    project->setLoadCaseCount(2);
    ASSERT_EQ(project->numLoadCases(), 2);
    form->updateLoadCaseSpin();
    const bool perLoadCase = clf::LoadCase::viewPerLoadCase();
    for (const bool own : {false, true}) {
        SCOPED_TRACE(own);
        clf::LoadCase::setViewPerLoadCase(own);
        form->loadCaseSpin()->setValue(1);
        ASSERT_EQ(project->currentLoadCaseNumber(), 1);
        // Without scales of their own, the load cases share the one scale.
        if (own)
            project->loadCase(2)->setDeformationScale(6.0);
        project->loadCase(1)->setDeformationScale(3.0);
        form->loadCaseSpin()->setValue(2);
        EXPECT_EQ(project->currentLoadCaseNumber(), 2);
        EXPECT_EQ(form->slider()->value(), own ? 6 : 3);
        EXPECT_FALSE(form->loadCaseSpin()->isReadOnly());
    }
    clf::LoadCase::setViewPerLoadCase(perLoadCase);
    form->loadCaseSpin()->setValue(1);

    // No load case at all: the internal-error line, and the window goes on.
    project->setLoadCaseCount(0);
    testing::internal::CaptureStdout();
    form->updateCurrentLoadCase();
    const std::string line = testing::internal::GetCapturedStdout();
    EXPECT_NE(line.find("This project does not have any load case!"), std::string::npos) << line;
    EXPECT_FALSE(form->loadCaseSpin()->isReadOnly());
}

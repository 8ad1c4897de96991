// The product's window after the first solve: its Loads menu and toolbar,
// its view defaults, and the project's lifecycle through the menus (new,
// save, open, damaged and foreign files, locked saves, failed saves), the
// lock states, Solve, Preview Nodes and the report. Screenshots go to
// build/screenshots/.
#include "ProductWindowFixture.h"

#include "clv/viewer/BaseDesignViewer.h"
#include "clv/viewer/BaseViewer.h"
#include "clv/dialogs/GeometryEditor.h"
#include "clv/properties/ListModel.h"
#include "clv/explorer/LoadsExplorer.h"
#include "clv/properties/PropertyEditor.h"
#include "clv/viewer/NLSlider.h"
#include "clv/window/Output.h"
#include "clv/explorer/ProjectExplorer.h"
#include "clv/window/ScenarioTabs.h"
#include "att/PEAttrib.h"
#include "kernelObj/Container.h"
#include "clv/window/ReportViewTextEdit.h"
#include "clv/window/ReportViewWindow.h"
#include "clv/window/TextBrowser.h"
#include "clv/viewer/Viewer.h"
#include "kernel/ActionsStack.h"
#include "kernel/BusyState.h"
#include "kernel/Project.h"
#include "kernel/RecoveryFile.h"
#include "kernel/Selection.h"
#include "kernel/Settings.h"
#include "kernelObj/ElementTags.h"
#include "shape/Part.h"
#include "shape/Point.h"
#include "shape/Shape.h"
#include "so/Project.h"
#include "so/SceneSettings.h"
#include "ult/LoadCase.h"
#include "ult/Project.h"
#include "ult/Solver.h"
#include "eng/Load.h"
#include "eng/Zone.h"
#include "eng/Project.h"
#include "clv/viewer/SnapGrid.h"
#include "clv/window/LoadCaseSpin.h"
#include "obj/LoadCase.h"
#include "zelk/VoverLine.h"
#include "zelk/Zone.h"
#include "zelk/gui/Form.h"
#include "zelk/gui/ProjectSelectorDialog.h"
#include "lo/gui/ReportOptionsDialog.h"

#include <Inventor/nodes/SoSwitch.h>

#include <QDateTime>
#include <QRegularExpression>
#include <QElapsedTimer>
#include <QMenuBar>
#include <QStatusBar>
#include <QComboBox>
#include <QTableWidget>
#include <QTextBrowser>
#include <QTreeView>
#include <QTest>
#include <QTextDocument>
#include <QPushButton>
#include <QToolBar>

namespace {

// Separators become "|", so that one list comparison covers the entries, their order and the
// breaks between them.
QStringList texts(const QList<QAction*>& actions)
{
    QStringList all;
    for (QAction* action : actions)
        all << (action->isSeparator() ? QStringLiteral("|") : action->text());
    return all;
}

// Answers every message box with the button given, keeping the texts.
class Boxes : public MessageBoxes {
public:
    // Make the object before the call that raises the box: a modal box holds that call up until a
    // button is pressed.
    explicit Boxes(const QString& button = QStringLiteral("OK"))
        : MessageBoxes({button}, QStringLiteral("zelk_window_box"))
    {
    }
};

// The overlay's line under "PROBLEM SIZE (m):".
QString problemSize(zelk::Form* form)
{
    // The size stands on the line after the heading. value() gives an empty text past the end
    // instead of failing, and without the heading (-1 + 1 = 0) the first line comes back, which
    // does not read like a size.
    const QStringList lines = form->viewer()->infoLines();
    return lines.value(lines.indexOf("PROBLEM SIZE (m):") + 1);
}

} // namespace

// Drives the window through its menu actions. File dialogs are answered by ScriptedDialogs and
// message boxes by Boxes, so a test can run a whole save or open without a user.
class ProductWindow : public ProductWindowFixture {
protected:
    void SetUp() override
    {
        ProductWindowFixture::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        home = clf::Settings::instance()->homePath();
        ScriptedDialogs::install();
        // Messages are collected as they come, because a later one may have replaced the text by
        // the time a test looks at the status bar.
        statusWatch = QObject::connect(form->window()->statusBar(), &QStatusBar::messageChanged,
                         [this](const QString& text) { statusMessages << text; });
    }

    void TearDown() override
    {
        // The window outlives the fixture and the handler uses this object, so the connection must
        // end here. After a skipped SetUp there is no connection, and disconnecting an empty one
        // does nothing.
        QObject::disconnect(statusWatch);
        clv::FileDialog::setPlatform(clv::FileDialog::Platform());
        // The lock action works as a toggle, so it is triggered just when the project is locked.
        // On an unlocked one it would do the opposite.
        if (clf::Project* project = application->currentProject())
            if (project->isLocked())
                form->lockAction->trigger();
    }

    // A new project from the File menu, no question about the old one.
    void newProject()
    {
        // "No" gives up the changes of the old project, should the command ask about them. The box
        // is local, so its answer does not carry over to the test's own questions.
        Boxes boxes(QStringLiteral("No"));
        form->newAction->trigger();
        QApplication::processEvents();
        // How the new project starts is not asked here.
        if (zelk::ProjectSelectorDialog* selector = form->projectSelectorDialog())
            selector->hide();
    }

    // Hides the base fixture's function of the same name: this one goes through File, Open and its
    // scripted file dialog. It also compares the file name, because a project left open from
    // before would satisfy the first half alone.
    bool openSample()
    {
        Boxes boxes(QStringLiteral("No"));
        ScriptedDialogs::install({{zelkwindow::sampleCopy, QString()}});
        form->openAction->trigger();
        return application->currentProject() && form->fileName() == zelkwindow::sampleCopy;
    }

    // Qt keeps "[*]" in the title as the place of the modified mark and returns it with the text,
    // so it is taken out before a comparison.
    QString title() const { return form->window()->windowTitle().remove(QStringLiteral("[*]")); }
    QString inHome(const QString& name) const { return home + QLatin1Char('/') + name; }

    QString home;
    QStringList statusMessages;
    QMetaObject::Connection statusWatch;
};

TEST_F(ProductWindow, HasItsLoadsMenuAndToolbarVoverLinesAndViewDefaults)
{
    QStringList menus;
    for (QAction* action : form->window()->menuBar()->actions())
        menus << action->text();
    // Greater than 0 means two things: the menu was found (indexOf() gives -1 if not), and there
    // is a menu before it for the next check to read.
    const int analysis = menus.indexOf("&Analysis");
    ASSERT_GT(analysis, 0) << menus.join('|').toStdString();
    EXPECT_EQ(menus.at(analysis - 1), "&Loads");
    const QStringList loads = {"Load Case Manager...", "|", "Add Point Load", "Add Line Load", "Add Pressure Load"};
    EXPECT_EQ(texts(form->loadsMenu->actions()), loads);
    EXPECT_EQ(texts(form->loadsToolBar()->actions()), loads);
    EXPECT_EQ(form->scenarioManagerAct->toolTip(), "View Load Case Manager Dialog");
    EXPECT_EQ(form->showConnectionsAct->text(), "Show Vover-lines");
    EXPECT_TRUE(form->showConnectionsAct->isCheckable());
    // Both carry the product's own 128 x 128 pictures in the menus and toolbars.
    for (QAction* action : {form->showConnectionsAct, form->scenarioManagerAct}) {
        SCOPED_TRACE(action->text().toStdString());
        const QIcon icon = action->icon();
        ASSERT_FALSE(icon.isNull());
        EXPECT_EQ(icon.availableSizes().value(0), QSize(128, 128));
        // More than four colours tells a real picture from an empty or plain one.
        EXPECT_GT(colourCount(icon.pixmap(128).toImage()), 4);
    }
    // popup() returns at once, unlike exec(), so the menu can be photographed and hidden from
    // here.
    form->loadsMenu->popup(form->window()->mapToGlobal(QPoint(200, 60)));
    saveScreenshot(form->loadsMenu, QStringLiteral("zelk_window_loads_menu"));
    form->loadsMenu->hide();

    // The Loads toolbar stands before the Zoom toolbar, its toggle before Rotate 3D's.
    QToolBar* zoom = form->toolBar("_zoomTool");
    QToolBar* bar = form->loadsToolBar();
    EXPECT_EQ(form->window()->toolBarArea(bar), form->window()->toolBarArea(zoom));
    // Before means in a higher row, or further left in the same row. The comparison makes sense
    // because the line above shows that both bars are in the same area.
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
    // A part made here on its own is enough, as the rows come from the class and not from the open
    // project.
    clf::Part part;
    clf::PEAttributes rows;
    part.peAttributes(rows);
    for (int i = 0; i < rows.count(); ++i)
        EXPECT_NE(rows.at(i)->name(), clf::String("containedObjectNumber"));

    // The filter must exist for the vover lines' type and also be enabled. One that is there but
    // switched off does not count.
    bool voverLines = false;
    for (const clf::SelectionFilter& filter : clf::Selection::instance()->filters())
        voverLines = voverLines || (filter.enabled && filter.type == zelk::VoverLine::buildId());
    EXPECT_TRUE(voverLines) << "vover lines are selectable";
    // The loads explorer lists the sample's load definitions once shown.
    ASSERT_TRUE(openSample());
    clv::LoadsExplorer* loadsDock = form->loadsDock();
    // Hidden first so that show() really is a change. The explorer then fills itself from the
    // sample that was just opened.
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
    // The default name is the first one with no file in the home folder, so leftovers of an
    // earlier run would shift the numbers expected below.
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
    // The path handed to the dialog ends in the proposed name, so its last part is the proposal.
    // The count of one caption means that the user was not asked twice.
    EXPECT_EQ(QFileInfo(ScriptedDialogs::directories.first()).fileName(), "Project1.zelk");
    ASSERT_TRUE(QFile::exists(saved));
    QFile written(saved);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    // An uncompressed project is XML and begins with "<", so another first byte shows that the
    // file was packed.
    EXPECT_NE(written.read(1), QByteArray("<")) << "written compressed";
    written.close();
    EXPECT_FALSE(form->isModified());
    EXPECT_FALSE(application->currentProject()->isModified());
    // The stamp is in seconds. Five seconds either way allow for the time the save and the checks
    // take.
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
    // A copy now holds the name Project1.zelk in the home folder, so the next free one is
    // Project2.zelk.
    newProject();
    EXPECT_EQ(title(), "Project2.zelk - zelk");

    // After Open the first Save writes to the opened file without a dialog.
    ScriptedDialogs::install({{saved, QString()}});
    form->openAction->trigger();
    ASSERT_EQ(form->fileName(), saved);
    EXPECT_FALSE(form->showLoadsAct->isChecked());
    // Opening the file has left captions of its own, so the check is that the count does not grow,
    // not that it is zero.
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
        // A tag that is never closed, so the file starts like a project but cannot be parsed. The
        // inner braces close it on disk before it is opened.
        file.write("<?xml version=\"1.0\"?><zelk><unclosed");
    }
    {
        Boxes boxes;
        EXPECT_FALSE(form->openProject(damaged));
        ASSERT_EQ(boxes.texts.size(), 1);
        EXPECT_EQ(boxes.texts.first(), "Cannot open file. Check that it is a valid file generated by a supported "
                                       "version of the application.");
    }
    // The failed open leaves no project at all, not the one that was open before. The end of the
    // test therefore opens the sample again.
    EXPECT_EQ(application->currentProject(), nullptr);
    EXPECT_EQ(form->window()->statusBar()->currentMessage(), "Open failed");

    // An attribute this version does not know: opened, one warning.
    QFile sample(zelkwindow::sampleCopy);
    ASSERT_TRUE(sample.open(QIODevice::ReadOnly));
    QByteArray text = sample.readAll();
    sample.close();
    // The sample is stored as plain text, so the tag can be searched for directly. The trailing
    // space in the search text is the place where an attribute can go.
    const int project = text.indexOf("<zelk_Project ");
    ASSERT_GE(project, 0) << text.left(400).toStdString();
    // Inserted 14 characters on, right after the tag's name and space. The new attribute brings
    // its own trailing space to stand apart from the next one.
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
    // The list is filled by the opening and emptied by the close. Otherwise the next file would be
    // blamed for this one's unknown attributes.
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

    // The flag is set directly, without a solve, because the save looks at the lock and not at the
    // results.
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
    // No caption means that the refusal comes before the file dialog. The scripted reply is still
    // unused and serves the second attempt.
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
    // The folder does not exist, so the file cannot be created and the save fails after the dialog
    // has accepted the name.
    const QString nowhere = inHome("missing-folder/slab.zelk");
    ScriptedDialogs::install({{nowhere, QString()}});
    {
        Boxes boxes;
        form->saveAsAction->trigger();
        ASSERT_EQ(boxes.texts.size(), 1);
        EXPECT_EQ(boxes.texts.first(), QStringLiteral("File %1 could not be saved.").arg(nowhere));
    }
    EXPECT_TRUE(form->isModified());
    // The window takes over a new name after a successful write and not before. Otherwise the next
    // plain Save would go to the path that just failed.
    EXPECT_EQ(form->fileName(), zelkwindow::sampleCopy);
    EXPECT_NE(clf::Settings::instance()->physicalRecentFiles().value(0), nowhere);
    Boxes boxes(QStringLiteral("No"));
    ASSERT_TRUE(form->closeProject());
    // Had the failed save cleared the modified marks, the close would ask nothing and the work
    // would be lost silently.
    EXPECT_EQ(boxes.texts.size(), 1) << "the close still asks about the unsaved work";
    ASSERT_TRUE(openSample());
}

TEST_F(ProductWindow, LockStatesFollowTheSolverState)
{
    ASSERT_TRUE(openSample());
    ult::Solver* solver = ult::Solver::instance();
    // Results are offered for a finished solve and not in the other two states. While the solver
    // prepares, the lock action itself is disabled, and after a failed preparation it can be used
    // again.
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
        // The status is set by hand, because lock() sets up the actions from it. No solve is
        // needed to reach the three states.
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

        // Clears the list and the bar before the unlock. The bar reports changes of its text, so
        // "Unlocked." left over from the row before would give no new signal.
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
    // The solver is shared by the tests, so the last row's failed state must not remain.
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
    // Called directly, past the menu action. The state is already preparingState, so the preview
    // has to return without doing anything.
    form->previewNodesAct();
    EXPECT_EQ(ult::Solver::instance()->status(), ult::Solver::preparingState) << "a second preview does nothing";
    watch.stop();
    // Two steps, as the window and the project keep their locks apart: the first resets the
    // window's actions, the second clears the project's flag so that it can be solved.
    form->unlock();
    project->setLocked(false);

    // Solve hides the loads first and ends with the vover lines shown.
    form->showLoadsAct->setChecked(true);
    // Starts as false and is written from a timer while the solve handles events. It ends as true
    // only if at least one tick fell into the solve and the last such tick found the loads hidden.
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
    EXPECT_EQ(problemSize(form), "x: 5.00000 y: 5.00000") << "the solved slab's extents";
    saveScreenshot(form->window(), QStringLiteral("zelk_window_solved_vover_lines"));

    // The report of the solved sample, maximised.
    {
        Boxes boxes(QStringLiteral("Yes"));
        // Report Options: the sections as they stand.
        bool asked = false;
        QTimer options;
        // reportView() waits in the options dialog, so the OK comes from this timer. The flag
        // keeps a later tick from clicking a second time, and after the call it proves that the
        // dialog did come up.
        QObject::connect(&options, &QTimer::timeout, [&] {
            auto* dialog = qobject_cast<lo::ReportOptionsDialog*>(QApplication::activeModalWidget());
            if (!dialog || asked)
                return;
            asked = true;
            dialog->form().buttonOk->click();
        });
        options.start(20);
        form->reportView();
        EXPECT_TRUE(asked);
    }
    clv::ReportViewWindow* report = form->reportWindow();
    ASSERT_NE(report, nullptr);
    EXPECT_TRUE(report->isVisible());
    EXPECT_TRUE(report->isMaximized());
    const QString page = report->textView()->document()->toPlainText();
    EXPECT_TRUE(page.contains("Adequacy Factor"));
    // Accepts 9.5 or 9.61 and refuses 9.48. The word boundary in front keeps the end of 19.5 from
    // passing as a match.
    EXPECT_TRUE(page.contains(QRegularExpression(QStringLiteral("\\b9\\.[56]\\d*\\b")))) << "the adequacy factor";
    // Without a window manager the maximised state keeps the old size.
    report->resize(1000, 800);
    saveScreenshot(report, QStringLiteral("zelk_window_report"));
    report->hide();

    // Without report data: the internal-error line, no report.
    clf::ReportData* data = project->reportData();
    // The pointer is kept aside and put back right after the call, so that the project has its
    // report data again before the checks and the next test.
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
    EXPECT_FALSE(ult::LoadCase::loadsShown) << "the product opens with its loads hidden";
    for (QAction* action : {form->showSupportsAct, form->showBoundariesAct, form->showSolidsAct,
                            form->showFlowBoundaryAct})
        EXPECT_TRUE(action->isChecked()) << action->text().toStdString();
    EXPECT_EQ(form->showGridAct->isChecked(), settings->showGrid());
    EXPECT_EQ(form->showConstructionLineAct->isChecked(), settings->showConstructionLines());
    // An SoSwitch draws the child whose number it holds: 0 is the first child, and -1, as found
    // below, draws none.
    EXPECT_EQ(scene->supportsSwitch()->whichChild.getValue(), 0);
    EXPECT_EQ(scene->flowBoundarySwitch()->whichChild.getValue(), 0);

    // Show Supports from code switches the supports off; Show Grid from code
    // runs no slot.
    form->showSupportsAct->setChecked(false);
    // setChecked() emits toggled() but not triggered(). The supports answer to it, so they follow
    // a change made from code.
    EXPECT_EQ(scene->supportsSwitch()->whichChild.getValue(), -1);
    form->showSupportsAct->setChecked(true);
    EXPECT_EQ(scene->supportsSwitch()->whichChild.getValue(), 0);
    if (clv::SnapGrid* grid = clv::BaseDesignViewer::instance()->snapGrid()) {
        // The grid's state is noted before the change and must be the same after it. The second
        // setChecked() puts the action back to match the grid.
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

    // The opened 5 m slab's extents over the 3D view.
    EXPECT_EQ(problemSize(form), "x: 5.00000 y: 5.00000");

    // The cursor and the problem size over the 3D view.
    form->showCursorPosition(1.0, 0.0);
    // A size above 1e30 stands for an extent that was never determined and is shown as 0, while
    // the other coordinate is shown as given.
    form->showProblemSize(2e31, 5.0);
    const QStringList lines = form->viewer()->infoLines();
    const int first = lines.indexOf("PROBLEM SIZE (m):");
    ASSERT_GE(first, 0) << lines.join('|').toStdString();
    // Four lines from the heading on: the size heading, the size, the cursor heading and the
    // cursor. The next check relies on this order when it reads from first + 2.
    EXPECT_EQ(lines.mid(first, 4), QStringList({"PROBLEM SIZE (m):", "x: 0.00000 y: 5.00000", "CURSOR (m):",
                                                "x: 1.00000 y: 0.00000"}))
        << "beyond 1e30 reads 0";
    // The cursor lines follow the current length unit (feet in the imperial system).
    const bool imperial = settings->isImperialUnits();
    settings->setIsImperialUnits(true);
    form->showCursorPosition(1.0, 0.0);
    // The position is given in metres and shown in the current unit: 1.0 m is 3.28084 ft. The old
    // unit is put back directly afterwards, since the settings outlive the test.
    EXPECT_EQ(form->viewer()->infoLines().mid(first + 2, 2), QStringList({"CURSOR (ft):", "x: 3.28084 y: 0.00000"}));
    settings->setIsImperialUnits(imperial);

    // A file's camera: orthographic, seen from above, whole model.
    ASSERT_TRUE(application->currentProject()->hasStoredCamera()) << "the sample stores its camera";
    // Perspective and a front view first, so that the orthographic plan found after the opening
    // must have come from the opening.
    form->viewer()->perspectiveCamera();
    form->viewer()->frontView();
    ASSERT_TRUE(openSample());
    EXPECT_FALSE(form->viewer()->isPerspectiveChecked());
    QTest::qWait(200);
    const QImage plan = saveScreenshot(form->window(), QStringLiteral("zelk_window_camera_from_above"));
    QWidget* area = form->viewer()->examinerViewer()->getGLWidget();
    // The screenshot shows the whole window. The 3D area's corner is mapped to the window's
    // coordinates to cut that area out.
    const QImage view = plan.copy(QRect(area->mapTo(form->window(), QPoint(0, 0)), area->size()));
    // The mask drops the alpha byte, leaving the colour. The middle is compared with a pixel near
    // the corner, where the background shows.
    EXPECT_NE(view.pixel(view.width() / 2, view.height() / 2) & 0xFFFFFF, view.pixel(3, 3) & 0xFFFFFF)
        << "the slab fills the middle of the view";
}

TEST_F(ProductWindow, OpeningRefreshesTheLoadsAndShowsTheSlabUndeformed)
{
    // The sample was saved with its mechanism shown: an unsolved project
    // opened from it still draws its zones, and its refreshed loads stay
    // hidden while Show Loads is unchecked.
    ASSERT_TRUE(openSample());
    auto* project = dynamic_cast<ult::Project*>(application->currentProject());
    ASSERT_NE(project, nullptr);
    ASSERT_FALSE(project->isLocked());
    EXPECT_FALSE(form->showLoadsAct->isChecked());
    EXPECT_EQ(project->currentLoadCase(), project->loadCase(1));
    // Counts the loads that are drawn, because a loop that found none would pass without checking
    // anything.
    int loads = 0;
    for (int k = 1; k <= project->numLoadCases(); ++k)
        if (const Container<eng::Load>* list = project->loadCase(k)->loads())
            for (int i = 0; i < list->count(); ++i)
                if (so::Base* drawn = list->at(i)->hasSceneObject() ? list->at(i)->sceneObject() : nullptr) {
                    ++loads;
                    EXPECT_TRUE(drawn->isHidden()) << k << " " << i;
                }
    EXPECT_GT(loads, 0);
    for (int i = 0; i < project->parts()->count(); ++i)
        if (auto* zone = dynamic_cast<eng::Zone*>(project->parts()->at(i))) {
            EXPECT_FALSE(zone->sceneObject()->isHidden()) << i;
        }

    ASSERT_TRUE(QTest::qWaitForWindowExposed(form->window()));
    QTest::qWait(700); // the central widget's mask is lifted on its timer
    form->viewer()->forceRedrawIfVisible();
    QTest::qWait(200);
    const QImage shot = saveScreenshot(form->window(), QStringLiteral("zelk_window_opened_undeformed"));
    QWidget* area = form->viewer()->examinerViewer()->getGLWidget();
    const QImage view = shot.copy(QRect(area->mapTo(form->window(), QPoint(0, 0)), area->size()));
    // Left of the axes in the corner the slab fills the view and nothing in
    // the loads' red is drawn over it.
    auto near = [](const QColor& seen, int hue) {
        // Hue is a circle of 360 degrees, so the shorter way round counts. Hues 5 and 350 are 345
        // apart one way and 15 the other, which is within 20. Pale and dark pixels are left out,
        // as their hue means little.
        const int apart = std::abs(seen.hsvHue() - hue);
        return seen.hsvSaturationF() > 0.15 && seen.valueF() > 0.15 && std::min(apart, 360 - apart) <= 20;
    };
    // The counters cover a grid of every third pixel in both directions. The grid stops at 4/5 of
    // the width to leave out the axes, and all is raised together with x.
    int slabPixels = 0, red = 0, all = 0;
    for (int y = 0; y < view.height(); y += 3)
        for (int x = 0; x < view.width() * 4 / 5; x += 3, ++all) {
            const QColor seen = view.pixelColor(x, y);
            // This colour has hue 60, so hues from 40 to 80 count as slab. For the loads' 350 the
            // range runs from 330 over 0 to 10.
            slabPixels += near(seen, QColor(200, 200, 160).hsvHue()) ? 1 : 0;
            red += near(seen, 350) ? 1 : 0;
        }
    // Shares of the samples and not fixed counts, so the window's size does not matter. Of 50000
    // samples, more than 5000 must be slab and fewer than 100 red. The few allowed ones leave room
    // for edges.
    EXPECT_GT(slabPixels, all / 10) << "the slab is drawn";
    EXPECT_LT(red, all / 500) << "no load and no stray shape is drawn";
}

TEST_F(ProductWindow, TheScenarioTabsNameTheLoadCases)
{
    ASSERT_TRUE(openSample());
    auto* project = dynamic_cast<ult::Project*>(application->currentProject());
    ASSERT_NE(project, nullptr);
    auto* tabs = qobject_cast<clv::ScenarioTabs*>(form->loadCaseTabBar());
    ASSERT_NE(tabs, nullptr);
    auto shown = [tabs] {
        QStringList all;
        for (int i = 0; i < tabs->count(); ++i)
            all << tabs->tabText(i);
        return all;
    };
    EXPECT_EQ(tabs->count(), 0) << "a single load case has no tab";
    // Adding load cases fills the bar with their names.
    project->setLoadCaseCount(3);
    EXPECT_EQ(tabs->count(), 3);
    // The new name is given to the load case and reaches the tabs through the update that follows.
    // The other two tabs must keep their names.
    project->loadCase(2)->setName(QStringLiteral("Wind"));
    form->updateLoadCaseSpin();
    EXPECT_EQ(shown(), QStringList({project->loadCase(1)->name().toQString(), "Wind",
                                    project->loadCase(3)->name().toQString()}));
    EXPECT_FALSE(shown().first().isEmpty());
    EXPECT_TRUE(tabs->isVisible());
    saveScreenshot(form->window(), QStringLiteral("zelk_window_scenario_tabs"));
    // A click on a tab makes its load case current.
    QTest::mouseClick(tabs, Qt::LeftButton, Qt::NoModifier, tabs->tabRect(1).center());
    // Tabs are counted from 0 and load cases from 1, so the tab at index 1 is load case 2.
    EXPECT_EQ(project->currentLoadCaseNumber(), 2);
    // Back to a single load case, for which the bar shows no tab again.
    project->setLoadCaseCount(1);
    EXPECT_EQ(tabs->count(), 0);
}

TEST_F(ProductWindow, ChangingTheLoadCaseKeepsOrTakesTheScale)
{
    ASSERT_TRUE(openSample());
    auto* project = dynamic_cast<ult::Project*>(application->currentProject());
    ASSERT_NE(project, nullptr);
    project->setLoadCaseCount(2);
    ASSERT_EQ(project->numLoadCases(), 2);
    form->updateLoadCaseSpin();
    // A static setting shared by the whole program, kept here so that the loop can change it and
    // the end of the test can restore it.
    const bool perLoadCase = clf::LoadCase::viewPerLoadCase();
    for (const bool own : {false, true}) {
        SCOPED_TRACE(own);
        clf::LoadCase::setViewPerLoadCase(own);
        form->loadCaseSpin()->setValue(1);
        ASSERT_EQ(project->currentLoadCaseNumber(), 1);
        // Without scales of their own, the load cases share the one scale.
        if (own)
            project->loadCase(2)->setDeformationScale(6.0);
        // With own scales, case 2 holds 6 and case 1 holds 3, so changing to case 2 moves the
        // slider to 6. Without them there is one scale, set to 3 here, and the slider stays at 3.
        project->loadCase(1)->setDeformationScale(3.0);
        form->loadCaseSpin()->setValue(2);
        EXPECT_EQ(project->currentLoadCaseNumber(), 2);
        EXPECT_EQ(form->slider()->value(), own ? 6 : 3);
        // The spin box must take input again once the change is done, or the user would be stuck
        // on this load case.
        EXPECT_FALSE(form->loadCaseSpin()->isReadOnly());
    }
    clf::LoadCase::setViewPerLoadCase(perLoadCase);
    form->loadCaseSpin()->setValue(1);

    // No load case at all: the internal-error line, and the window goes on.
    project->setLoadCaseCount(0);
    // With the count at 0 the update has no case to turn to. It reports this on the standard
    // output, which is captured for this one call.
    testing::internal::CaptureStdout();
    form->updateCurrentLoadCase();
    const std::string line = testing::internal::GetCapturedStdout();
    EXPECT_NE(line.find("This project does not have any load case!"), std::string::npos) << line;
    EXPECT_FALSE(form->loadCaseSpin()->isReadOnly());
}

namespace {

// The sample's zones of one kind ("Vertex", "External Boundary", "Solid"), in order.
QList<clf::Object*> zonesOf(clf::Project* project, const QString& kind)
{
    // The parts hold more than zones, so others are dropped by the cast and the rest are told
    // apart by the name of their selection type. The order is that of the parts, so an index means
    // the same zone in each call on an unchanged project.
    QList<clf::Object*> zones;
    for (clf::Part* part : *project->parts())
        if (auto* zone = dynamic_cast<eng::Zone*>(part))
            if (zone->selectionTypeId().name() == kind)
                zones << zone;
    return zones;
}

QStringList entriesOf(const clv::PropertyEditor* editor)
{
    QStringList entries;
    for (int i = 0; i < editor->typeChooser()->count(); ++i)
        entries << editor->typeChooser()->itemText(i);
    return entries;
}

// Lists the top level only. Rows inside a group, such as those of the spacing, do not appear.
QStringList labelsOf(const clv::ListModel* model)
{
    QStringList labels;
    for (int row = 0; row < model->rowCount(); ++row)
        labels << model->root()->child(row)->label();
    return labels;
}

// Gives the first top-level row with the label, or null. The pointer is good until the model is
// rebuilt, which a change of the selection brings about in the window's own list.
clv::ListItem* rowOf(const clv::ListModel* model, const QString& label)
{
    for (int row = 0; row < model->rowCount(); ++row)
        if (model->root()->child(row)->label() == label)
            return model->root()->child(row);
    return nullptr;
}

// Replaces the selection. An empty list leaves nothing selected, and the property editor then
// falls back to the project.
void select(const QList<clf::Object*>& objects)
{
    clf::Selection* selection = clf::Selection::instance();
    selection->clear();
    for (clf::Object* object : objects)
        selection->add(object, object);
}

} // namespace

TEST_F(ProductWindow, PropertyEditorChoosesAmongTheSelectedKinds)
{
    ASSERT_TRUE(openSample());
    clf::Project* project = application->currentProject();
    clv::PropertyEditor* editor = form->propertyEditor();
    ASSERT_NE(editor, nullptr);
    editor->show();
    const QList<clf::Object*> vertices = zonesOf(project, "Vertex");
    const QList<clf::Object*> boundaries = zonesOf(project, "External Boundary");
    const QList<clf::Object*> solids = zonesOf(project, "Solid");
    // The sample is one rectangular slab: four corners, four edges and one solid. The cases below
    // depend on these counts.
    ASSERT_EQ(vertices.size(), 4);
    ASSERT_EQ(boundaries.size(), 4);
    ASSERT_EQ(solids.size(), 1);

    select({});
    EXPECT_EQ(entriesOf(editor), QStringList({"Project"}));
    ASSERT_GT(editor->model()->rowCount(), 0);
    EXPECT_EQ(editor->model()->root()->child(0)->objects(), QList<clf::Object*>({project}));

    // One kind gives one entry, and several kinds put "All" in front. The kinds follow the order
    // in which they were picked, and more than one object of a kind brings the plural and a count,
    // as in "Vertices (2)" beside "Solid".
    const struct {
        QList<clf::Object*> picked;
        QStringList entries;
    } cases[] = {
        {{solids[0]}, {"Solid"}},
        {boundaries.mid(0, 3), {"External Boundaries (3)"}},
        {{vertices[0], vertices[1], solids[0]}, {"All (3)", "Vertices (2)", "Solid"}},
        {{solids[0], boundaries[0], vertices[2]}, {"All (3)", "Solid", "External Boundary", "Vertex"}},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(entriesOf(editor).join('|').toStdString());
        select(row.picked);
        EXPECT_EQ(entriesOf(editor), row.entries);
        EXPECT_EQ(editor->typeIndex(), 0);
        ASSERT_GT(editor->model()->rowCount(), 0);
        // Under the first entry a row stands for the whole selection, in the order of picking, so
        // an edit there reaches each picked object.
        EXPECT_EQ(editor->model()->root()->child(0)->objects(), row.picked) << "each row edits every chosen object";
    }

    // Choosing the vertex lists its rows only.
    editor->typeChooser()->setCurrentIndex(3);
    clv::ListModel alone;
    // A model filled with the vertex alone gives the expected rows, so the test need not list the
    // labels itself.
    alone.setObjects({vertices[2]});
    EXPECT_EQ(labelsOf(editor->model()), labelsOf(&alone));
    EXPECT_EQ(editor->model()->root()->child(0)->objects(), QList<clf::Object*>({vertices[2]}));
    // Fewer entries after a rebuild: the last one.
    clf::Selection::instance()->removePrivate(boundaries[0], boundaries[0]);
    // The chosen index was 3 of four entries. With the boundary gone there are three, so 3 is past
    // the end and the choice moves to 2.
    EXPECT_EQ(entriesOf(editor), QStringList({"All (2)", "Solid", "Vertex"}));
    EXPECT_EQ(editor->typeIndex(), 2);
    EXPECT_EQ(editor->typeChooser()->currentText(), "Vertex");

    // A hidden dock does not follow the selection; shown again, it does.
    editor->hide();
    select({boundaries[1]});
    // These are the entries from before the dock was hidden. The rebuild is put off until the dock
    // is shown.
    EXPECT_EQ(entriesOf(editor), QStringList({"All (2)", "Solid", "Vertex"}));
    editor->show();
    EXPECT_EQ(entriesOf(editor), QStringList({"External Boundary"}));

    // Without a project: nothing to choose, no rows.
    editor->setProject(nullptr);
    // Taking the project away empties both parts of the editor. The project is set again below
    // because the window goes on using this editor.
    EXPECT_EQ(editor->typeChooser()->count(), 0);
    EXPECT_EQ(editor->model()->rowCount(), 0);
    editor->setProject(project);
    select({});
}

TEST_F(ProductWindow, PropertyEditorKeepsOpenRowsAndShowsTheRowsHelp)
{
    ASSERT_TRUE(openSample());
    clf::Project* project = application->currentProject();
    clv::PropertyEditor* editor = form->propertyEditor();
    editor->show();
    const QList<clf::Object*> solids = zonesOf(project, "Solid");
    const QList<clf::Object*> boundaries = zonesOf(project, "External Boundary");
    ASSERT_FALSE(solids.isEmpty());
    clv::ListModel* model = editor->model();

    // The solid's spacing group stays open from one selection to the next.
    select({solids[0]});
    clv::ListItem* spacing = rowOf(model, "Baseline Nodal Spacing (m)");
    ASSERT_NE(spacing, nullptr);
    editor->listView()->expand(model->indexOf(spacing));
    EXPECT_GT(spacing->childCount(), 0);
    select({});
    select({solids[0]});
    // Looked up again, because the two selections have rebuilt the list and the earlier row is
    // gone. That the group is still open must therefore be remembered apart from the row itself.
    spacing = rowOf(model, "Baseline Nodal Spacing (m)");
    ASSERT_NE(spacing, nullptr);
    EXPECT_TRUE(editor->listView()->isExpanded(model->indexOf(spacing)));

    // The row looked at shows its help, in the current units.
    select({boundaries[0]});
    clv::ListItem* boundarySpacing = rowOf(model, "Baseline Nodal Spacing (m)");
    ASSERT_NE(boundarySpacing, nullptr);
    // The second column of the row is made current. The help pane follows the current row,
    // whichever of its columns was picked.
    editor->listView()->setCurrentIndex(model->indexOf(boundarySpacing, 1));
    const QString help = editor->detailsPane()->toPlainText();
    EXPECT_TRUE(help.contains("baseline nodal spacing (m) between nodes")) << help.toStdString();
    // "#L" is the mark for the length unit in a property's texts. It has to be replaced by the
    // current unit before the text is shown.
    EXPECT_FALSE(help.contains("#L"));
    form->window()->raise();
    QApplication::processEvents();
    saveScreenshot(form->window(), QStringLiteral("zelk_window_property_editor"));
    select({});
    EXPECT_TRUE(editor->detailsPane()->toPlainText().isEmpty()) << "a rebuild clears the pane";
}

TEST_F(ProductWindow, PropertyRowsOfTheSampleZones)
{
    ASSERT_TRUE(openSample());
    clf::Project* project = application->currentProject();
    const QList<clf::Object*> vertices = zonesOf(project, "Vertex");
    const QList<clf::Object*> boundaries = zonesOf(project, "External Boundary");
    const QList<clf::Object*> solids = zonesOf(project, "Solid");
    auto* liftOff = dynamic_cast<zelk::Zone*>(boundaries[1]);
    ASSERT_NE(liftOff, nullptr);
    // A model apart from the window's editor, so that objects can be put into it without going
    // through the selection.
    clv::ListModel model;

    // Same label, another help text: the solid's spacing group and a
    // boundary's spacing are not one property.
    model.setObjects({solids[0], boundaries[0]});
    // For several objects the model shows the properties they have in common. "Object ID" is one
    // of them, but two spacings with different help texts are not merged although their labels
    // agree.
    EXPECT_EQ(rowOf(&model, "Baseline Nodal Spacing (m)"), nullptr);
    EXPECT_NE(rowOf(&model, "Object ID"), nullptr);

    // Equal values are shown as they are and different numbers as "Varies". Vertices 0 and 1
    // differ in x, while 0 and 3 both lie at x = 0.
    const struct {
        QList<clf::Object*> chosen;
        const char* label;
        const char* value;
    } cases[] = {
        {{vertices[0], vertices[1]}, "x (m)", "Varies"},
        {{vertices[0], vertices[3]}, "x (m)", "0"},
        {{boundaries[0], boundaries[1]}, "Support Lift-Off", "false"},
        {{boundaries[0], boundaries[1]}, "Support Type", "Simple"},
        {{solids[0]}, "Structural Definition", "1"},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.label);
        model.setObjects(row.chosen);
        clv::ListItem* item = rowOf(&model, row.label);
        ASSERT_NE(item, nullptr) << labelsOf(&model).join('|').toStdString();
        EXPECT_EQ(item->value(), row.value);
    }
    // One of the two boundaries is flipped to get a mixed value. For a yes or no property this
    // reads "false/true" and not "Varies". The old value is put back afterwards.
    const bool wasLiftedOff = liftOff->supportLiftOff();
    liftOff->setSupportLiftOff(!wasLiftedOff);
    model.setObjects({boundaries[0], boundaries[1]});
    EXPECT_EQ(rowOf(&model, "Support Lift-Off")->value(), "false/true");
    liftOff->setSupportLiftOff(wasLiftedOff);

    // The spacing group's children stand under it, not beside it.
    model.setObjects({solids[0]});
    // Four labels for the solid, compared as a whole list, so a spacing child that slipped to the
    // top level would show up as a fifth.
    EXPECT_EQ(labelsOf(&model), QStringList({"ID", "Object ID", "Baseline Nodal Spacing (m)", "Structural Definition"}));

    // The solid's structural definitions open onto one row each, which opens
    // onto the definition's own rows; closing the list keeps an open row.
    model.setObjects({solids[0]});
    // Sub-rows are made on demand: hasChildren() promises them, and fetchMore() creates them when
    // the row is opened.
    const QModelIndex list = model.indexOf(rowOf(&model, "Structural Definition"));
    ASSERT_TRUE(model.hasChildren(list));
    model.fetchMore(list);
    ASSERT_EQ(model.rowCount(list), 1);
    const QModelIndex definition = model.index(0, 0, list);
    ASSERT_TRUE(model.hasChildren(definition));
    model.fetchMore(definition);
    EXPECT_GT(model.rowCount(definition), 0);
    // The definition inside is still open, so its row may not be taken away. Closing the inner row
    // first and then the list does remove it.
    model.collapse(list);
    EXPECT_EQ(model.rowCount(list), 1) << "an open sub-row keeps the list open";
    model.collapse(definition);
    model.collapse(list);
    EXPECT_EQ(model.rowCount(list), 0);
}

TEST_F(ProductWindow, PropertyEditsAskToUnlockOnceAndUndoInOneStep)
{
    ASSERT_TRUE(openSample());
    clf::Project* project = application->currentProject();
    const QList<clf::Object*> boundaries = zonesOf(project, "External Boundary").mid(0, 3);
    ASSERT_EQ(boundaries.size(), 3);
    clf::ActionsStack* stack = clf::ActionsStack::instance();
    // Reads the zones anew at each call, so it shows what was really written and not what a row
    // displays.
    auto spacings = [&] {
        QStringList values;
        for (clf::Object* zone : boundaries)
            values << QString::number(dynamic_cast<eng::Zone*>(zone)->xSpacing());
        return values;
    };
    const QStringList first = spacings();
    ASSERT_EQ(first, QStringList({"0.5", "0.5", "0.5"}));
    // A list of its own, whose rows outlive the window's rebuilds.
    clv::ListModel own;
    own.setObjects(boundaries);
    clv::ListItem* row = rowOf(&own, "Baseline Nodal Spacing (m)");
    ASSERT_NE(row, nullptr);
    clv::ListModel* shown = form->propertyEditor()->model();
    form->propertyEditor()->show();
    select(boundaries);
    // Later counts are compared with this one, since the stack may already hold steps from before.
    const int steps = stack->count();

    // Kept locked: nothing changes, no step; the same value again is
    // dropped without a question while the project stays locked.
    project->setLocked(true);
    {
        Boxes boxes(QStringLiteral("No"));
        row->applyValue(QStringLiteral("0.25"));
        EXPECT_EQ(boxes.texts, QStringList({"This project is locked, do you want to unlock it?"}));
        EXPECT_EQ(spacings(), first);
        EXPECT_EQ(stack->count(), steps);
        EXPECT_TRUE(project->isLocked());
        // The row remembers the value that was refused. An editor may hand over the same text
        // twice, for instance on Enter and again on losing the focus, and the user should be asked
        // once.
        row->applyValue(QStringLiteral("0.25"));
        EXPECT_EQ(boxes.texts.size(), 1) << "refused once, not asked again";
    }
    // Unlocked meanwhile: the refused value goes through.
    project->setLocked(false);
    row->applyValue(QStringLiteral("0.25"));
    EXPECT_EQ(spacings(), QStringList({"0.25", "0.25", "0.25"}));
    const int afterUnlocked = stack->count();
    // Three zones changed, but the count goes up by one: the edit is recorded as a single step.
    EXPECT_EQ(afterUnlocked, steps + 1);

    // Yes: the question at the first zone only, all three in one step, and
    // the window's list rebuilt with editable rows.
    project->setLocked(true);
    select(boundaries);
    // The row of the window's list while the project is locked. It is kept to show below that the
    // unlocking replaced it.
    clv::ListItem* before = rowOf(shown, "Baseline Nodal Spacing (m)");
    ASSERT_NE(before, nullptr) << labelsOf(shown).join('|').toStdString();
    {
        Boxes boxes(QStringLiteral("Yes"));
        row->applyValue(QStringLiteral("0.4"));
        EXPECT_EQ(boxes.texts.size(), 1);
    }
    EXPECT_FALSE(project->isLocked());
    EXPECT_EQ(spacings(), QStringList({"0.4", "0.4", "0.4"}));
    EXPECT_EQ(stack->count(), afterUnlocked + 1);
    // The old row may be deleted by now, so its address is looked for among the new children and
    // the pointer is not followed.
    EXPECT_FALSE(shown->root()->children().contains(before)) << "rebuilt";
    // The value every zone already has records nothing.
    row->applyValue(QStringLiteral("0.4"));
    EXPECT_EQ(stack->count(), afterUnlocked + 1);
    // Undoes the 0.4 for the three zones together. They return to the 0.25 written before the
    // lock, not to the original 0.5.
    stack->undo();
    EXPECT_EQ(spacings(), QStringList({"0.25", "0.25", "0.25"})) << "one undo step for the three";

    // Only one of two zones changes: the step carries that change's tip.
    own.setObjects({boundaries[0]});
    // After the undo the zones stand at 0.25. The first one is set to 0.5 alone, so the edit of
    // both to 0.5 that follows changes just the second.
    rowOf(&own, "Baseline Nodal Spacing (m)")->applyValue(QStringLiteral("0.5"));
    own.setObjects(boundaries.mid(0, 2));
    rowOf(&own, "Baseline Nodal Spacing (m)")->applyValue(QStringLiteral("0.5"));
    // The last step done is at position() - 1. Its tip tells what undoing it does, so the second
    // zone's change from 0.25 to 0.5 reads the other way round.
    EXPECT_EQ(stack->undoTip(stack->position() - 1).toQString(), "Baseline Nodal Spacing (m) from 0.5 to 0.25")
        << "the undo text of the one zone that changed";
    select({});
}

namespace {

// A spacing whose changes are confirmed first.
class ConfirmedSpacing : public clf::PEAttribute<eng::Zone, double> {
public:
    // Reads and writes the same spacing as the ordinary property. The difference is the
    // confirmation text, which makes an edit ask before it writes.
    ConfirmedSpacing()
        : clf::PEAttribute<eng::Zone, double>(&eng::Zone::xSpacing,
                                              [](eng::Zone& zone, const double& value) { zone.setXSpacing(value); },
                                              QStringLiteral("Baseline Nodal Spacing (#L)"), QString(), QString(), 0)
    {
        setConfirmationText(QStringLiteral("Change the spacing?"));
    }
    // Copies as the derived class, so that the copy keeps the confirmation text and this class's
    // editorType().
    clf::InterfaceAttrib* clone() const override { return new ConfirmedSpacing(*this); }
    int editorType() const override { return 1; }
};

} // namespace

TEST_F(ProductWindow, ConfirmedEditsListTheAffectedBlocks)
{
    ASSERT_TRUE(openSample());
    clf::Project* project = application->currentProject();
    const QList<clf::Object*> boundaries = zonesOf(project, "External Boundary").mid(0, 2);
    clv::ListModel model;
    // The row is built by hand under the model's root, as the ordinary rows of a zone do not ask
    // for a confirmation.
    auto* row = new clv::ListItem(model.root(), new ConfirmedSpacing, boundaries);
    // The question names the project and after it the zones the edit would change. The three texts
    // go in with one arg() call, so a "%1" inside a name would not be replaced in turn.
    const QString question = QStringLiteral("Change the spacing?\n\nAffected block(s):\n%1: %2, %3\n")
                                 .arg(project->name().toQString(), boundaries[0]->name().toQString(),
                                      boundaries[1]->name().toQString());
    // "Cancel" comes first, while the zones still have 0.5, and must leave that value. "OK" then
    // writes 0.75 through the same row, so a cancelled edit can be tried again.
    for (const char* answer : {"Cancel", "OK"}) {
        SCOPED_TRACE(answer);
        Boxes boxes{QLatin1String(answer)};
        row->applyValue(QStringLiteral("0.75"));
        EXPECT_EQ(boxes.texts, QStringList({question}));
        // Read from the second zone, to show that the confirmed edit goes beyond the first one.
        const double written = dynamic_cast<eng::Zone*>(boundaries[1])->xSpacing();
        EXPECT_EQ(written, QLatin1String(answer) == "OK" ? 0.75 : 0.5);
    }
    // Takes back the one step that the confirmed edit recorded. The cancelled one left none.
    clf::ActionsStack::instance()->undo();
}

TEST_F(ProductWindow, ShowBoundariesAndTheChosenEditorFollowTheZones)
{
    ASSERT_TRUE(openSample());
    clf::Project* project = application->currentProject();
    const QList<clf::Object*> vertices = zonesOf(project, "Vertex");
    const QList<clf::Object*> boundaries = zonesOf(project, "External Boundary");
    const QList<clf::Object*> solids = zonesOf(project, "Solid");
    ASSERT_FALSE(solids.isEmpty());

    // Show Boundaries off hides the vertex and boundary zones, not the slab.
    // A zone is drawn through its region's shape.
    auto shown = [](clf::Object* zone) { return zone->shape() && zone->shape()->isVisualShown(); };
    // The check box is changed from code, and the zones must follow it as they would a click.
    form->showBoundariesAct->setChecked(false);
    for (clf::Object* zone : vertices + boundaries)
        EXPECT_FALSE(shown(zone)) << zone->name().toQString().toStdString();
    EXPECT_TRUE(shown(solids[0]));
    form->showBoundariesAct->setChecked(true);
    for (clf::Object* zone : vertices + boundaries + solids)
        EXPECT_TRUE(shown(zone)) << zone->name().toQString().toStdString();

    // One zone with a shape fills the geometry editor; nothing selected
    // empties it, except while a shape is drawn (the drawing tools are
    // enabled on any project that can be edited: they do not count).
    clv::GeometryEditor* geometry = form->geometryEditor();
    ASSERT_NE(geometry, nullptr);
    clv::BaseDesignViewer* design = clv::BaseDesignViewer::instance();
    ASSERT_NE(design, nullptr);
    ASSERT_TRUE(design->vertexAction()->isEnabled());
    select({solids[0]});
    // Without this check the comparison below would also hold for two null pointers.
    ASSERT_NE(solids[0]->shape(), nullptr);
    EXPECT_EQ(geometry->editedObject(), solids[0]->shape());
    select({solids[0], boundaries[0]});
    EXPECT_EQ(geometry->editedObject(), nullptr) << "two zones: emptied";
    select({boundaries[0]});
    EXPECT_EQ(geometry->editedObject(), boundaries[0]->shape());
    geometry->setMode(clv::GeometryEditor::DrawingMode);
    select({});
    // The selection is empty, but in drawing mode the editor keeps the shape it had. Emptying it
    // would take the fields away from the user in the middle of a drawing.
    EXPECT_EQ(geometry->editedObject(), boundaries[0]->shape()) << "drawing: the property editor is chosen";
    geometry->setMode(clv::GeometryEditor::ObjectMode);
    // Back in object mode the same empty selection is made again, and now it does empty the
    // editor. The mode alone made the difference.
    select({});
    EXPECT_EQ(geometry->editedObject(), nullptr);
}

TEST_F(ProductWindow, ThousandsOfSelectedObjectsKeepTheWindowWorking)
{
    ASSERT_TRUE(openSample());
    form->propertyEditor()->show();
    // The vector owns the points and the selection holds plain pointers to them. The selection is
    // cleared further down, before the vector goes.
    std::vector<std::unique_ptr<clf::Point>> points;
    clf::Selection* selection = clf::Selection::instance();
    selection->clear();
    // Notices are held back while the points are added, and hasChanged() gives one for the lot.
    // Otherwise the property editor would have to follow 5000 separate changes.
    clf::Selection::holdNotices();
    for (int i = 0; i < 5000; ++i) {
        // The points lie 0.001 apart from x = 0 to x = 4.999 at the same y, so the x row has to
        // compare different values and ends as "Varies".
        points.push_back(std::make_unique<clf::Point>(0.001 * i, 1.0, 0.0));
        selection->add(points.back().get(), points.back().get());
    }
    selection->hasChanged();
    QApplication::processEvents();
    const QStringList entries = entriesOf(form->propertyEditor());
    ASSERT_EQ(entries.size(), 1);
    EXPECT_TRUE(entries.first().endsWith(" (5000)")) << entries.first().toStdString();
    clv::ListItem* x = rowOf(form->propertyEditor()->model(), "<i>x</i> (m)");
    ASSERT_NE(x, nullptr);
    EXPECT_EQ(x->value(), "Varies");
    EXPECT_EQ(x->objects().size(), 5000);
    // With nothing selected the editor must go back to the project, without a row left that still
    // refers to the points.
    selection->clear();
    QApplication::processEvents();
    EXPECT_EQ(entriesOf(form->propertyEditor()), QStringList({"Project"}));
    EXPECT_EQ(QApplication::overrideCursor(), nullptr) << "no wait cursor left behind";
}

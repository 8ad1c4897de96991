// The main job done through the window, as a user does it: a bare 5 m
// square slab (Free edges, no definition, one empty load case) is opened
// through File, Open; its definition "Test slab" is dragged from the
// thumbnails onto it; the four boundaries, chosen in the Boundaries dock, are
// made Simple in the property editor; a pressure load is added by picking the
// slab; Analysis, Solve gives 24 m / L² = 9.6; the slider draws the
// mechanism; File, Save As writes a file whose batch run gives the same
// factor. Screenshots of every step go to build/screenshots/.
#include "ProductWindowFixture.h"
#include "EndToEndSteps.h"
#include "WindowSteps.h"

#include "clv/viewer/BaseDesignViewer.h"
#include "clv/viewer/BaseViewer.h"
#include "clv/window/FullForm.h"
#include "clv/properties/ListDelegate.h"
#include "clv/properties/ListModel.h"
#include "clv/properties/ListView.h"
#include "clv/viewer/NLSlider.h"
#include "clv/explorer/ObjectsModel.h"
#include "clv/explorer/ObjectsThumbnailsViewer.h"
#include "clv/window/Output.h"
#include "clv/properties/PropertyEditor.h"
#include "clv/window/TextBrowser.h"
#include "clv/explorer/TreeModel.h"
#include "clv/explorer/Tree.h"
#include "clv/explorer/TreeView.h"
#include "clv/viewer/Viewer.h"
#include "eng/PhysicalDefinition.h"
#include "eng/LoadInfo.h"
#include "eng/PressureLoad.h"
#include "eng/Project.h"
#include "eng/Zone.h"
#include "kernel/Project.h"
#include "kernel/Selection.h"
#include "kernel/Settings.h"
#include "clfbase/Color.h"
#include "kernelObj/Container.h"
#include "shape/Part.h"
#include "lo/Scenario.h"
#include "lo/gui/AddPressureDialog.h"
#include "lo/gui/AddPressureToolTipDialog.h"
#include "lo/gui/BoundaryExplorer.h"
#include "lo/gui/MainWidget.h"
#include "ult/LoadCase.h"
#include "ult/Project.h"
#include "ult/Settings.h"
#include "zelk/MaterialSquareVoverCriterion.h"
#include "zelk/PhysicalDefinition.h"
#include "zelk/RectangularSlabGeometry.h"
#include "zelk/gui/Form.h"


#include <QAction>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDrag>
#include <QFileInfo>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStatusBar>
#include <QTest>

#include <memory>

namespace {

// Side and capacity feed the written slab, the picked points and the expected factor alike: 24 ×
// 10 / (5 × 5) = 9.6. The load used has the value 1.0, so the factor and the collapse pressure are
// the same number.
const double side = 5.0;
const double capacity = 10.0;
// 24 m / L²: the simply supported square slab's collapse pressure.
const double exactFactor = 24.0 * capacity / (side * side);
// Its hue is about 205 degrees, so shareOfHue() counts hues from about 190 to 220 as this colour.
const QColor testSlabColour(90, 160, 210);

// The kind of zone is chosen by a pointer to one of its query methods, such as
// &eng::Zone::isSolid. Parts that are not zones fail the cast and are passed over; the project's
// order is kept.
QList<eng::Zone*> zonesOf(clf::Project* project, bool (eng::Zone::*is)() const)
{
    QList<eng::Zone*> zones;
    for (clf::Part* part : *project->parts())
        if (auto* zone = dynamic_cast<eng::Zone*>(part); zone && (zone->*is)())
            zones << zone;
    return zones;
}

// Share of the picture's pixels near the colour's hue (lit or not).
double shareOfHue(const QImage& image, const QColor& colour)
{
    // Every second pixel in both directions is looked at. The count of all pixels goes up in the
    // loop header, so pixels skipped by the continue below still count in the share.
    int near = 0, all = 0;
    for (int y = 0; y < image.height(); y += 2)
        for (int x = 0; x < image.width(); x += 2, ++all) {
            const QColor seen = QColor::fromRgb(image.pixel(x, y));
            // Greys and near blacks have no dependable hue; for a pure grey QColor reports -1.
            if (seen.hsvSaturationF() < 0.1 || seen.valueF() < 0.1)
                continue;
            const int apart = std::abs(seen.hsvHue() - colour.hsvHue());
            // Hue is a circle, so the shorter way round is taken: 350 and 5 are 345 apart one way
            // and 15 the other, which still counts as near.
            near += std::min(apart, 360 - apart) <= 15 ? 1 : 0;
        }
    // An empty picture gives 0 instead of a division by zero, so a failed screenshot fails the
    // comparison that uses it.
    return all ? double(near) / all : 0.0;
}

// Writes the bare slab: the sample opened, its zones replaced by a 5 m
// square with Free edges and no definition, one empty load case, and the
// definition "Test slab" in the list.
bool writeBareSlab(clv::Form* form, const QString& path)
{
    {
        // Answers the question about saving the project that is being replaced, in case it comes
        // up. The scope ends the answer once the sample is open.
        ModalAnswer noSave(QStringLiteral("No"));
        if (!form->openProject(zelkwindow::sampleCopy))
            return false;
    }
    // Fetched after openProject(), because opening a file changes the current project.
    auto* project = dynamic_cast<eng::Project*>(clf::Application::instance()->currentProject());
    if (!project)
        return false;
    zelk::clearProjectZones();
    zelk::RectangularSlabGeometry slab;
    slab.setDefaults();
    slab.setHasHole(0);
    slab.setLength(side);
    slab.setWidth(side);
    // Sets the four supports to 0, which is Free, so that the test has to make them Simple itself.
    for (auto set : {&zelk::RectangularSlabGeometry::setLeftSupport, &zelk::RectangularSlabGeometry::setTopSupport,
                     &zelk::RectangularSlabGeometry::setRightSupport, &zelk::RectangularSlabGeometry::setBottomSupport})
        (slab.*set)(0);
    if (!slab.build())
        return false;
    zelk::resetLoadCases();
    // One capacity in all four places lets the formula's single m describe the slab.
    auto* material = new zelk::MaterialSquareVoverCriterion(capacity, capacity, capacity, capacity, 0.0, 90.0);
    // Without self-weight the pressure load is the whole load, as the formula for the factor
    // assumes.
    material->setUnitWeight(0.0);
    material->setName(clf::String(QStringLiteral("Test slab")));
    auto* definition = new zelk::PhysicalDefinition(material);
    definition->setColor(new clf::Color(testSlabColour.red(), testSlabColour.green(), testSlabColour.blue(), 255));
    project->addDefaultPhysicalDefinition(definition);
    bool compress = false;
    return project->save(path, compress);
}

} // namespace

// Runs the whole job in one test, with steps for screenshots, pixels and the drag. It changes
// application-wide state (animation after solving, file dialogs, the open project), which TearDown
// has to put back.
class MainJob : public ProductWindowFixture {
protected:
    void SetUp() override
    {
        ProductWindowFixture::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // The steps click at pixels and read pictures, which needs a window that is really on the
        // screen.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form->window()));
        clf::Settings::instance()->setShowStartUpDialog(false);
        savedAnimate = ult::Settings::instance()->animateAfterSolve();
        // The test moves the slider itself and compares pictures, so nothing else may move the
        // mechanism after the solve.
        ult::Settings::instance()->setAnimateAfterSolve(false);
        if (application->currentProject() && application->currentProject()->isLocked())
            form->unlock();
        unanswered = std::make_unique<UnansweredWindows>(QStringLiteral("zelk_main_job_unanswered"));
    }
    void TearDown() override
    {
        // TearDown also runs after a skipped or failed SetUp. Without a viewer there is nothing
        // here to put back.
        if (!viewer)
            return;
        unanswered.reset();
        ult::Settings::instance()->setAnimateAfterSolve(savedAnimate);
        // Replaces the scripted file dialogs with a default Platform; the script is global and
        // would otherwise answer for later tests.
        clv::FileDialog::setPlatform(clv::FileDialog::Platform());
        // Solving locks the project, and a failed ASSERT can end the test before Save As has
        // unlocked it.
        if (application->currentProject() && application->currentProject()->isLocked())
            form->unlock();
        // The tests after these find the sample as the program opened it.
        openSample();
    }

    QString inHome(const QString& name) const
    {
        return QFileInfo(zelkwindow::sampleCopy).absolutePath() + QLatin1Char('/') + name;
    }
    QWidget* area() const { return viewer->examinerViewer()->getGLWidget(); }
    QPoint pixelOf(double x, double y) const { return planPixel(clv::BaseDesignViewer::instance(), x, y); }
    // Saves the whole window but returns the GL area alone, so that a colour shown in a dock or a
    // thumbnail does not count in shareOfHue().
    QImage step(const QString& name)
    {
        viewer->forceRedrawIfVisible();
        QTest::qWait(200);
        const QImage shot = saveScreenshot(form->window(), QStringLiteral("zelk_main_job_") + name);
        return shot.copy(QRect(area()->mapTo(form->window(), QPoint(0, 0)), area()->size()));
    }
    QString output() const { return form->output()->textBrowser()->toPlainText(); }

    // The definition's thumbnail dragged and dropped at the GL area's pixel.
    bool dropDefinition(eng::PhysicalDefinition* definition, QPoint pixel)
    {
        auto* project = dynamic_cast<eng::Project*>(application->currentProject());
        clv::ObjectsModel model(project);
        model.setup(project, {eng::PhysicalDefinition::buildId()}, eng::PhysicalDefinition::buildId(),
                    clv::ObjectsModel::ThumbnailsType, nullptr);
        const Container<eng::PhysicalDefinition>* definitions = project->defaultPhysicalDefinitions();
        // The model is filled with the project's default definitions. The pixmaps are blank, since
        // the drag needs the model's data and not its pictures.
        for (int i = 0; i < definitions->count(); ++i)
            model.addObject(definitions->at(i), QPoint(i, 0), QPixmap(16, 16));
        clv::ObjectsThumbnailsViewer thumbnails(nullptr);
        thumbnails.setModel(&model);
        thumbnails.setDragEnabled(true);
        // The model itself makes the data, so the drop carries the same formats as a drag from the
        // thumbnails view.
        std::unique_ptr<QMimeData> payload(model.mimeData({model.indexesOf(definition).value(0)}));
        auto* central = dynamic_cast<lo::MainWidget*>(form->window()->centralWidget());
        if (!payload || !central)
            return false;
        auto* drag = new QDrag(&thumbnails);
        auto* data = new QMimeData;
        // Copied format by format because QDrag takes ownership of its data, while the payload
        // stays with the unique_ptr.
        for (const QString& format : payload->formats())
            data->setData(format, payload->data(format));
        drag->setMimeData(data);
        // The pixel is given in the GL area's coordinates, but the events go to the central
        // widget.
        const QPoint at = area()->mapTo(central, pixel);
        bool accepted = false;
        // The platform drag goes nowhere: the cursor is off the window.
        QCursor::setPos(QPoint(1590, 1190));
        // exec() below blocks in an event loop of its own, so the drop is queued beforehand and
        // runs inside it. In that way the events arrive while a real drag is under way, with the
        // thumbnails viewer as its source. The locals captured by reference live on, as exec() has
        // not returned yet.
        QTimer::singleShot(0, [&] {
            const Qt::DropActions actions = Qt::CopyAction | Qt::MoveAction;
            QDragEnterEvent enter(at, actions, data, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(central, &enter);
            QDragMoveEvent move(at, actions, data, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(central, &move);
            QDropEvent dropped(at, actions, data, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(central, &dropped);
            accepted = dropped.isAccepted();
            // Ends the drag, which lets exec() return.
            QDrag::cancel();
        });
        // Qt deletes the QDrag after the drag, so there is no delete here.
        drag->exec(Qt::CopyAction | Qt::MoveAction);
        return accepted;
    }

    bool savedAnimate = true;
    std::unique_ptr<UnansweredWindows> unanswered;
};

TEST_F(MainJob, ABareSlabIsDefinedSupportedLoadedSolvedSavedAndSolvedAgainInBatch)
{
    // The project file, opened through File, Open.
    const QString bare = inHome(QStringLiteral("bare_slab.zelk"));
    ASSERT_TRUE(writeBareSlab(form, bare));
    // The path is handed out in place of a file dialog, so it has to be installed before the
    // action is triggered.
    ScriptedDialogs::install({{bare, QString()}});
    {
        ModalAnswer noSave(QStringLiteral("No"));
        form->openAction->trigger();
    }
    ASSERT_EQ(form->fileName(), bare);
    // The project, its load case and its zones are fetched after the file is opened; pointers
    // taken earlier would belong to the project that was replaced.
    clf::Project* project = application->currentProject();
    auto* layered = dynamic_cast<ult::Project*>(project);
    ASSERT_NE(layered, nullptr);
    const QList<eng::Zone*> solids = zonesOf(project, &eng::Zone::isSolid);
    const QList<eng::Zone*> edges = zonesOf(project, &eng::Zone::isBoundary);
    ASSERT_EQ(solids.size(), 1);
    ASSERT_EQ(edges.size(), 4);
    eng::Zone* slab = solids.front();
    EXPECT_EQ(slab->numberOfPhysicalDefinitions(), 0);
    ASSERT_EQ(layered->currentLoadCase()->loads()->count(), 0);
    // The clicks are worked out from plan coordinates, so the slab is seen from above and wholly
    // in view before the first one.
    viewer->topView();
    viewer->zoomAll();
    QTest::qWait(700); // the central widget's mask is lifted on its timer
    step(QStringLiteral("1_opened"));

    // "Test slab" dropped on the slab.
    eng::PhysicalDefinition* testSlab = nullptr;
    auto* engine = dynamic_cast<eng::Project*>(project);
    for (int i = 0; i < engine->defaultPhysicalDefinitions()->count(); ++i)
        if (engine->defaultPhysicalDefinitions()->at(i)->name().toQString() == "Test slab")
            testSlab = engine->defaultPhysicalDefinitions()->at(i);
    ASSERT_NE(testSlab, nullptr);
    ASSERT_TRUE(dropDefinition(testSlab, pixelOf(side / 2, side / 2)));
    ASSERT_EQ(slab->numberOfPhysicalDefinitions(), 1);
    // The pointers are compared: the slab refers to the project's own definition and not to a copy
    // of it.
    EXPECT_EQ(slab->physicalDefinitionsConst()->at(0), testSlab);
    EXPECT_GT(shareOfHue(step(QStringLiteral("2_definition_dropped")), testSlabColour), 0.1)
        << "the slab takes its definition's colour";

    // The Boundaries dock: a click on the first row, Ctrl+A, and "Simple"
    // for "Support Type" in the property editor.
    form->boundaryExplorer->show();
    form->boundaryExplorer->raise();
    clv::TreeView* tree = ExplorerTree::of(form->boundaryExplorer);
    clv::TreeModel* model = tree->treeModel();
    // The boundaries are children of the tree's first top-level row, so the first one is row 0
    // below row 0.
    const QModelIndex first = model->index(0, 0, model->index(0, 0));
    ASSERT_TRUE(first.isValid());
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier, tree->visualRect(first).center());
    QTest::keyClick(tree, Qt::Key_A, Qt::ControlModifier);
    QApplication::processEvents();
    QList<clf::Object*> chosen = clf::Selection::instance()->selected();
    // Four means that Ctrl+A took the boundaries and nothing else; the loop below checks that they
    // are the slab's edges.
    ASSERT_EQ(chosen.size(), 4);
    for (eng::Zone* edge : edges)
        EXPECT_TRUE(chosen.contains(edge));
    clv::PropertyEditor* editor = form->propertyEditor();
    editor->show();
    clv::ListItem* supportRow = nullptr;
    // The row is found by its label, so the test does not depend on where the editor places it.
    for (int i = 0; i < editor->model()->rowCount(); ++i)
        if (editor->model()->root()->child(i)->label() == "Support Type")
            supportRow = editor->model()->root()->child(i);
    ASSERT_NE(supportRow, nullptr);
    // Column 1 holds the value. Making it current opens its editor, which the delegate can hand
    // out after the events have run.
    editor->listView()->setCurrentIndex(editor->model()->indexOf(supportRow, 1));
    QApplication::processEvents();
    auto* box = qobject_cast<QComboBox*>(editor->delegate()->currentEditor());
    ASSERT_NE(box, nullptr);
    // findText() gives -1 for an unknown text, which would empty the box, and the check of the
    // support types below would fail.
    box->setCurrentIndex(box->findText(QStringLiteral("Simple")));
    step(QStringLiteral("3_support_type"));
    // Return ends the editing; one entry has to reach all four selected edges.
    QTest::keyClick(box, Qt::Key_Return);
    for (eng::Zone* edge : edges)
        EXPECT_EQ(edge->supportType(), "Simple");

    // Loads, Add Pressure Load; a click on the slab; Enter; "Unit pressure"; OK.
    clf::Selection::instance()->clear();
    form->addPressureLoadAct->trigger();
    lo::AddPressureToolTipDialog* tip = lo::AddPressureToolTipDialog::instance();
    ASSERT_TRUE(tip->isVisible());
    const QPoint middle = pixelOf(side / 2, side / 2);
    // The window may still be settling after the property editor: a few tries.
    for (int attempt = 0; attempt < 8 && clf::Selection::instance()->isEmpty(); ++attempt) {
        // The loop runs while nothing is selected, which is why the four edges were cleared from
        // the selection first. Eight tries of 300 ms give the window at least 2.4 s.
        QTest::qWait(300);
        QTest::mouseMove(area(), middle);
        QTest::mouseClick(area(), Qt::LeftButton, Qt::NoModifier, middle);
        QApplication::processEvents();
    }
    ASSERT_EQ(clf::Selection::instance()->count(), 1);
    step(QStringLiteral("4_solid_picked"));
    // Enter ends the picking and brings up the dialog for the picked solid.
    form->callEnter();
    lo::AddPressureDialog* dialog = form->addPressureDialog;
    ASSERT_TRUE(dialog->isVisible());
    EXPECT_EQ(dialog->form().positionStr->text(), slab->shortLabel());
    dialog->form().radioButtonExisting->setChecked(true);
    dialog->form().comboBoxExisting->setCurrentText(QStringLiteral("Unit pressure"));
    // These two are the dialog's own choices and are checked, not set. The load has to be one that
    // the adequacy factor multiplies, or the solve could not give 9.6.
    EXPECT_EQ(dialog->form().comboBoxActionType->currentText(), "Unfavourable");
    EXPECT_EQ(dialog->form().comboBoxAdequacy->currentText(), "True");
    saveScreenshot(dialog, QStringLiteral("zelk_main_job_5_add_pressure"));
    dialog->form().buttonBox->button(QDialogButtonBox::Ok)->click();
    ASSERT_EQ(layered->currentLoadCase()->loads()->count(), 1);
    auto* load = dynamic_cast<eng::PressureLoad*>(layered->currentLoadCase()->loads()->at(0));
    ASSERT_NE(load, nullptr);
    EXPECT_EQ(load->affectedZone(), slab);
    EXPECT_EQ(load->info()->name().toQString(), "Unit pressure");

    // Analysis, Solve.
    form->solveAction->trigger();
    // A run that stopped without a result is no longer solving either, so a solution is asked for
    // as well. The wait gives up after 120 s.
    ASSERT_TRUE(waitUntil([this] { return !form->isSolving() && form->isSolved(); }, 120000));
    const double inWindow = adequacyFactorIn(output());
    // Half a percent of 9.6 is 0.048, so a factor from 9.552 to 9.648 passes. The solver finds its
    // value numerically and need not meet the formula exactly.
    EXPECT_NEAR(inWindow, exactFactor, 0.005 * exactFactor) << output().toStdString();
    EXPECT_EQ(form->window()->statusBar()->currentMessage(),
              "Solved. You must click 'Unlock' before editing properties.");
    EXPECT_TRUE(form->showConnectionsAct->isChecked());
    auto* scenario = dynamic_cast<lo::Scenario*>(layered->currentLoadCase());
    ASSERT_NE(scenario, nullptr);
    ASSERT_NE(scenario->lines(), nullptr);
    EXPECT_GT(scenario->lines()->count(), 0) << "the load case's vover lines";
    step(QStringLiteral("6_solved"));

    // The slider at 10 draws the mechanism.
    form->slider()->setValue(0);
    // Both pictures are rendered at the same size with the same view, so the slider's value is
    // what sets them apart.
    const QImage flat = viewer->renderImage(400, 400);
    form->slider()->setValue(10);
    const QImage moved = viewer->renderImage(400, 400);
    step(QStringLiteral("7_slider_10"));
    moved.save(QStringLiteral(ZELK_SCREENSHOT_DIR "/zelk_main_job_7_mechanism_picture.png"));
    ASSERT_FALSE(moved.isNull());
    EXPECT_NE(flat, moved) << "the mechanism moves the picture";
    EXPECT_GT(shareOfHue(moved, testSlabColour), 0.02) << "the mechanism in the slab's colour";

    // File, Save As (unlocking first, as the window asks) and the batch run.
    const QString saved = inHome(QStringLiteral("main_job.zelk"));
    // A file left by an earlier run would let the check for its existence pass without a save.
    QFile::remove(saved);
    ScriptedDialogs::install({{saved, QString()}});
    {
        ModalAnswer unlock(QStringLiteral("OK"));
        form->saveAsAction->trigger();
    }
    ASSERT_TRUE(QFile::exists(saved));
    EXPECT_FALSE(project->isLocked()) << "editing again";
    EXPECT_TRUE(clv::BaseDesignViewer::instance()->drawAction()->isEnabled());
    step(QStringLiteral("8_saved_and_unlocked"));

    const BatchRun batch = batchRun(saved);
    ASSERT_TRUE(batch.finished);
    const QString& console = batch.console;
    EXPECT_EQ(batch.exitCode, 0) << console.toStdString();
    const double inBatch = adequacyFactorIn(console);
    // Much tighter than the check against the formula, 0.0000096 for a factor of 9.6: the same
    // slab is solved twice, so anything lost in saving or loading that affects the result would
    // show here.
    EXPECT_NEAR(inBatch, inWindow, 1e-6 * inWindow) << console.toStdString();
}

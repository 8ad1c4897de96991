// The view's context menu and actions, its render styles and spotlight, the
// rotation gauge's choice of axis, and the multi-coloured EPS notice.
#include "ViewerFixture.h"

#include "clv/viewer/BaseSelection.h"
#include "eng/EngineClasses.h"
#include "eng/PhysicalDefinition.h"
#include "eng/Project.h"
#include "eng/Zone.h"
#include "kernel/BaseObjectFunction.h"
#include "so/LineMarker.h"
#include "so/Polygon.h"

#include <Inventor/nodes/SoTexture2.h>

#include <QActionGroup>
#include <QMetaMethod>
#include <QDir>
#include <QMenu>

namespace {

// Every entry of a menu: its text, "-" for a separator, "Title>" and the
// submenu's entries indented for a submenu; hidden entries left out.
QStringList menuEntries(const QMenu* menu, const QString& indent = QString())
{
    QStringList list;
    for (QAction* action : menu->actions()) {
        if (!action->isVisible())
            continue;
        // A submenu adds its title and then its own entries with two more spaces, so "Pan" stays
        // as it is while "Top" under View becomes "  Top".
        if (action->isSeparator())
            list << indent + QStringLiteral("-");
        else if (action->menu())
            list << indent + action->menu()->title() + QStringLiteral(">")
                 << menuEntries(action->menu(), indent + QStringLiteral("  "));
        else
            list << indent + action->text();
    }
    return list;
}

// Counts its runs and agrees to each object it is asked about, so when its menu entry is disabled
// the cause is the one-object rule and not checkEnable.
class CountingFunction : public clf::BaseObjectFunction {
public:
    CountingFunction(const QString& name, bool oneOnly) : BaseObjectFunction(name, QString())
    {
        setForOneObjectOnly(oneOnly);
    }
    void run(clf::Object*) override { ++runs; }
    bool checkEnable(clf::Object*) override { return true; }
    int runs = 0;
};

} // namespace

// Gives the tests short ways to the examiner viewer and to its companion, through which they reach
// the menu, the actions and the style slots.
class ViewerActionsTest : public ProjectViewTest {
protected:
    clv::BaseViewer* examiner() const { return viewer->examinerViewer(); }
    clv::BaseViewerP* actions() const { return examiner()->companion(); }
};

TEST_F(ViewerActionsTest, TheMenuListsItsEntriesInOrder)
{
    // Texts, separators and order are compared as one list, so an entry that is moved, renamed or
    // newly visible makes the test fail.
    const QStringList expected = {
        "Exit", "-", "Select>", "  Select", "  -", "  Click", "  Rectangle", "  -", "Pan", "Rotate>", "  Rotate",
        "  Rotate About x", "  Rotate About y", "  Rotate About z", "Zoom>", "  Zoom", "  -", "  Zoom In",
        "  Zoom Out", "  Zoom All", "-", "View>", "  Top", "  Bottom", "  Right", "  Left", "  Front", "  Back",
        "  -", "  View 3D", "  Zoom All", "  -", "  Show Global Axis", "  Toggle Perspective", "Render>",
        "  High Resolution", "  High Resolution Wireframe", "  Normal Resolution", "  Normal Resolution Wireframe",
        "  Low Resolution", "  Low Resolution Wireframe", "-", "Save Image"};
    EXPECT_EQ(menuEntries(actions()->contextMenu()), expected);
    EXPECT_EQ(actions()->contextMenu()->title(), QStringLiteral("Menu"));
    EXPECT_EQ(actions()->exitAction()->toolTip(), QStringLiteral("Select this to exit the context menu."));
    // The index is the number that interactionMode reports, for example 0 for select, 1 for pan
    // and 6 for Rotate 3D.
    for (int mode = 0; mode <= 8; ++mode)
        EXPECT_TRUE(actions()->modeAction(mode)->isCheckable()) << mode;
    // Rotate 3D, Seek and Lasso are not among the visible entries above, so their texts are read
    // from the actions themselves.
    EXPECT_EQ(actions()->modeAction(6)->text(), QStringLiteral("Rotate 3D"));
    EXPECT_EQ(actions()->modeAction(7)->text(), QStringLiteral("Seek"));
    EXPECT_EQ(actions()->lassoAction()->text(), QStringLiteral("Lasso"));
    EXPECT_EQ(actions()->toggle3DViewAction()->text(), QStringLiteral("View 3D"));
    EXPECT_FALSE(actions()->singleSelectionAction()->isEnabled());
    EXPECT_TRUE(actions()->multipleSelectionAction()->isChecked());
    EXPECT_TRUE(actions()->clickAction()->isChecked());
}

TEST_F(ViewerActionsTest, NavigationModesAndSelectionTypesExcludeEachOther)
{
    actions()->rectangleAction()->trigger();
    EXPECT_EQ(examiner()->interactionMode(), 0);
    actions()->modeAction(1)->trigger(); // Pan
    EXPECT_EQ(examiner()->interactionMode(), 1);
    // Panning leaves select mode, so no selection type may stay checked.
    EXPECT_EQ(actions()->selectionTypeGroup()->checkedAction(), nullptr);
    actions()->modeAction(6)->trigger(); // Rotate 3D is in no group
    EXPECT_EQ(examiner()->interactionMode(), 6);
    // Pan is still checked although the mode is now 6, so the checked action alone does not tell
    // the current mode.
    EXPECT_TRUE(actions()->modeAction(1)->isChecked());
    // Choosing a selection type also leads back to select mode, from whatever mode was active.
    actions()->clickAction()->trigger();
    EXPECT_TRUE(actions()->modeAction(0)->isChecked());
    EXPECT_EQ(examiner()->interactionMode(), 0);
    EXPECT_EQ(examiner()->selectionNode()->lassoType.getValue(), int(SoExtSelection::NOLASSO));

    // Drawing sets the rectangle aside for clicks and brings it back.
    actions()->rectangleAction()->trigger();
    examiner()->suspendRectangleSelection();
    EXPECT_TRUE(actions()->clickAction()->isChecked());
    examiner()->restoreRectangleSelection();
    EXPECT_TRUE(actions()->rectangleAction()->isChecked());
    // Nothing is set aside any more, so a second restore must leave the rectangle as it is.
    examiner()->restoreRectangleSelection();
    EXPECT_TRUE(actions()->rectangleAction()->isChecked());
}

TEST_F(ViewerActionsTest, CameraRenderStyleAndSpotlightSlots)
{
    actions()->togglePerspectiveCamera();
    EXPECT_TRUE(camera()->isOfType(SoPerspectiveCamera::getClassTypeId()));
    actions()->togglePerspectiveCamera(false);
    EXPECT_TRUE(camera()->isOfType(SoOrthographicCamera::getClassTypeId()));

    // Each row names a slot, the index of the action it should check, the draw style and the
    // number of antialiasing passes, so one loop can cover styles set by different slots.
    const struct {
        void (clv::BaseViewerP::*slot)();
        int index;
        SoQtViewer::DrawStyle style;
        int passes;
    } styles[] = {
        {&clv::BaseViewerP::stillStyleHighWire, 1, SoQtViewer::VIEW_LINE, 3},
        {&clv::BaseViewerP::stillStyleLow, 4, SoQtViewer::VIEW_LOW_COMPLEXITY, 1},
        {&clv::BaseViewerP::stillStyleNormal, 2, SoQtViewer::VIEW_AS_IS, 2},
    };
    for (const auto& row : styles) {
        (actions()->*row.slot)();
        EXPECT_EQ(examiner()->getDrawStyle(SoQtViewer::STILL), row.style) << row.index;
        SbBool smoothing = false;
        int passes = 0;
        examiner()->getAntialiasing(smoothing, passes);
        EXPECT_TRUE(smoothing) << row.index;
        EXPECT_EQ(passes, row.passes) << row.index;
        EXPECT_TRUE(actions()->renderStyleAction(row.index)->isChecked()) << row.index;
    }

    // Without polygons the two loops below would pass without having checked anything.
    ASSERT_GE(so::Polygon::instances().size(), 2u);
    actions()->toggleSpotlight(true);
    for (so::Polygon* polygon : so::Polygon::instances())
        EXPECT_EQ(polygon->texture()->model.getValue(), so::Polygon::modulate);
    // Without an argument the spotlight goes off, whereas togglePerspectiveCamera without one
    // switches to perspective.
    actions()->toggleSpotlight();
    for (so::Polygon* polygon : so::Polygon::instances())
        EXPECT_EQ(polygon->texture()->model.getValue(), so::Polygon::decal);
}

TEST_F(ViewerActionsTest, TheViewWidgetsSlotsStillStylesSeekAndLineMarkers)
{
    // The slots the window's menus and toolbars connect to, in their order.
    const QStringList names = {"perspectiveCamera", "orthographicCamera", "repaintViewer", "zoomAll", "zoomIn",
                               "zoomOut", "zoomSize", "saveView", "resetView", "importView", "perspectiveView",
                               "topView", "bottomView", "leftView", "rightView", "frontView", "backView",
                               "hideAll", "showAll"};
    const QMetaObject* meta = viewer->metaObject();
    // Counting from the offset leaves out inherited methods. A signal or another method known to
    // the meta-object would be counted too, so additions to the class show up here before the
    // names are compared by position.
    ASSERT_EQ(meta->methodCount() - meta->methodOffset(), names.size());
    for (int i = 0; i < names.size(); ++i) {
        const QMetaMethod method = meta->method(meta->methodOffset() + i);
        EXPECT_EQ(method.methodType(), QMetaMethod::Slot) << i;
        EXPECT_EQ(QString::fromLatin1(method.name()), names[i]) << i;
    }
    // The signature has to be in Qt's normalised form; for an unknown one indexOfSlot gives -1.
    EXPECT_EQ(meta->method(meta->indexOfSlot("saveView()")).returnType(), QMetaType::QString);

    // Repainted at once: the drawing widget gets its paint before the call returns.
    EXPECT_EQ(viewer->widget(), examiner()->getGLWidget());
    QTest::qWait(700); // the central widget's mask is lifted on its timer
    struct Paints : QObject {
        int count = 0;
        bool eventFilter(QObject*, QEvent* event) override
        {
            // Paints are only counted; returning false lets the event go on to the widget.
            count += event->type() == QEvent::Paint ? 1 : 0;
            return false;
        }
    } paints;
    // The filter is in place only during the call, so a paint that the event loop delivers later
    // is not counted.
    viewer->widget()->installEventFilter(&paints);
    // On the same thread the slot is called directly, so it has finished when this returns.
    QMetaObject::invokeMethod(viewer, "repaintViewer");
    viewer->widget()->removeEventFilter(&paints);
    EXPECT_GE(paints.count, 1);

    // 0 low, 1 normal, 2 high, as the render-style menu sets them; 3 nothing.
    const SoQtViewer::DrawStyle styles[] = {SoQtViewer::VIEW_LOW_COMPLEXITY, SoQtViewer::VIEW_AS_IS,
                                            SoQtViewer::VIEW_AS_IS};
    const int checked[] = {4, 2, 0};
    for (int style = 0; style < 3; ++style) {
        // Normal and high both give VIEW_AS_IS, so the draw style cannot tell them apart; the
        // checked action can, being 2 for normal and 0 for high.
        viewer->setStillStyle(style);
        EXPECT_EQ(examiner()->getDrawStyle(SoQtViewer::STILL), styles[style]) << style;
        EXPECT_TRUE(actions()->renderStyleAction(checked[style])->isChecked()) << style;
    }
    viewer->setStillStyle(3);
    // Action 0 is still checked from the last round of the loop, which shows that the unknown
    // number changed nothing.
    EXPECT_TRUE(actions()->renderStyleAction(0)->isChecked());

    viewer->enableDetailSeek();
    EXPECT_TRUE(examiner()->isDetailSeek());
    viewer->disableDetailSeek();
    EXPECT_FALSE(examiner()->isDetailSeek());
    viewer->enableDetailSeek();

    EXPECT_FALSE(viewer->exportAnimation(QDir::temp().filePath(QStringLiteral("none.gif"))))
        << "no frames recorded, no file";

    // A line marker stands outside the selection, once.
    so::LineMarker marker(geometry::Point(0, 0, 0), geometry::Point(1, 1, 0));
    viewer->addAnnotation(&marker);
    // findChild gives the child's index, or -1 when it is absent, so the sign tells whether the
    // marker is in the group.
    EXPECT_GE(examiner()->unselectableGroup()->findChild(marker.rootNode()), 0);
    // The marker is a local object and is taken out before it ends; removing it again finds
    // nothing and returns false.
    EXPECT_TRUE(viewer->removeAnnotation(&marker));
    EXPECT_FALSE(viewer->removeAnnotation(&marker));
    EXPECT_LT(examiner()->unselectableGroup()->findChild(marker.rootNode()), 0);
}

TEST_F(ViewerActionsTest, SaveImageWritesOnlyWhatTheDialogAnswers)
{
    const QString png = homeFile(QStringLiteral("picture.png"));
    ScriptedDialogs::install({}); // cancelled
    actions()->saveImageAction()->trigger();
    EXPECT_EQ(ScriptedDialogs::captions.value(0), QStringLiteral("Save the scene graph to file"));
    EXPECT_FALSE(QFile::exists(png));
    // Looks for the other picture formats too, in case a cancelled dialog still wrote a file under
    // another name.
    EXPECT_TRUE(QDir(home.path()).entryList({"*.png", "*.jpg", "*.tiff", "*.eps", "*.ps"}, QDir::Files).isEmpty());

    const QString pngFilter = QStringLiteral("Portable Network Graphics (*.png)");
    // The answer has no extension, yet picture.png is read back below, so the suffix must come
    // from the chosen filter.
    ScriptedDialogs::install({{homeFile(QStringLiteral("picture")), pngFilter}});
    actions()->saveImageAction()->trigger();
    EXPECT_FALSE(QImage(png).isNull());

    const QString iv = homeFile(QStringLiteral("scene.iv"));
    ScriptedDialogs::install({{iv, QStringLiteral("iv file (*.iv)")}});
    actions()->exportToIvAction()->trigger();
    EXPECT_EQ(ScriptedDialogs::captions.value(0), QStringLiteral("Export the scene graph to iv file"));
    EXPECT_TRUE(QFile::exists(iv));
}

TEST_F(ViewerActionsTest, TheMenuOffersTheSelectedObjectsFunctionsFirst)
{
    CountingFunction any(QStringLiteral("Count"), false);
    CountingFunction single(QStringLiteral("Count One"), true);
    // The list is taken by reference and holds pointers to the two local functions, so they are
    // removed again below before the locals end.
    clf::ObjectFunctionList& functions = a->classList();
    functions << &any << &single;
    QMenu* menu = actions()->contextMenu();
    const auto rightClick = [this, menu](QPoint where) {
        // The menu that pops up takes the release.
        mouse(QEvent::MouseButtonPress, where, Qt::RightButton, Qt::RightButton);
        EXPECT_TRUE(menu->isVisible());
        // The entries are read while the menu is up, because its first ones depend on what is
        // selected at that moment.
        const QList<QAction*> shown = menu->actions();
        menu->hide();
        return shown;
    };

    click(at(0.5, 0.5));
    QList<QAction*> shown = rightClick(at(0.5, 0.5));
    ASSERT_GE(shown.size(), 4);
    EXPECT_EQ(shown.at(0)->text(), QStringLiteral("Count"));
    EXPECT_EQ(shown.at(1)->text(), QStringLiteral("Count One"));
    EXPECT_TRUE(shown.at(2)->isSeparator());
    EXPECT_EQ(shown.at(3)->text(), QStringLiteral("Exit"));
    EXPECT_TRUE(shown.at(1)->isEnabled());
    // Triggering the menu entry has to reach the function's run, which raises the count from 0 to
    // 1.
    shown.at(1)->trigger();
    EXPECT_EQ(single.runs, 1);

    click(at(2.5, 0.5), true);
    ASSERT_EQ(selection()->count(), 2);
    shown = rightClick(at(2.5, 0.5));
    EXPECT_TRUE(shown.at(0)->isEnabled());
    EXPECT_FALSE(shown.at(1)->isEnabled()) << "one object only, two selected";
    // Three actions: the two functions and the separator that divides them from the fixed entries.
    EXPECT_EQ(examiner()->objectFunctionActions().size(), 3);

    functions.removeAll(&any);
    functions.removeAll(&single);

    // With nothing selected the project's functions are offered.
    CountingFunction whole(QStringLiteral("Count Project"), true);
    project->classList() << &whole;
    selection()->clear();
    shown = rightClick(QPoint(5, 5));
    EXPECT_EQ(shown.value(0)->text(), QStringLiteral("Count Project"));
    EXPECT_TRUE(shown.value(0)->isEnabled());
    project->classList().removeAll(&whole);
    // The entries were made from the list, so they are brought up to date after the removal and
    // the menu begins with Exit again.
    examiner()->updateObjectFunctionActions();
    EXPECT_EQ(menu->actions().value(0)->text(), QStringLiteral("Exit"));
}

TEST_F(InteractionTest, TheGaugeChoosesTheAxisByWhereTheDragStarts)
{
    viewer->setYAxisUp(false);
    addSlab();
    clv::BaseViewer* examiner = viewer->examinerViewer();
    examiner->rotateMode();
    EXPECT_TRUE(examiner->isGaugeDrawn());
    waitForTheView();
    saveScreenshot(form->window(), QStringLiteral("viewer_rotation_gauge"));
    const int d = examiner->gaugeDiameter();
    // The big circle keeps 50 pixels free at both ends of the shorter side: a view of 800 by 600
    // gives a diameter of 500.
    EXPECT_EQ(d, std::min(pixels()[0], pixels()[1]) - 100);
    // Pixels are numbered from 0 to n - 1, so the middle of 600 rows is 299.5.
    const QPointF centre((pixels()[0] - 1) / 2.0, (pixels()[1] - 1) / 2.0);
    // The starts scale with the diameter. For 500 the last one lies (100, 100) from the centre,
    // about 141 pixels and inside the radius of 250, while the third lies (270, 270) away, about
    // 382 and outside. A zero axis marks the row where only the mode is checked.
    const struct {
        const char* zone;
        QPointF start;
        int mode;
        SbVec3f kept; // the camera axis the turn keeps
    } cases[] = {
        {"top circle", centre - QPointF(0, d / 2.0), 3, {1, 0, 0}},
        {"left circle", centre - QPointF(d / 2.0, 0), 4, {0, 1, 0}},
        {"outside the big circle", centre + QPointF(d / 2.0 + 20, d / 2.0 + 20), 5, {0, 0, 1}},
        {"inside, between the circles", centre + QPointF(d / 5.0, d / 5.0), 2, {0, 0, 0}},
    };
    for (const auto& row : cases) {
        viewer->topView();
        const QPoint start = row.start.toPoint();
        // Moving without a button already chooses the mode; the press below then starts the turn
        // in it.
        mouse(QEvent::MouseMove, start, Qt::NoButton, Qt::NoButton);
        EXPECT_EQ(examiner->interactionMode(), row.mode) << row.zone;
        if (row.kept.length() == 0)
            continue;
        // A turn about an axis leaves that axis where it was while the orientation changes, so
        // both are compared before and after the drag.
        const SbVec3f before = turned(camera(), row.kept);
        const SbRotation was = camera()->orientation.getValue();
        mouse(QEvent::MouseButtonPress, start, Qt::LeftButton, Qt::LeftButton);
        for (int step = 1; step <= 4; ++step)
            mouse(QEvent::MouseMove, start + QPoint(12, -9) * step, Qt::NoButton, Qt::LeftButton);
        // Released where the last step ended, 4 times (12, -9), so the release adds no movement of
        // its own.
        mouse(QEvent::MouseButtonRelease, start + QPoint(48, -36), Qt::LeftButton, Qt::NoButton);
        EXPECT_FALSE(camera()->orientation.getValue().equals(was, 1e-4f)) << row.zone;
        expectNear(turned(camera(), row.kept), before, row.zone);
        EXPECT_TRUE(examiner->isGaugeRotationActive()) << row.zone;
    }

    // Leaving for select mode hides the gauge; a tiny window keeps a usable camera.
    examiner->selectModeAction();
    EXPECT_FALSE(examiner->isGaugeDrawn());
    examiner->rotateMode();
    // In a window 90 high the shorter side less 100 would be negative, so the diameter must be
    // kept from falling below zero.
    form->window()->resize(120, 90);
    QApplication::processEvents();
    EXPECT_GE(examiner->gaugeDiameter(), 0);
    drag(Qt::LeftButton, QPoint(5, 5), QPoint(40, 30));
    // A division by a vanishing size would show up in the camera as an infinite value or one that
    // is not a number.
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(std::isfinite(camera()->position.getValue()[i]));
        EXPECT_TRUE(std::isfinite(turned(camera(), SbVec3f(0, 0, -1))[i]));
    }
}

TEST_F(ViewerTest, AnEpsOfAZoneWithTwoDefinitionsSaysOnceThatOneColourIsUsed)
{
    eng::registerEngineClasses();
    eng::PhysicalDefinition first, second;
    auto* project = new eng::Project;
    auto* zone = new eng::Zone;
    project->parts()->add(zone);
    zone->addPhysicalDefinition(&first);
    application->setProject(project);
    const QString eps = homeFile(QStringLiteral("zones.eps"));
    const QString notice = QStringLiteral(
        "You have chosen to export an encapsulated postscript (.eps) file. As the postscript export feature only "
        "supports single colour rendering of a given solid object, the first colour of multi-coloured solid objects "
        "will be used in the exported file.");
    unsigned width = 0, height = 0;
    {
        // The block ends this answerer before the next export, so each run has its own and its
        // result is not mixed with another's.
        ModalAnswer box(QStringLiteral("OK"));
        EXPECT_TRUE(viewer->saveImage(eps, QStringLiteral("eps"), width, height, true, true));
        // Gives a dialog that was posted late the chance to appear before its absence is checked.
        QApplication::processEvents();
        EXPECT_FALSE(box.answered) << "one definition: no notice";
    }
    zone->addPhysicalDefinition(&second);
    // Two exports show that the notice comes with each of them and is not limited to the first.
    for (int run = 0; run < 2; ++run) {
        ModalAnswer box(QStringLiteral("OK"));
        EXPECT_TRUE(viewer->saveImage(eps, QStringLiteral("eps"), width, height, true, true));
        EXPECT_EQ(box.text, notice) << run;
    }
    QFile written(eps);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    // The PostScript header shows that a file of the right kind was written, beyond the true that
    // saveImage returned.
    EXPECT_TRUE(written.readAll().startsWith("%!PS-Adobe"));
    // The order matters: the zone drops the two local definitions, then the application lets go of
    // the project, and only then is it deleted, so neither keeps a pointer to something that is
    // gone.
    zone->removePhysicalDefinition(&first);
    zone->removePhysicalDefinition(&second);
    application->unsetProject(project);
    delete project;
}

TEST_F(InteractionTest, TurningAboutTheViewAxisFollowsTheCursor)
{
    viewer->setYAxisUp(false);
    addSlab();
    clv::BaseViewer* examiner = viewer->examinerViewer();
    const QPoint centre(area()->width() / 2, area()->height() / 2);
    // Screen rows grow downwards, so (0, -6) is a step up. Each step runs at right angles to the
    // line from the centre to the start, and all four turn the same way, anticlockwise.
    const struct {
        const char* drag;
        QPoint start;
        QPoint step;
    } cases[] = {
        {"up, right of the centre", centre + QPoint(150, 0), QPoint(0, -6)},
        {"down, left of the centre", centre + QPoint(-150, 0), QPoint(0, 6)},
        {"right, below the centre", centre + QPoint(0, 120), QPoint(6, 0)},
        {"left, above the centre", centre + QPoint(0, -120), QPoint(-6, 0)},
    };
    for (const auto& row : cases) {
        // Each row starts from the same view, so the turn of the row before does not carry over.
        viewer->topView();
        viewer->zoomAll();
        examiner->rotateZMode();
        // The world point is taken before the drag; where it is drawn afterwards shows which way
        // the view turned.
        const SbVec3f grabbed = worldAt(row.start);
        drag(Qt::LeftButton, row.start, row.start + row.step * 4);
        // The point under the start turns with the drag, about the centre.
        const QPointF now = pixelOf(grabbed);
        const QPointF moved = now - QPointF(row.start);
        // A positive product means that the point moved the cursor's way: for the step (0, -6), a
        // move of (-2, -24) gives 144, and a turn the other way would give a negative number. The
        // distance is left open because the point follows an arc.
        EXPECT_GT(QPointF::dotProduct(moved, QPointF(row.step)), 0.0) << row.drag;
    }
}

// Picking model objects in the 3D view: clicks, Ctrl+clicks, rectangles in
// both directions, refusals by the selection filter, and the lasso's hint.
#include "ViewerFixture.h"

#include "clv/dialogs/LassoDialog.h"
#include "clv/viewer/BaseSelection.h"

#include <Inventor/SoPath.h>
#include <Inventor/SoPickedPoint.h>
#include <Inventor/actions/SoRayPickAction.h>
#include <Inventor/actions/SoSearchAction.h>

#include <QCheckBox>
#include <QMenu>
#include <QPushButton>
#include <QTextEdit>

#include <string>
#include <utility>
#include <vector>

// Sends mouse and key events to the view and compares what ends up selected, read as a string such
// as "ab", with what the gesture should give. A gesture goes through the examiner's selection
// node, which passes it on to the project's selection unless the filter refuses; the last test
// runs the other way, from the model to the node. Several tests therefore check both sides, since
// they must agree. Modes and the answer to the lasso's hint are also read back from the stored
// settings.
class SelectionTest : public ProjectViewTest {};

TEST_F(SelectionTest, ClicksReplaceAndCtrlClicksToggle)
{
    // Each row starts from the selection the row before it left, so their order matters: the
    // fourth begins with "ab" and its Ctrl+click takes b out again, leaving "a".
    const struct {
        const char* step;
        double x, y;
        bool ctrl;
        const char* expected;
    } steps[] = {
        {"click a", 0.5, 0.5, false, "a"},
        {"click b", 2.5, 0.5, false, "b"},
        {"ctrl+click a adds", 0.5, 0.5, true, "ab"},
        {"ctrl+click b toggles", 2.5, 0.5, true, "a"},
        {"click a again", 0.5, 0.5, false, "a"},
        {"click on nothing", 1.5, 3.0, false, ""},
    };
    for (const auto& row : steps) {
        click(at(row.x, row.y), row.ctrl);
        EXPECT_EQ(selected(), row.expected) << row.step;
    }
    waitForTheView();
    saveScreenshot(form->window(), QStringLiteral("viewer_selection_cleared"));

    // With single selection Ctrl+click replaces.
    examiner()->singleSelection();
    EXPECT_TRUE(stored("singleSelection").toBool());
    click(at(0.5, 0.5));
    click(at(2.5, 0.5), true);
    EXPECT_EQ(selected(), "b");
    examiner()->multipleSelection();
    EXPECT_FALSE(stored("singleSelection").toBool());
}

// A pick action meets the head-up nodes before the camera with the ray of its
// last pick, or with none yet: such a ray through the corner dot's place, or
// through the places where the texts are drawn (normalised view coordinates),
// must not let them take a later click.
TEST_F(SelectionTest, NothingBeforeTheCameraIsPicked)
{
    for (int line = 0; line < 4; ++line)
        viewer->setInfoLine(QStringLiteral("PROBLEM SIZE (m): x: 5.00000 y: 5.00000"), line);
    examiner()->setOverlayText(QStringLiteral("corner text of the view"));
    std::vector<std::pair<double, double>> places{{1.0, 1.0}};
    // The inner loops walk inwards from the left side, -0.99 to -0.2, and from the right, 0.94 to
    // 0.4, for each height in the band.
    for (double y = 0.99; y > 0.75; y -= 0.02) {
        for (double x = -0.99; x < -0.2; x += 0.04)
            places.emplace_back(x, y);
        for (double x = 0.94; x > 0.4; x -= 0.04)
            places.emplace_back(x, y);
    }
    const SbVec2s size = pixels();
    // One action is used for all places on purpose: a new one each time would carry no earlier
    // ray, and the case under test would not arise.
    SoRayPickAction pick(examiner()->getViewportRegion());
    // Lists each hit along the ray and not just the nearest, so a head-up node shows up even when
    // the model lies in front of it.
    pick.setPickAll(TRUE);
    int foreign = 0;
    std::string first;
    for (const auto& [x, y] : places) {
        // The first pixel only leaves its ray behind in the action; the hits examined below are
        // those of the second.
        for (const QPoint& pixel : {at(x, y), at(2.5, 0.5)}) {
            // Qt counts rows from the top and Inventor from the bottom: in a view 400 high, row 0
            // becomes 399.
            pick.setPoint(SbVec2s(short(pixel.x()), short(size[1] - 1 - pixel.y())));
            pick.apply(examiner()->getSceneManager()->getSceneGraph());
        }
        const SoPickedPointList& picked = pick.getPickedPointList();
        ASSERT_GT(picked.getLength(), 0) << "b lies under the second ray";
        for (int i = 0; i < picked.getLength(); ++i) {
            // The model hangs below the selection node, so a path without that node leads to
            // something foreign.
            if (picked[i]->getPath()->containsNode(examiner()->selectionNode()))
                continue;
            // The first stray hit is described for the failure message, the others are only
            // counted.
            if (foreign++ == 0)
                first = "after a ray through (" + std::to_string(x) + ", " + std::to_string(y) + ") a "
                        + picked[i]->getPath()->getTail()->getTypeId().getName().getString();
        }
    }
    EXPECT_EQ(foreign, 0) << first << " outside the model was picked";
    // The same with real clicks: the first leaves its ray behind, the second still has to reach b.
    click(at(1.0, 1.0));
    click(at(2.5, 0.5));
    EXPECT_EQ(selected(), "b");
    click(at(0.7, 0.97));
    click(at(2.5, 0.5));
    EXPECT_EQ(selected(), "b");
}

TEST_F(SelectionTest, RectanglesSelectWhatLiesInsideOrWhatTheyCross)
{
    examiner()->rectangle();
    // The stored number is 2 for the rectangle, 1 for the lasso and 0 for plain clicks.
    EXPECT_EQ(stored("lassoType").toInt(), 2);
    clv::BaseSelection* node = examiner()->selectionNode();
    const QPoint left = at(-0.3, -0.3);
    const QPoint middleOfB = at(2.5, 1.3);

    // Both directions use the same two corners. One of them lies halfway across b, so FULL gives
    // "a" and PART gives "ab".
    dragLeft(left, middleOfB); // to the right: full, red
    EXPECT_EQ(node->lassoPolicy.getValue(), int(SoExtSelection::FULL));
    EXPECT_EQ(node->lassoPattern(), 0xE7E8);
    EXPECT_EQ(node->lassoColour(), SbColor(1, 0, 0));
    EXPECT_EQ(selected(), "a");

    // While dragged to the left the rectangle shows green.
    mouse(QEvent::MouseButtonPress, middleOfB, Qt::LeftButton, Qt::LeftButton);
    mouse(QEvent::MouseMove, (middleOfB + left) / 2, Qt::NoButton, Qt::LeftButton);
    mouse(QEvent::MouseMove, left, Qt::NoButton, Qt::LeftButton);
    waitForTheView();
    const QImage dragging = saveScreenshot(form->window(), QStringLiteral("viewer_rectangle_dragged_left"));
    mouse(QEvent::MouseButtonRelease, left, Qt::LeftButton, Qt::NoButton);
    int green = 0;
    for (int y = 0; y < dragging.height(); ++y)
        for (int x = 0; x < dragging.width(); ++x) {
            const QRgb pixel = dragging.pixel(x, y);
            // The lasso's green of 0.8 and blue of 0.3 are 204 and about 77 on the scale to 255;
            // the margin allows for rounding.
            green += qRed(pixel) < 30 && std::abs(qGreen(pixel) - 204) < 4 && std::abs(qBlue(pixel) - 77) < 4;
        }
    EXPECT_GT(green, 20) << "the green rectangle is drawn";
    // The drag made for the picture selected objects as well, so view and model are both emptied
    // before the next one.
    examiner()->deselectAll();
    selection()->clear();

    dragLeft(middleOfB, left); // to the left: part, green
    EXPECT_EQ(node->lassoPolicy.getValue(), int(SoExtSelection::PART));
    EXPECT_EQ(node->lassoPattern(), 0xF0F0);
    EXPECT_EQ(node->lassoColour(), SbColor(0, 0.8f, 0.3f));
    EXPECT_EQ(selected(), "ab");
    waitForTheView();
    saveScreenshot(form->window(), QStringLiteral("viewer_rectangle_selection"));

    examiner()->click();
    EXPECT_EQ(stored("lassoType").toInt(), 0);
    EXPECT_EQ(node->lassoType.getValue(), int(SoExtSelection::NOLASSO));
}

TEST_F(SelectionTest, RefusedObjectsStayUnhighlightedAndDeselectNothing)
{
    int cleared = 0;
    clf::kernelHooks().clearSolidIdentificationRefusal = [&cleared] { ++cleared; };
    click(at(0.5, 0.5));
    EXPECT_EQ(selected(), "a");
    // A click is a press and a release, and two calls for each make 4. Further events add pairs,
    // so the total stays even.
    EXPECT_GE(cleared, 4) << "before and after each event the node handles";
    EXPECT_EQ(cleared % 2, 0);

    selection()->setAllTypesSelectable(false); // no filter lets anything through
    // Ctrl would add to the selection, so the refused click must leave "a" alone in the model, in
    // the node and in the viewer's list.
    click(at(2.5, 0.5), true);
    EXPECT_EQ(selected(), "a");
    EXPECT_EQ(examiner()->selectionNode()->getNumSelected(), 1);
    ASSERT_EQ(clv::BaseViewer::selectedShapes().size(), 1);
    EXPECT_EQ(clv::BaseViewer::selectedShapes().first(), a);
}

TEST_F(SelectionTest, OneGestureNeverDeselectsWhatItSelected)
{
    clv::BaseSelection* node = examiner()->selectionNode();
    // The node's select and deselect take a path, so the search finds the one from the node down
    // to the object.
    SoSearchAction search;
    search.setNode(a->sceneObject()->selectionNode());
    search.apply(node);
    ASSERT_NE(search.getPath(), nullptr);
    // The path found belongs to the search action; the copy with its own reference stays valid
    // through both calls.
    SoPath* path = search.getPath()->copy();
    path->ref();
    key(Qt::Key_Control); // Ctrl held through the gesture
    static_cast<SoSelection*>(node)->select(path);
    EXPECT_EQ(selected(), "a");
    node->deselect(path); // the same gesture toggles it back: ignored
    EXPECT_TRUE(a->sceneObject()->isSelected());
    EXPECT_TRUE(selection()->contains(a));
    // Lets go of Ctrl, so the view is not left in the middle of a gesture.
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Control, Qt::NoModifier);
    QApplication::sendEvent(area(), &release);
    path->unref();
}

TEST_F(SelectionTest, TheLassoHintShowsUntilDeclined)
{
    clv::LassoDialog* dialog = examiner()->lassoDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("How To Use Lasso"));
    EXPECT_EQ(dialog->size(), QSize(447, 223));
    EXPECT_FALSE(dialog->isModal());
    EXPECT_EQ(dialog->checkBox()->text(), QStringLiteral("Don't Show this again."));
    EXPECT_EQ(dialog->okButton()->text(), QStringLiteral("Ok"));
    const QString text = dialog->textEdit()->toPlainText();
    for (const char* line :
         {"Use Lasso selection to select objects by drawing a lasso, You have two types:",
          "1. Full Lasso selection: all primitives must be completely inside the Lasso to be selected.",
          "2. Part Lasso selection: Some primitives must intersect the Lasso to be selected.",
          "You can use Full selection by drawing the lasso points at the right side of the first point. This will "
          "produce a Red Lasso.",
          "You can use Part selection by drawing the lasso points at the left side of the first point. This will "
          "produce a Green Lasso."})
        EXPECT_TRUE(text.contains(QLatin1String(line))) << line;
    EXPECT_TRUE(dialog->textEdit()->isReadOnly());

    viewer->examinerViewer()->companion()->lassoAction()->trigger();
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(stored("lassoType").toInt(), 1);
    saveScreenshot(dialog, QStringLiteral("viewer_lasso_hint"));
    dialog->okButton()->click(); // not ticked: shows again next time
    EXPECT_FALSE(dialog->isVisible());
    examiner()->lasso();
    EXPECT_TRUE(dialog->isVisible());
    dialog->checkBox()->setChecked(true);
    dialog->okButton()->click();
    EXPECT_FALSE(stored("showLassoDialog").toBool());
    examiner()->lasso();
    EXPECT_FALSE(dialog->isVisible());
    // A later run reads the answer.
    clv::LassoDialog again;
    EXPECT_TRUE(again.checkBox()->isChecked());
    // Removes the stored answer, so it does not keep the hint away in later tests.
    store()->remove(clf::Settings::key("showLassoDialog"));
}

TEST_F(SelectionTest, EscapeEndsALassoWithoutAMenuAndClearsTheSelection)
{
    click(at(0.5, 0.5));
    EXPECT_EQ(selected(), "a");
    examiner()->lasso();
    // The hint opens with the lasso and is put away before the clicks on the view.
    if (examiner()->lassoDialog())
        examiner()->lassoDialog()->hide();
    mouse(QEvent::MouseButtonPress, at(-0.2, -0.2), Qt::LeftButton, Qt::LeftButton);
    mouse(QEvent::MouseButtonRelease, at(-0.2, -0.2), Qt::LeftButton, Qt::NoButton);
    EXPECT_TRUE(examiner()->isGestureInProgress()) << "a lasso goes on across clicks";
    key(Qt::Key_Escape);
    EXPECT_FALSE(examiner()->isGestureInProgress());
    EXPECT_FALSE(examiner()->companion()->contextMenu()->isVisible());
    EXPECT_TRUE(selection()->isEmpty());
}

TEST_F(SelectionTest, TheModelsSelectionReachesTheView)
{
    clv::BaseSelection* node = examiner()->selectionNode();
    // The return values differ: select gives 0 on success, while deselect below gives true.
    ASSERT_EQ(a->select(), 0); // as an explorer selects
    a->selectInViewer();
    EXPECT_EQ(node->getNumSelected(), 1);
    EXPECT_EQ(selected(), "a");
    // Selecting through the viewer adds to what is there and does not replace it, so the count
    // goes from 1 to 2.
    viewer->select(b);
    EXPECT_EQ(node->getNumSelected(), 2);
    viewer->deselect(b);
    EXPECT_EQ(node->getNumSelected(), 1);
    ASSERT_TRUE(a->deselect());
    a->deselectInViewer();
    EXPECT_EQ(node->getNumSelected(), 0);
    EXPECT_EQ(selected(), "");
}

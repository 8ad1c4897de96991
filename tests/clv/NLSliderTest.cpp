// The deformation slider: its value grows with a power of its position and
// shows as a percentage in its tool tip; clicks beside the handle do nothing.
#include "GuiFixture.h"

#include "clv/viewer/NLSlider.h"

#include <QHelpEvent>
#include <QTest>
#include <QToolTip>

// The slider is reused for all rows, with the power set before the position. Position 7 with power
// 2 gives 7 * 7 = 49, and position 4 with power 3 gives 64.
TEST(NLSlider, ValueIsThePositionRaisedToThePower)
{
    clv::NLSlider slider(Qt::Horizontal, nullptr);
    slider.setRange(0, 10);
    // Both ends of the range count as steps, so 0 to 10 makes 11.
    EXPECT_EQ(slider.stepCount(), 11);
    EXPECT_EQ(slider.power(), 2);
    const struct {
        int power;
        int position;
        int value;
    } cases[] = {{2, 0, 0}, {2, 7, 49}, {2, 10, 100}, {3, 4, 64}, {3, 0, 0}, {1, 9, 9}};
    for (const auto& row : cases) {
        slider.setPower(row.power);
        slider.setValue(row.position);
        EXPECT_EQ(slider.nonLinearValue(), row.value) << row.power << ' ' << row.position;
    }
}

TEST(NLSlider, ToolTipShowsLabelAndPercentage)
{
    clv::NLSlider slider(Qt::Horizontal, nullptr);
    slider.setRange(0, 10);
    slider.resize(120, 30);
    slider.setValue(7);
    // With power 2 the largest value is 10 * 10 = 100, so the 49 reached at position 7 is also 49
    // percent.
    EXPECT_EQ(slider.toolTipText(), " 49%") << "an empty label leaves the blank";
    slider.setLabel(QStringLiteral("Magnify displacements"));
    EXPECT_EQ(slider.label(), "Magnify displacements");
    slider.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&slider));
    // The help event is built and sent by hand, so the test need not wait for the hover delay.
    QHelpEvent event(QEvent::ToolTip, QPoint(5, 5), slider.mapToGlobal(QPoint(5, 5)));
    EXPECT_TRUE(QApplication::sendEvent(&slider, &event)) << "the tool tip is the slider's own";
    EXPECT_EQ(QToolTip::text(), "Magnify displacements 49%");
    QToolTip::hideText();
}

TEST(NLSlider, AClickBesideTheHandleDoesNotMoveIt)
{
    clv::NLSlider slider(Qt::Horizontal, nullptr);
    slider.setRange(0, 10);
    slider.resize(200, 30);
    slider.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&slider));
    // Qt moves a slider by its page step when the groove is clicked, so a step of 0 leaves the
    // value where it is.
    EXPECT_EQ(slider.pageStep(), 0);
    // At value 0 the handle is at the left end, so x = 180 of 200 lies on the groove.
    QTest::mouseClick(&slider, Qt::LeftButton, Qt::NoModifier, QPoint(180, 15));
    // The wait gives a delayed or repeated slider action time to show up before the value is
    // checked.
    QTest::qWait(50);
    EXPECT_EQ(slider.value(), 0);
}

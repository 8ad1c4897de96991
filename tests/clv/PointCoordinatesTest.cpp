// The Point Coordinates dialog: its form, two decimals shown and stored,
// lengths typed in the current unit, and Cancel leaving the point alone.
#include "clv/GuiFixture.h"

#include "clv/dialogs/NewPointCoordinats.h"
#include "geometry/Point.h"
#include "kernel/Settings.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// The number of decimals and the unit system are not tied to one dialog, so they are set up and
// put back here and not in the tests.
class PointCoordinatesTest : public GuiTest {
protected:
    void SetUp() override
    {
        GuiTest::SetUp();
        startApplication();
        Ui::NewPointCoordinats::setDecimals(2);
    }

    void TearDown() override
    {
        // Done here so that metric units return even when a test stops in the middle of an
        // imperial row.
        clf::Settings::instance()->setIsImperialUnits(false);
        GuiTest::TearDown();
    }

    // A missing label gives an empty string, so the comparison fails with a message instead of a
    // null pointer being used.
    static QString labelText(const QDialog& dialog, const char* name)
    {
        const auto* label = dialog.findChild<QLabel*>(QLatin1String(name));
        return label ? label->text() : QString();
    }
};

TEST_F(PointCoordinatesTest, FormAsTheUserSeesIt)
{
    Ui::NewPointCoordinats dialog;
    EXPECT_EQ(dialog.objectName(), QStringLiteral("NewPointCoordinatsClass"));
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Point Coordinates"));
    EXPECT_EQ(dialog.size(), QSize(259, 123));
    EXPECT_EQ(dialog.findChild<QGroupBox*>(QStringLiteral("groupBox"))->title(),
              QStringLiteral("Enter new point coordinates"));
    EXPECT_EQ(labelText(dialog, "label"), QStringLiteral("X (m)"));
    EXPECT_EQ(labelText(dialog, "label_2"), QStringLiteral("Y (m)"));
    // Z carries no unit and its field is disabled: only X and Y can be edited.
    EXPECT_EQ(labelText(dialog, "label_3"), QStringLiteral("Z"));
    EXPECT_FALSE(dialog.cordZ()->isEnabled());
    EXPECT_TRUE(dialog.cordX()->isEnabled());
    geometry::Point point(1.234567, -2.0, 0.0);
    dialog.setPoint(&point);
    dialog.show();
    saveScreenshot(&dialog, QStringLiteral("point-coordinates"));
}

TEST_F(PointCoordinatesTest, ValuesAreShownAndStoredToTwoDecimals)
{
    struct Row {
        bool imperial;
        double x;
        QString shownX;
        QString typedX, typedY;
        double storedX, storedY;
        bool ok;
    };
    // Halves round away from zero, so 1.235 is stored as 1.24 and -0.005 as -0.01. Text that is no
    // number, or none at all, is stored as 0. Whole numbers are shown without trailing zeros, and
    // the row with ok false is closed with Cancel and keeps its old values.
    const Row rows[] = {
        {false, 1.234567, "1.23", "1.235", "-0.005", 1.24, -0.01, true},
        {false, 0.0, "0", "abc", "", 0.0, 0.0, true},
        {false, 3.0, "3", "7", "8", 3.0, 0.5, false},
        // A user in feet types feet; the model keeps metres.
        {true, 0.3048, "1", "10", "2.5", 3.048, 0.762, true},
    };
    for (const Row& row : rows) {
        // The units are set before the dialog is built, because its labels are checked straight
        // after construction.
        clf::Settings::instance()->setIsImperialUnits(row.imperial);
        Ui::NewPointCoordinats dialog;
        if (row.imperial) {
            EXPECT_EQ(labelText(dialog, "label"), QStringLiteral("X (ft)"));
        }
        // Y starts at 0.5 in each row, which is the value the cancelled row must still have.
        geometry::Point point(row.x, 0.5, 0.0);
        dialog.setPoint(&point);
        EXPECT_EQ(dialog.cordX()->text(), row.shownX);
        dialog.cordX()->setText(row.typedX);
        dialog.cordY()->setText(row.typedY);
        (row.ok ? dialog.okButton() : dialog.cancelButton())->click();
        EXPECT_EQ(dialog.accepted(), row.ok) << row.typedX.toStdString();
        // The rounding applies to the typed number, not to the metres: 10 ft gives 3.048 and 2.5
        // ft gives 0.762, both with three decimals. The tolerance only absorbs floating-point
        // error.
        EXPECT_NEAR(point.x(), row.storedX, 1e-9) << row.typedX.toStdString();
        EXPECT_NEAR(point.y(), row.storedY, 1e-9) << row.typedY.toStdString();
    }
}

} // namespace

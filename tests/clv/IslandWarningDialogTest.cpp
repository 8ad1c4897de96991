// The warning after a DXF import that found isolated islands.
#include "GuiFixture.h"

#include "clv/dialogs/IslandWarningDialog.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

// Looks at the dialog as constructed first, then runs it and closes it through its own button.
TEST(IslandWarningDialog, ShowsItsPictureAndTextAndOkClosesIt)
{
    clv::IslandWarningDialog dialog;
    const clv::IslandWarningDialog::Ui& ui = dialog.form();
    EXPECT_EQ(dialog.objectName(), "IslandWarningDialog");
    EXPECT_FALSE(dialog.windowFlags() & Qt::WindowContextHelpButtonHint);
    EXPECT_FALSE(ui.image->pixmap(Qt::ReturnByValue).isNull()) << "the picture is a resource of the program";
    EXPECT_EQ(ui.explanationLabel->text(), "Detected isolated islands in the DXF. Please fix the file by ensuring that these "
                                  "have sufficient connecting lines (as shown above).");
    EXPECT_TRUE(ui.explanationLabel->wordWrap());
    EXPECT_TRUE(ui.pushButton->isDefault());

    bool shown = false;
    // Must be set up before exec(), which does not return until the dialog closes. The callback
    // runs while exec() is waiting, and its click is what ends the wait; without it the test would
    // hang.
    WhenShown<clv::IslandWarningDialog> ok([&](clv::IslandWarningDialog* up) {
        shown = up == &dialog;
        const QImage picture = saveScreenshot(&dialog, QStringLiteral("clv_island_warning"));
        // A blank dialog has few colours, so more than three show that the picture reached the
        // screen.
        EXPECT_GT(colourCount(picture), 3) << "the picture is drawn";
        QTest::mouseClick(ui.pushButton, Qt::LeftButton);
    });
    dialog.exec();
    EXPECT_TRUE(shown);
    EXPECT_FALSE(dialog.isVisible());
}

// The loads database over a project that holds no load definitions (the
// framework's plain project): empty groups, a new row, and OK or the title
// bar's close changing nothing and leaving no window behind.
#include "GuiFixture.h"

#include "lo/gui/Form.h"
#include "lo/gui/LoadsExplorerDialog.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QTreeWidget>

TEST_F(GuiTest, LoadsDatabaseWithoutDefinitionsOpensEmptyAndClosesCleanly)
{
    startApplication();
    start(new lo::Form);
    ASSERT_NE(application->currentProject(), nullptr);

    lo::LoadsExplorerDialog added(3);
    added.show();
    EXPECT_EQ(added.group(3)->text(0), "Pressure Loads (1)");
    EXPECT_EQ(added.group(2)->text(0), "Line Loads (0)");
    EXPECT_EQ(added.group(1)->text(0), "Point Loads (0)");
    added.buttonBox()->button(QDialogButtonBox::Ok)->click();
    EXPECT_EQ(added.result(), QDialog::Accepted);
    EXPECT_FALSE(added.isVisible());

    lo::LoadsExplorerDialog closed(0);
    closed.show();
    closed.close();
    EXPECT_FALSE(closed.isVisible());
    EXPECT_EQ(closed.result(), QDialog::Rejected);
    // A kind that names no group opens like kind 0.
    lo::LoadsExplorerDialog unknown(7);
    EXPECT_EQ(unknown.tree()->topLevelItemCount(), 3);
    EXPECT_TRUE(unknown.group(1)->isExpanded());
}

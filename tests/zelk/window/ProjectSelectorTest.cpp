// "New Project" of the product window: its three ways to start, the row
// chosen at every showing, OK and a double-click, Cancel and Escape with
// and without unsaved work. Screenshots go to build/screenshots/.
#include "ProductWindowFixture.h"

#include "kernel/Project.h"
#include "zelk/gui/Form.h"
#include "zelk/gui/ProjectSelectorDialog.h"

#include <QCheckBox>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

namespace {

class ProjectSelector : public ProductWindowFixture {
protected:
    void TearDown() override
    {
        if (zelk::ProjectSelectorDialog* dialog = form ? form->projectSelectorDialog() : nullptr)
            dialog->hide();
    }

    zelk::ProjectSelectorDialog* show()
    {
        form->viewProjectSelectorDialog();
        QApplication::processEvents();
        return form->projectSelectorDialog();
    }
    QListWidget* list() const { return form->projectSelectorDialog()->form().listWidget; }
};

TEST_F(ProjectSelector, ListsItsThreeStartsWithRowZeroChosenAtEveryShowing)
{
    zelk::ProjectSelectorDialog* dialog = show();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_TRUE(dialog->isModal());
    EXPECT_EQ(dialog->windowTitle(), "New Project");
    QStringList rows;
    for (int row = 0; row < list()->count(); ++row) {
        rows << list()->item(row)->text();
        EXPECT_FALSE(list()->item(row)->icon().isNull()) << rows.last().toStdString();
    }
    EXPECT_EQ(rows, QStringList({"Empty", "Rectangular Slab", "Rectangular Slab With Hole"}));
    EXPECT_EQ(list()->currentRow(), 0);
    EXPECT_FALSE(dialog->form().usePreviousValuesCheckBox->isVisible());
    saveScreenshot(dialog, QStringLiteral("zelk_project_selector"));

    // Shown again after another row was chosen: one dialog, row 0 again.
    list()->setCurrentRow(2);
    dialog->hide();
    EXPECT_EQ(show(), dialog);
    EXPECT_EQ(list()->currentRow(), 0);
    EXPECT_EQ(list()->count(), 3);
    EXPECT_FALSE(dialog->form().usePreviousValuesCheckBox->isVisible());
}

} // namespace

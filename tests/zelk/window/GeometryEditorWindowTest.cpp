// The Geometry Editor dock of the product window shows the points of what is
// selected in the project open now, or nothing: after a deselect, after
// File › Close and in a new empty project the last selection's corners are
// gone. Screenshots go to build/screenshots/.
#include "ProductWindowFixture.h"

#include "clv/dialogs/GeometryEditor.h"
#include "clv/dialogs/GeometryEditorTableModel.h"
#include "eng/Zone.h"
#include "kernel/Project.h"
#include "kernel/Selection.h"
#include "shape/Part.h"
#include "zelk/gui/ProjectSelectorDialog.h"

#include <QAction>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

namespace geometry_editor_window {

class GeometryEditorWindow : public ProductWindowFixture {
protected:
    void SetUp() override
    {
        ProductWindowFixture::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_TRUE(openSample());
        editor = form->geometryEditor();
        ASSERT_NE(editor, nullptr);
        editor->show();
    }
    void TearDown() override
    {
        if (!viewer)
            return;
        clf::Selection::instance()->clear();
        if (zelk::ProjectSelectorDialog* dialog = form->projectSelectorDialog())
            dialog->hide();
        if (QWidget* wizard = form->shownWizard())
            wizard->hide();
        openSample();
    }

    // The sample's slab selected, as a click on it selects it.
    void selectSlab()
    {
        eng::Zone* slab = nullptr;
        for (clf::Part* part : *application->currentProject()->parts())
            if (auto* zone = dynamic_cast<eng::Zone*>(part); zone && zone->isSolid())
                slab = zone;
        ASSERT_NE(slab, nullptr);
        slab->select();
        clf::Selection::instance()->update();
        QApplication::processEvents();
        ASSERT_EQ(editor->rows().size(), 4) << "the slab's four corners";
        ASSERT_EQ(editor->tableModel()->rowCount(), 4);
    }

    // What the dock shows once the window has updated its views.
    void expectEmpty(const char* when)
    {
        form->updateMainExplorers();
        form->update();
        QApplication::processEvents();
        EXPECT_TRUE(editor->rows().isEmpty()) << when;
        EXPECT_EQ(editor->tableModel()->rowCount(), 0) << when;
        EXPECT_FALSE(editor->applyButton()->isEnabled()) << when;
    }

    clv::GeometryEditor* editor = nullptr;
};

TEST_F(GeometryEditorWindow, ShowsNothingOnceTheSelectionOrItsProjectIsGone)
{
    selectSlab();
    saveScreenshot(form->window(), QStringLiteral("zelk_geometry_editor_slab"));
    clf::Selection::instance()->clear();
    expectEmpty("after a deselect");

    selectSlab();
    {
        ModalAnswer noSave(QStringLiteral("No"));
        form->closeAction->trigger();
    }
    expectEmpty("after File, Close");

    ASSERT_TRUE(openSample());
    selectSlab();
    {
        ModalAnswer noSave(QStringLiteral("No"));
        form->newAction->trigger();
    }
    QApplication::processEvents();
    zelk::ProjectSelectorDialog* dialog = form->projectSelectorDialog();
    ASSERT_NE(dialog, nullptr);
    dialog->form().listWidget->setCurrentRow(zelk::ProjectSelectorDialog::EmptyRow);
    form->projectSelectorDialogOk();
    ASSERT_NE(application->currentProject(), nullptr);
    EXPECT_EQ(application->currentProject()->parts()->count(), 0) << "an empty project";
    expectEmpty("in a new empty project");
    saveScreenshot(form->window(), QStringLiteral("zelk_geometry_editor_new_project"));
}

} // namespace geometry_editor_window

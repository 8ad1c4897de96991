// Adding loads in the product's window: the solid picker ("Add New Load"
// tool tip) started from Loads, Add Pressure Load and from the pressure
// dialog's "Change...", the add-pressure dialog, and the point-load dialog
// opened by a click in the view. The slabs are the sample's (one solid
// under "Unit pressure") and the sample rebuilt with a hole (two solids).
// Screenshots go to build/screenshots/.
#include "ProductWindowFixture.h"
#include "WindowSteps.h"

#include "clv/viewer/BaseDesignViewer.h"
#include "clv/viewer/BaseViewer.h"
#include "clv/window/QForm.h"
#include "clv/properties/SelectLineEdit.h"
#include "clv/viewer/Viewer.h"
#include "eng/LoadInfo.h"
#include "eng/PointLoad.h"
#include "eng/PointLoadInfo.h"
#include "shape/Point.h"
#include "eng/PressureLoad.h"
#include "eng/Zone.h"
#include "kernel/ActionsStack.h"
#include "kernel/Project.h"
#include "kernel/Selection.h"
#include "kernel/Settings.h"
#include "kernelObj/Container.h"
#include "kernelObj/KernelHooks.h"
#include "shape/Part.h"
#include "kernelObj/UnitTable.h"
#include "lo/gui/AddLoadDialog.h"
#include "lo/gui/AddPressureDialog.h"
#include "lo/gui/AddPressureToolTipDialog.h"
#include "ult/LoadCase.h"
#include "ult/Project.h"
#include "zelk/RectangularSlabGeometry.h"
#include "zelk/gui/Form.h"


#include <QAction>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QTest>


namespace {

class AddLoads : public ProductWindowFixture {
protected:
    void SetUp() override
    {
        ProductWindowFixture::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form->window()));
        tip = lo::AddPressureToolTipDialog::instance();
        stack = clf::ActionsStack::instance();
    }
    void TearDown() override
    {
        if (!viewer)
            return;
        // A failed check must not leave a picking running for the next test.
        tip->setActive(false);
        if (form->addPressureDialog)
            form->addPressureDialog->hide();
        clf::Selection::instance()->clear();
        // The tests after these find the sample as the program opened it.
        openSample();
    }

    // The sample, or the sample rebuilt as a 5 m square with a 3 × 1.5 hole
    // (two solids: a strip below the hole and the rest), saved and opened.
    void openSlab(bool withHole)
    {
        if (application->currentProject() && application->currentProject()->isLocked())
            form->unlock();
        ASSERT_TRUE(openSample());
        if (withHole) {
            zelk::clearProjectZones();
            zelk::RectangularSlabGeometry slab;
            slab.setDefaults();
            slab.setLength(5.0);
            slab.setWidth(5.0);
            slab.setHasHole(1);
            ASSERT_TRUE(slab.build());
            const QString path = QFileInfo(zelkwindow::sampleCopy).absolutePath() + QStringLiteral("/holed.zelk");
            bool compress = false;
            ASSERT_TRUE(application->currentProject()->save(path, compress));
            ModalAnswer noSave(QStringLiteral("No"));
            ASSERT_TRUE(form->openProject(path));
        }
        project = dynamic_cast<ult::Project*>(application->currentProject());
        ASSERT_NE(project, nullptr);
        viewer->zoomAll();
        QTest::qWait(300);
        clf::Selection::instance()->clear();
    }

    std::vector<eng::Zone*> zones(bool (eng::Zone::*kind)() const) const
    {
        std::vector<eng::Zone*> found;
        for (int i = 0; i < project->parts()->count(); ++i)
            if (auto* zone = dynamic_cast<eng::Zone*>(project->parts()->at(i)); zone && (zone->*kind)())
                found.push_back(zone);
        return found;
    }
    eng::LoadInfo* definition(int kind, const QString& name) const
    {
        for (eng::LoadInfo* candidate : *project->loadInfos())
            if (candidate->shape() == kind && candidate->name().toQString() == name)
                return candidate;
        return nullptr;
    }
    QList<eng::Load*> loads() const
    {
        QList<eng::Load*> all;
        for (eng::Load* load : *project->currentLoadCase()->loads())
            all << load;
        return all;
    }
    QString status() const { return form->window()->statusBar()->currentMessage(); }
    QString tipText() const { return tip->form().plainTextEdit_selectedSolids->toPlainText(); }

    QWidget* area() const { return viewer->examinerViewer()->getGLWidget(); }
    QPoint pixelOf(double x, double y) const { return planPixel(clv::BaseDesignViewer::instance(), x, y); }
    // A click in the view at the plan point, as the user makes it.
    void clickAt(double x, double y, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        const QPoint at = pixelOf(x, y);
        QTest::mouseMove(area(), at);
        QTest::mouseClick(area(), Qt::LeftButton, modifiers, at);
        QTest::qWait(100);
    }

    // What the picking changes while it runs, and must give back.
    struct WindowState {
        bool overrideCursor = false;
        size_t filters = 0;
        bool mouseSelection = true;
        bool operator==(const WindowState& other) const
        {
            return overrideCursor == other.overrideCursor && filters == other.filters
                && mouseSelection == other.mouseSelection;
        }
    };
    static WindowState windowState()
    {
        return {QApplication::overrideCursor() != nullptr, clf::Selection::instance()->filters().size(),
                clv::BaseDesignViewer::instance()->mouseSelectionEnabled()};
    }

    lo::AddPressureToolTipDialog* tip = nullptr;
    clf::ActionsStack* stack = nullptr;
    ult::Project* project = nullptr;
};

} // namespace

TEST_F(AddLoads, ThePickerGuidesTheChoiceOfSolidsAndTheDialogAddsOnePressureLoadEach)
{
    openSlab(true);
    const std::vector<eng::Zone*> solids = zones(&eng::Zone::isSolid);
    ASSERT_EQ(solids.size(), 2u);
    const std::vector<eng::Zone*> edges = zones(&eng::Zone::isBoundary);
    ASSERT_FALSE(edges.empty());
    const WindowState before = windowState();
    const int loadCount = loads().size();

    // Enter and Escape while nothing is picked do nothing.
    form->callEnter();
    form->callEsc();
    EXPECT_FALSE(tip->isVisible());
    EXPECT_FALSE(form->addPressureDialog->isVisible());
    EXPECT_EQ(windowState(), before);

    form->addPressureLoadAct->trigger();
    ASSERT_TRUE(tip->isVisible());
    EXPECT_TRUE(form->showLoadsAct->isChecked());
    EXPECT_EQ(tip->windowTitle(), "Add New Load");
    EXPECT_EQ(tip->objectName(), "AddLoadToolTip");
    EXPECT_TRUE(tip->form().label->text().contains("Select solids (hold CRTL for multi-select)."));
    EXPECT_EQ(status(), "Select solid(s) then press 'Enter' when finished.");
    ASSERT_NE(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::PointingHandCursor);
    EXPECT_FALSE(clv::BaseDesignViewer::instance()->mouseSelectionEnabled());
    ASSERT_EQ(clf::Selection::instance()->filters().size(), 1u);
    EXPECT_EQ(clf::Selection::instance()->filters().front().type.displayName(), "Solid");
    EXPECT_TRUE(viewer->clickAction()->isChecked());
    // It stands inside the window's top right.
    EXPECT_TRUE(form->window()->frameGeometry().contains(tip->geometry().center()));

    // A click on the slab above the hole picks that solid (the window may
    // still be settling: a few tries).
    for (int attempt = 0; attempt < 8 && clf::Selection::instance()->isEmpty(); ++attempt) {
        QTest::qWait(200);
        clickAt(2.5, 3.5);
    }
    ASSERT_EQ(clf::Selection::instance()->count(), 1);
    auto* picked = dynamic_cast<eng::Zone*>(clf::Selection::instance()->selected().front());
    ASSERT_NE(picked, nullptr);
    EXPECT_TRUE(picked->isSolid());
    EXPECT_EQ(tipText(), picked->shortLabel());
    saveScreenshot(form->window(), QStringLiteral("zelk_picker_one_solid"));

    // An edge or a corner chosen meanwhile leaves the selection at once.
    for (eng::Zone* other : {edges.front(), zones(&eng::Zone::isVertex).front()}) {
        other->select();
        clf::Selection::instance()->update();
        EXPECT_EQ(clf::Selection::instance()->selected(), QList<clf::Object*>({picked})) << other->shortLabel().toStdString();
        EXPECT_EQ(tipText(), picked->shortLabel());
    }

    // "Select All" takes both, in part order.
    QTest::mouseClick(tip->form().pushButtonAll, Qt::LeftButton);
    const QString both = solids[0]->shortLabel() + ", " + solids[1]->shortLabel();
    EXPECT_EQ(tipText(), both);
    saveScreenshot(tip, QStringLiteral("zelk_picker_all_solids"));

    // Enter (the window's key filter reaches callEnter) ends the picking and
    // shows the dialog with the solids.
    form->callEnter();
    EXPECT_FALSE(tip->isVisible());
    EXPECT_EQ(windowState(), before);
    EXPECT_EQ(status(), "");
    lo::AddPressureDialog* dialog = form->addPressureDialog;
    ASSERT_TRUE(dialog->isVisible());
    EXPECT_TRUE(dialog->isModal());
    EXPECT_EQ(dialog->form().positionStr->text(), both);
    EXPECT_TRUE(dialog->form().radioButtonExisting->isChecked());
    EXPECT_EQ(dialog->form().comboBoxExisting->count(), 1) << "pressure definitions only";
    EXPECT_EQ(dialog->form().comboBoxExisting->currentText(), "Unit pressure");
    EXPECT_FALSE(dialog->form().positionX1->isVisible());
    saveScreenshot(dialog, QStringLiteral("zelk_add_pressure_dialog"));

    // "Change..." hides it and picks again; Escape brings it back as it was.
    QTest::mouseClick(dialog->form().pushButtonSelect, Qt::LeftButton);
    EXPECT_FALSE(dialog->isVisible());
    ASSERT_TRUE(tip->isVisible());
    clf::Selection::instance()->clear();
    clickAt(2.5, 3.5);
    EXPECT_EQ(tipText(), picked->shortLabel());
    form->callEsc();
    EXPECT_FALSE(tip->isVisible());
    EXPECT_EQ(windowState(), before);
    ASSERT_TRUE(dialog->isVisible());
    EXPECT_EQ(dialog->form().positionStr->text(), both);

    // OK on "Unit pressure": two loads in one undo step.
    const int steps = stack->count();
    dialog->form().buttonBox->button(QDialogButtonBox::Ok)->click();
    EXPECT_FALSE(dialog->isVisible());
    const QList<eng::Load*> all = loads();
    ASSERT_EQ(all.size(), loadCount + 2);
    for (int i = 0; i < 2; ++i) {
        auto* load = dynamic_cast<eng::PressureLoad*>(all[loadCount + i]);
        ASSERT_NE(load, nullptr);
        EXPECT_EQ(load->info(), definition(3, "Unit pressure"));
        EXPECT_EQ(load->affectedZone(), solids[size_t(i)]);
        EXPECT_EQ(load->direction(), 1);
        EXPECT_TRUE(load->adequacy());
    }
    ASSERT_EQ(stack->count(), steps + 1);
    EXPECT_EQ(stack->undoTip(stack->position() - 1).toQString(), "Add Pressure Load");
}

TEST_F(AddLoads, EscapeAfterTheMenuOnlyEndsThePickingAndAnEmptyPickIsRefused)
{
    openSlab(false);
    const WindowState before = windowState();
    const int loadCount = loads().size();
    lo::AddPressureDialog* dialog = form->addPressureDialog;

    form->addPressureLoadAct->trigger();
    ASSERT_TRUE(tip->isVisible());
    form->callEsc();
    EXPECT_FALSE(tip->isVisible());
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(windowState(), before);

    // The menu command again while the picking runs ends it, telling no one.
    form->addPressureLoadAct->trigger();
    form->addPressureLoadAct->trigger();
    EXPECT_FALSE(tip->isVisible());
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(windowState(), before);

    // Closing the tool tip (its title bar, Alt+F4) cancels as Escape does.
    form->addPressureLoadAct->trigger();
    ASSERT_TRUE(tip->isVisible());
    tip->close();
    EXPECT_FALSE(tip->isVisible());
    EXPECT_EQ(windowState(), before);

    // OK with nothing picked: the dialog with no solids refuses OK.
    form->addPressureLoadAct->trigger();
    QTest::mouseClick(tip->form().pushButtonOk, Qt::LeftButton);
    EXPECT_EQ(windowState(), before);
    ASSERT_TRUE(dialog->isVisible());
    EXPECT_EQ(dialog->form().positionStr->text(), "");
    {
        MessageBoxes boxes({QStringLiteral("OK")}, QStringLiteral("zelk_add_pressure_no_solid"));
        dialog->form().buttonBox->button(QDialogButtonBox::Ok)->click();
        ASSERT_EQ(boxes.texts, QStringList({"Please apply pressure to at least one solid."}));
    }
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(loads().size(), loadCount);

    // A new definition, with a magnitude typed and the other choices.
    dialog->form().radioButtonNew->setChecked(true);
    EXPECT_EQ(dialog->form().lineEditName->text(), "Pressure Load");
    QTest::mouseClick(dialog->form().pushButtonSelect, Qt::LeftButton);
    clickAt(2.5, 2.5);
    form->callEnter();
    ASSERT_TRUE(dialog->isVisible());
    dialog->form().radioButtonNew->setChecked(true);
    dialog->form().lineEditMag->setText("2.5");
    dialog->form().comboBoxLoadType->setCurrentIndex(0);
    dialog->form().comboBoxActionType->setCurrentIndex(0);
    dialog->form().comboBoxAdequacy->setCurrentIndex(1);
    dialog->form().buttonBox->button(QDialogButtonBox::Ok)->click();
    ASSERT_EQ(loads().size(), loadCount + 1);
    auto* load = dynamic_cast<eng::PressureLoad*>(loads().back());
    ASSERT_NE(load, nullptr);
    eng::LoadInfo* made = definition(3, "Pressure Load");
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(load->info(), made);
    EXPECT_DOUBLE_EQ(made->value(), 2.5);
    EXPECT_EQ(made->category(), 0);
    EXPECT_EQ(load->direction(), 2);
    EXPECT_FALSE(load->adequacy());
    // The window keeps its dialog, and the dialog the choices: the next
    // tests start from the first ones.
    dialog->form().comboBoxActionType->setCurrentIndex(1);
    dialog->form().comboBoxAdequacy->setCurrentIndex(0);
}

TEST_F(AddLoads, APointLoadIsPlacedByAClickAndItsDefinitionChosenOrMade)
{
    openSlab(false);
    const int loadCount = loads().size();
    ASSERT_NE(definition(1, "Unit point"), nullptr);

    // Add Point Load, a click at (2, 3): the dialog on the first point
    // definition, the clicked point in its fields.
    struct Seen {
        QString name, magnitude, existing, x, y, closing;
        bool nameEnabled = true, x2Shown = true, existingChecked = false;
    } seen;
    bool answered = false;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<lo::AddLoadDialog*>(QApplication::activeModalWidget());
        if (!dialog || answered)
            return;
        answered = true;
        const lo::AddLoadDialog::Ui& ui = dialog->form();
        seen = {ui.lineEditName->text(), ui.lineEditMag->text(), ui.comboBoxExisting->currentText(),
                ui.positionX1->text(), ui.positionY1->text(), ui.labelPosition3->text(),
                ui.lineEditName->isEnabled(), ui.positionX2->isVisible(), ui.radioButtonExisting->isChecked()};
        saveScreenshot(dialog, QStringLiteral("zelk_add_point_load_dialog"));
        // The user moves the load before OK.
        ui.positionX1->setText(QStringLiteral("1.5"));
        ui.buttonBox->button(QDialogButtonBox::Ok)->click();
    });
    poll.start(20);
    form->addPointLoadAct->trigger();
    ASSERT_TRUE(form->addPointLoadAct->isChecked());
    const int steps = stack->count();
    clickAt(2.0, 3.0);
    ASSERT_TRUE(waitUntil([&] { return answered; }, 3000));
    poll.stop();
    EXPECT_FALSE(form->addPointLoadAct->isChecked());
    EXPECT_TRUE(seen.existingChecked);
    EXPECT_EQ(seen.existing, "Unit point");
    EXPECT_EQ(seen.name, "Unit point");
    EXPECT_EQ(seen.magnitude, "1");
    EXPECT_FALSE(seen.nameEnabled);
    EXPECT_FALSE(seen.x2Shown);
    EXPECT_EQ(seen.closing, ")");
    EXPECT_NEAR(seen.x.toDouble(), 2.0, 0.1);
    EXPECT_NEAR(seen.y.toDouble(), 3.0, 0.1);
    EXPECT_EQ(seen.x.section('.', 1).size(), 6) << seen.x.toStdString();

    ASSERT_EQ(loads().size(), loadCount + 1);
    auto* load = dynamic_cast<eng::PointLoad*>(loads().back());
    ASSERT_NE(load, nullptr);
    EXPECT_EQ(load->info(), definition(1, "Unit point"));
    EXPECT_DOUBLE_EQ(load->point()->x(), 1.5);
    EXPECT_NEAR(load->point()->y(), 3.0, 0.1);
    EXPECT_EQ(load->direction(), 1);
    EXPECT_TRUE(load->adequacy());
    ASSERT_EQ(stack->count(), steps + 1);
    EXPECT_EQ(stack->undoTip(stack->position() - 1).toQString(), "Add Load");
}

TEST_F(AddLoads, NewDefinitionNamesAreFreeWithoutRegardToCase)
{
    openSlab(false);
    auto* taken = new eng::PointLoadInfo(QStringLiteral("Point Load"));
    project->loadInfos()->add(taken);
    project->loadInfos()->add(new eng::PointLoadInfo(QStringLiteral("Point Load.1")));

    lo::AddLoadDialog dialog(1, form->window());
    dialog.show();
    dialog.form().radioButtonNew->setChecked(true);
    EXPECT_EQ(dialog.form().lineEditName->text(), "Point Load.1.2");
    EXPECT_EQ(dialog.form().lineEditMag->text(), "1");
    EXPECT_EQ(dialog.form().comboBoxLoadType->currentText(), "Variable");
    EXPECT_TRUE(dialog.form().lineEditName->isEnabled());
    EXPECT_FALSE(dialog.form().comboBoxExisting->isEnabled());

    // A line definition may share a name; the line dialog lists only its own.
    lo::AddLoadDialog line(2, form->window());
    line.show();
    EXPECT_EQ(line.form().comboBoxExisting->count(), 1);
    EXPECT_EQ(line.form().comboBoxExisting->currentText(), "Unit line");
    EXPECT_TRUE(line.form().positionX2->isVisible());
    EXPECT_EQ(line.form().labelPosition3->text(), ") - (");
    EXPECT_EQ(line.freeName("Point Load"), "Point Load");

    // A name taken in other letters: the message, and a free name.
    {
        MessageBoxes boxes({QStringLiteral("OK")}, QStringLiteral("zelk_add_load_name_taken"));
        dialog.form().lineEditName->setText(QStringLiteral("point load"));
        emit dialog.form().lineEditName->editingFinished();
        EXPECT_EQ(boxes.texts, QStringList({"Cannot assign the same name to two or more loads of the same type!"}));
    }
    EXPECT_EQ(dialog.form().lineEditName->text(), "point load.1.2") << "\"Point Load.1\" is taken too";

    // Numbers: the magnitude takes at most three decimals and nothing past
    // the range; a coordinate six decimals.
    struct Typed {
        QLineEdit* field;
        const char* keys;
        const char* shown;
    };
    const Typed typed[] = {
        {dialog.form().lineEditMag, "1.23456", "1.234"},
        {dialog.form().lineEditMag, "12345678901", "1234567890"},
        {dialog.form().lineEditMag, "1e99", "199"},
        {dialog.form().lineEditMag, "abc", ""},
        {dialog.form().positionX1, "0.12345678", "0.123456"},
    };
    for (const Typed& row : typed) {
        row.field->clear();
        QTest::keyClicks(row.field, QString::fromLatin1(row.keys));
        EXPECT_EQ(row.field->text(), QString::fromLatin1(row.shown)) << row.keys;
    }
}

TEST_F(AddLoads, UsingAnExistingDefinitionThatIsGoneMakesNothing)
{
    openSlab(false);
    // No point definition at all.
    while (eng::LoadInfo* point = definition(1, "Unit point"))
        project->loadInfos()->remove(point);
    const int loadCount = loads().size();
    const int definitionCount = project->loadInfos()->count();

    lo::AddLoadDialog dialog(1, form->window());
    dialog.show();
    EXPECT_EQ(dialog.form().comboBoxExisting->count(), 0);
    EXPECT_TRUE(dialog.form().radioButtonExisting->isChecked());
    MessageBoxes boxes({QStringLiteral("OK")}, QStringLiteral("zelk_add_load_existing_missing"));
    dialog.form().buttonBox->button(QDialogButtonBox::Ok)->click();
    ASSERT_EQ(boxes.texts.size(), 1);
    EXPECT_TRUE(boxes.texts[0].startsWith("Existing load could not be read - new load was not created."));
    EXPECT_TRUE(boxes.texts[0].contains(clf::kernelHooks().supportAddress));
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(loads().size(), loadCount);
    EXPECT_EQ(project->loadInfos()->count(), definitionCount);
}

TEST_F(AddLoads, ImperialMagnitudesAreStoredInSi)
{
    openSlab(false);
    clf::Settings* settings = clf::Settings::instance();
    settings->setIsImperialUnits(true);
    const clf::UnitTable& units = clf::UnitTable::instance();
    // A point load's magnitude in the force unit, a line load's in force per length.
    struct Kind {
        int kind;
        int dimension;
    };
    for (const Kind& row : {Kind{1, 6}, Kind{2, 7}}) {
        lo::AddLoadDialog dialog(row.kind, form->window());
        dialog.show();
        dialog.form().radioButtonNew->setChecked(true);
        const QString name = dialog.form().lineEditName->text();
        dialog.form().lineEditMag->setText(QStringLiteral("3"));
        dialog.form().buttonBox->button(QDialogButtonBox::Ok)->click();
        eng::LoadInfo* made = definition(row.kind, name);
        ASSERT_NE(made, nullptr) << row.kind;
        EXPECT_NE(units.toBase(3.0, row.dimension), 3.0);
        EXPECT_NEAR(made->value(), units.toBase(3.0, row.dimension), 1e-12) << row.kind;
    }
    settings->setIsImperialUnits(false);
}

TEST_F(AddLoads, ALockedProjectKeptLockedGetsNoLoad)
{
    openSlab(false);
    const int loadCount = loads().size();
    const int steps = stack->count();
    project->setLocked(true);
    lo::AddPressureDialog* dialog = form->addPressureDialog;
    // The picking itself only selects: it may run over a locked project.
    dialog->selectSolids();
    ASSERT_TRUE(tip->isVisible());
    QTest::mouseClick(tip->form().pushButtonAll, Qt::LeftButton);
    QTest::mouseClick(tip->form().pushButtonOk, Qt::LeftButton);
    ASSERT_TRUE(dialog->isVisible());
    ASSERT_FALSE(dialog->form().positionStr->text().isEmpty());
    {
        ModalAnswer keepLocked(QStringLiteral("No"), QStringLiteral("zelk_add_pressure_locked"));
        clf::Project::askBeforeUnlock = true;
        dialog->form().buttonBox->button(QDialogButtonBox::Ok)->click();
        EXPECT_TRUE(keepLocked.answered);
    }
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_TRUE(project->isLocked());
    EXPECT_EQ(loads().size(), loadCount);
    EXPECT_EQ(stack->count(), steps);
    project->setLocked(false);
}

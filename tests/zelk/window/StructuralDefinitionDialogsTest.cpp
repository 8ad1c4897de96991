// New structural definitions from the window: the property pages of each
// type, the form of "Create New Structural Definition", the dialog itself
// from the dock's New (what it creates, the undo step, refused names,
// cancelling) and the wizard's structural-definitions page. Screenshots
// go to build/screenshots/.
#include "zelk/explorer/ExplorerFixture.h"
#include "zelk/window/ScriptedColour.h"

#include "clv/properties/Editor.h"
#include "clv/properties/NumericEditor.h"
#include "clv/explorer/ObjectsThumbnailsViewer.h"
#include "clv/explorer/ObjectsModel.h"
#include "kernel/Project.h"
#include "kernel/Settings.h"
#include "clfbase/Color.h"
#include "obj/GridValues.h"
#include "zelk/MaterialHooks.h"
#include "zelk/MaterialMasonry.h"
#include "zelk/MaterialOpening.h"
#include "zelk/MaterialSquareVoverCriterion.h"
#include "zelk/MaterialVonMises.h"
#include "zelk/PhysicalDefinition.h"
#include "zelk/RectangularSlabGeometry.h"
#include "zelk/gui/CreateNewMaterialDialog.h"
#include "zelk/gui/MaterialDialogBase.h"
#include "zelk/gui/MaterialExplorer.h"
#include "zelk/gui/MaterialsStackWidget.h"
#include "zelk/gui/WizardMaterialsTab.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTest>

#include <functional>

namespace {

using Pages = zelk::MaterialsStackWidget;

// Runs the step on the next "Create New Structural Definition" dialog shown
// modally, once.
class OnCreationDialog : public QObject {
public:
    // Create it before the call that opens the dialog, since that call returns after the dialog
    // has closed: the timer ticks inside the dialog's event loop. The step is copied into the
    // lambda because the parameter is gone once the constructor ends.
    explicit OnCreationDialog(std::function<void(zelk::CreateNewMaterialDialog*)> step)
    {
        connect(&timer_, &QTimer::timeout, this, [this, step] {
            auto* dialog = qobject_cast<zelk::CreateNewMaterialDialog*>(QApplication::activeModalWidget());
            if (!dialog || done)
                return;
            // Set before the step runs, because the step may process events, as a screenshot does,
            // and another tick must not start it again.
            done = true;
            timer_.stop();
            step(dialog);
        });
        timer_.start(20);
    }
    // Tests assert on this after the call, so that a dialog that did not come cannot pass for one
    // that was answered.
    bool done = false;

private:
    QTimer timer_;
};

// Reads the colour the label is set to, not what is on the screen; the colour test compares
// painted pixels separately.
QColor swatch(const QLabel* label) { return label->palette().color(QPalette::Window); }

// Sends real key presses to the inner line edit, so each character passes the field's own checks,
// which setText would go round. The old text is cleared first, so the typed one replaces it.
void type(clv::NumericEditor* editor, const QString& text)
{
    editor->lineEdit()->clear();
    QTest::keyClicks(editor->lineEdit(), text);
}

// The search takes in children at every depth, so it works for one page as well as for the whole
// stack.
QList<clv::NumericEditor*> fieldsOf(const QWidget* page) { return page->findChildren<clv::NumericEditor*>(); }

const zelk::Material* materialOf(const eng::PhysicalDefinition* definition)
{
    // Gives null for a null definition and for one that is not the product's class; callers assert
    // on the result before using it.
    const auto* product = dynamic_cast<const zelk::PhysicalDefinition*>(definition);
    return product ? product->material() : nullptr;
}

} // namespace

// Runs each test on the explorer fixture's project with the modal helpers replaced: colour choices
// come from ScriptedColour and message boxes are answered with OK and their texts kept. The small
// helpers count definitions, grids and undo steps, so a test can compare the state before and
// after a dialog.
class StructuralDefinitionDialogs : public ExplorerTest {
protected:
    void SetUp() override
    {
        ExplorerTest::SetUp();
        if (HasFatalFailure())
            return;
        // The tests add definitions and grids, which needs an unlocked project.
        project->setLocked(false);
        // With the hook in place a click on the colour button gets its answer at once and no modal
        // colour dialog opens.
        clf::guiHooks().chooseColor = &ScriptedColour::choose;
        // The scripted answer and the counter are static and outlive a test. An empty answer
        // stands for a cancelled choice.
        ScriptedColour::answer.reset();
        ScriptedColour::asked = 0;
        // The application's boxes: answered and kept.
        boxes = std::make_unique<MessageBoxes>(QStringList{"OK"}, QStringLiteral("zelk_definition_box"));
    }

    void TearDown() override
    {
        clf::guiHooks().chooseColor = nullptr;
        // The masonry test installs a hook that refers to its own local variables; left in place
        // it would be called with references to things that are gone.
        zelk::MaterialHooks::reset();
        clf::Settings* settings = clf::Settings::instance();
        // The settings are shared by the whole program. Metric, rounded values are put back here
        // even when the imperial test has stopped half way.
        settings->setIsImperialUnits(false);
        settings->setIsRoundedUnitValues(true);
        boxes.reset();
        ExplorerTest::TearDown();
    }

    // Waits for the answered boxes' texts.
    QStringList shownBoxes()
    {
        // Runs the pending events first, so a box that is due gets shown and answered. The texts
        // add up over the test, and a test that asks more than once clears them in between.
        QApplication::processEvents();
        return boxes->texts;
    }

    int definitionCount() const { return definitions()->count(); }
    // A project without a list of spatial values counts as one with no grids.
    int gridCount() const { return project->spatialValues() ? project->spatialValues()->count() : 0; }
    // New definitions are appended, so this is the one just created. The list must not be empty.
    eng::PhysicalDefinition* last() const { return definitions()->at(definitions()->count() - 1); }
    QString lastUndo() const
    {
        clf::ActionsStack* stack = clf::ActionsStack::instance();
        // The steps are numbered from 0, so the latest one done has the number position - 1; at
        // least one step must be on the stack.
        return stack->undoTip(stack->position() - 1).toQString();
    }
    // A user definition under the name (a copy of a default).
    std::unique_ptr<MessageBoxes> boxes;

    void addNamed(const QString& name)
    {
        // Copies one of the defaults and renames it, which is the short way to have a given name
        // in use.
        eng::PhysicalDefinition* made = userCopyOf(QStringLiteral("Unit MP Concrete"));
        ASSERT_NE(made, nullptr);
        made->setName(clf::String(name));
    }
};

// ---- the property pages

TEST_F(StructuralDefinitionDialogs, PagesFollowTheTypeIndexWithTheirUnitsInTheLabels)
{
    Pages pages;
    const Pages::Ui& ui = pages.form();
    // The position in this list is the type index, so names[type] is the page that showPage(type)
    // has to bring up.
    const QStringList names = {"MaterialSquareVoverCriterionPage", "RigidPage", "page_3", "page_4", "page_5"};
    ASSERT_EQ(ui.stackedWidgetMaterialProperties->count(), 5);
    EXPECT_EQ(ui.stackedWidgetMaterialProperties->currentIndex(), 0);
    pages.setStartValues(0.25);
    pages.resize(495, 271);
    pages.show();
    // Counts down because page 0 is current from the start: every pass is then a real change of
    // page, the last one back to 0 included.
    for (int type = 4; type >= 0; --type) {
        pages.showPage(type);
        QWidget* shown = ui.stackedWidgetMaterialProperties->currentWidget();
        EXPECT_EQ(shown->objectName(), names[type]);
        // The Opening page has no field: alone it is a blank picture, so it
        // is pictured in its dialog (zelk_create_definition_type_3).
        if (!fieldsOf(shown).isEmpty())
            saveScreenshot(&pages, QStringLiteral("zelk_definition_page_%1").arg(type));
    }
    EXPECT_TRUE(fieldsOf(ui.OpeningPage).isEmpty()) << "Opening has no field";
    EXPECT_EQ(fieldsOf(ui.MaterialSquareVoverCriterionPage).size(), 8);

    EXPECT_EQ(ui.textLabelThickness1->text(), "Thickness, t (m)");
    EXPECT_EQ(ui.textLabelUnitWeight2->text(), QString::fromUtf8("Unit weight, \u0263 (kN/m\u00b3)"));
    EXPECT_EQ(ui.textLabelThickness5->text(), "Thickness, t (m)") << "the Von Mises labels are replaced too";
    EXPECT_EQ(ui.textLabelUnitWeight1_3->text(), ui.textLabelUnitWeight1->text());
    // Moment capacities are moments per unit width in both directions and signs, and on the Von
    // Mises page too; the masonry label checked after the loop has a stress unit instead.
    for (QLabel* label : {ui.textLabelMp1p, ui.textLabelMp1n, ui.textLabelMp2p, ui.textLabelMp2n, ui.textLabelMp5})
        EXPECT_TRUE(label->text().contains("(kNm/m)")) << label->objectName().toStdString();
    EXPECT_TRUE(ui.textLabelMp1p_2->text().contains("kN/m")) << "the strengths are stresses";
    EXPECT_TRUE(ui.checkBox->isChecked());
    // This field tells whether override stresses exist. It turns to "True" once a grid is kept, as
    // the masonry test below shows.
    EXPECT_EQ(ui.lineEdit->text(), "False");
}

TEST_F(StructuralDefinitionDialogs, EveryFieldRefusesAMinusSignAndAFourthDecimal)
{
    Pages pages;
    const QList<clv::NumericEditor*> fields = pages.findChildren<clv::NumericEditor*>();
    // Covers the pages of all types together, eight of the fields being on the flexural page; the
    // loop then holds each of them to the same rules.
    ASSERT_EQ(fields.size(), 17);
    for (clv::NumericEditor* field : fields) {
        type(field, QStringLiteral("-"));
        EXPECT_EQ(field->text(), "") << field->objectName().toStdString();
        type(field, QStringLiteral("1.2345"));
        // The characters arrive one by one and the last is turned away, so 1.2345 ends as 1.234.
        // The value is cut off, not rounded.
        EXPECT_EQ(field->text(), "1.234") << field->objectName().toStdString();
        EXPECT_DOUBLE_EQ(field->value(), 1.234);
        field->lineEdit()->clear();
        EXPECT_EQ(field->value(), 0.0) << "an empty field reads 0";
    }
}

TEST_F(StructuralDefinitionDialogs, ImperialCapacitiesShowInTheirUnitAndReadBackInSI)
{
    clf::Settings* settings = clf::Settings::instance();
    // Both settings are changed before the pages are made, so that labels and start values are
    // built in the imperial unit. TearDown puts them back.
    settings->setIsImperialUnits(true);
    settings->setIsRoundedUnitValues(false);
    Pages pages;
    const Pages::Ui& ui = pages.form();
    pages.setStartValues(0.25);
    for (QLabel* label : {ui.textLabelMp1p, ui.textLabelMp1n, ui.textLabelMp2p, ui.textLabelMp2n})
        EXPECT_TRUE(label->text().contains("pf/f (lb.ft/ft)")) << label->text().toStdString();
    // A capacity of 1 kNm/m is 1000 N, since the lengths cancel, and 1000 / 4.44822 = 224.809
    // pounds-force.
    EXPECT_EQ(ui.lineEditMp1p->text(), "224.809");
    EXPECT_NEAR(ui.lineEditMp1p->value(), 1.0, 1e-6);
    EXPECT_TRUE(ui.textLabelThickness1->text().contains("(ft)"));
    // 0.25 m is 0.82021 ft. Kept to three decimals, 0.82 ft would read back as 0.24994 m and miss
    // the tolerance, so this also checks that no such rounding gets into the value.
    EXPECT_NEAR(ui.lineEditThickness1->value(), 0.25, 1e-6);
}

// ---- the form

TEST_F(StructuralDefinitionDialogs, AFreshFormShowsFlexuralTheNextFreeNameAndTheSwatch)
{
    // Names 1 and 3 are taken, so the suggestion has to fill the gap with 2. Counting the
    // definitions or adding one to the highest number would not give that.
    addNamed(QStringLiteral("New Structural Definition 1"));
    addNamed(QStringLiteral("New Structural Definition 3"));
    QDialog host;
    // The form is no dialog itself: it sets up the host it is given, whose size, title and object
    // name are checked below.
    zelk::MaterialDialogBase form(&host);
    const zelk::MaterialDialogBase::Ui& ui = form.form();
    EXPECT_EQ(host.size(), QSize(495, 368)) << "as set up; shown, it grows to what its pages need";
    host.show();
    EXPECT_EQ(host.windowTitle(), "Create New Structural Definition");
    EXPECT_EQ(host.objectName(), "CreateNewMaterialDialog");
    QStringList types;
    for (int i = 0; i < ui.typeComboBox->count(); ++i)
        types << ui.typeComboBox->itemText(i);
    // The order matters beyond the looks, because the index in this box is also the index of the
    // page shown and the type the material is built from.
    EXPECT_EQ(types, QStringList({"Flexural", "Rigid", "Masonry", "Opening", "Von Mises"}));
    EXPECT_EQ(ui.typeComboBox->currentText(), "Flexural");
    EXPECT_EQ(ui.stackMatProps->form().stackedWidgetMaterialProperties->currentIndex(), 0);
    EXPECT_EQ(ui.lineEditName->text(), "New Structural Definition 2");
    EXPECT_EQ(swatch(ui.colorLabel), QColor(232, 229, 243));
    EXPECT_EQ(ui.colorLabel->size(), QSize(40, 22));

    // Tab order: type, name, colour, OK, Cancel.
    QList<QWidget*> order;
    const QList<QWidget*> wanted = {ui.typeComboBox, ui.lineEditName, ui.PushButtonColor, ui.buttonOk,
                                    ui.buttonCancel};
    QWidget* next = ui.typeComboBox;
    // The focus chain is a ring that also runs through widgets of no interest here. The walk notes
    // each wanted widget the first time it is met, and the limit of 200 steps ends it when one is
    // missing.
    for (int i = 0; i < 200 && order.size() < wanted.size(); ++i, next = next->nextInFocusChain())
        if (wanted.contains(next) && !order.contains(next))
            order << next;
    EXPECT_EQ(order, wanted);
    saveScreenshot(&host, QStringLiteral("zelk_create_definition_form"));
}

TEST_F(StructuralDefinitionDialogs, TheColourIsKeptWhenCancelledAndRepaintedWhenChosen)
{
    QDialog host;
    zelk::MaterialDialogBase form(&host);
    host.show();
    // No answer is set yet, so this click stands for a colour dialog that was cancelled: it is
    // asked once and the colour stays.
    QTest::mouseClick(form.form().PushButtonColor, Qt::LeftButton);
    EXPECT_EQ(ScriptedColour::asked, 1);
    EXPECT_EQ(ScriptedColour::offered, QColor(232, 229, 243, 255)) << "the dialog starts from the colour";
    EXPECT_EQ(form.color(), QColor(232, 229, 243, 255));

    ScriptedColour::answer = QColor(10, 120, 30, 255);
    QTest::mouseClick(form.form().PushButtonColor, Qt::LeftButton);
    EXPECT_EQ(form.color(), QColor(10, 120, 30, 255));
    EXPECT_EQ(swatch(form.form().colorLabel), QColor(10, 120, 30));
    const QImage shot = saveScreenshot(&host, QStringLiteral("zelk_create_definition_colour"));
    // The swatch's centre in the host's coordinates, the ones the picture is taken in.
    const QPoint centre = form.form().colorLabel->mapTo(&host, form.form().colorLabel->rect().center());
    // On a scaled display the picture has more pixels than the host has units. With a host 495
    // wide and a picture 990 wide the point is doubled before the pixel is read.
    EXPECT_EQ(QColor(shot.pixel(centre * shot.width() / host.width())), QColor(10, 120, 30)) << "painted at once";
}

TEST_F(StructuralDefinitionDialogs, SwitchingTypesKeepsTypedValuesAndTheButtonsOnlySignal)
{
    QDialog host;
    zelk::MaterialDialogBase form(&host);
    const zelk::MaterialDialogBase::Ui& ui = form.form();
    host.show();
    // Typed on page 0, left for page 1 and looked up again after the return: the pages keep their
    // widgets, so a change of type loses no input.
    type(ui.stackMatProps->form().lineEditMp1p, QStringLiteral("7.5"));
    ui.typeComboBox->setCurrentIndex(1);
    EXPECT_EQ(ui.stackMatProps->form().stackedWidgetMaterialProperties->currentIndex(), 1);
    ui.typeComboBox->setCurrentIndex(0);
    EXPECT_EQ(ui.stackMatProps->form().lineEditMp1p->text(), "7.5");

    // The form reports the two buttons through its own signals, one each; closing or creating is
    // left to whoever holds it.
    QSignalSpy accepted(&form, &zelk::MaterialDialogBase::accepted);
    QSignalSpy rejected(&form, &zelk::MaterialDialogBase::rejected);
    QTest::mouseClick(ui.buttonOk, Qt::LeftButton);
    QTest::mouseClick(ui.buttonCancel, Qt::LeftButton);
    EXPECT_EQ(accepted.count(), 1);
    EXPECT_EQ(rejected.count(), 1);
    EXPECT_TRUE(host.isVisible()) << "the host decides what the buttons do";
}

// ---- the creation dialog

TEST_F(StructuralDefinitionDialogs, NewFromTheDockCreatesTheDefaultFlexuralDefinitionInOneUndoStep)
{
    auto* explorer = dynamic_cast<zelk::MaterialExplorer*>(form->physicalDefinitionExplorer);
    ASSERT_NE(explorer, nullptr);
    explorer->show();
    explorer->refresh();
    // Found by its class inside the dock, so that the rows of the model on show can be counted and
    // not just the project's list.
    auto* view = explorer->findChild<clv::ObjectsThumbnailsViewer*>();
    ASSERT_NE(view, nullptr);
    // All three counts are taken before the dialog opens; creating one definition must raise each
    // of them by exactly one.
    const int listed = view->model()->rowCount();
    const int count = definitionCount();
    const int steps = undoCount();

    // Has to exist before the call below, which comes back once the dialog is closed.
    OnCreationDialog answer([](zelk::CreateNewMaterialDialog* dialog) {
        saveScreenshot(dialog, QStringLiteral("zelk_create_definition_dialog"));
        QTest::mouseClick(dialog->form()->form().buttonOk, Qt::LeftButton);
    });
    explorer->newPhysicalDefinition();
    ASSERT_TRUE(answer.done);

    ASSERT_EQ(definitionCount(), count + 1);
    EXPECT_EQ(last()->name().toQString(), "New Structural Definition 1");
    const auto* material = dynamic_cast<const zelk::MaterialSquareVoverCriterion*>(materialOf(last()));
    ASSERT_NE(material, nullptr);
    // The cast above would also accept a class derived from this one; the class name pins down the
    // exact type.
    EXPECT_EQ(material->className().toQString(), QStringLiteral("zelk::MaterialSquareVoverCriterion"));
    // Nothing was typed, so these are the dialog's own start values: capacities 1, angles 0 and
    // 90, thickness 0.25 and unit weight 1.
    EXPECT_DOUBLE_EQ(material->momentCapacity1Sag(), 1.0);
    EXPECT_DOUBLE_EQ(material->momentCapacity1Hog(), 1.0);
    EXPECT_DOUBLE_EQ(material->momentCapacity2Sag(), 1.0);
    EXPECT_DOUBLE_EQ(material->momentCapacity2Hog(), 1.0);
    EXPECT_DOUBLE_EQ(material->angle1(), 0.0);
    EXPECT_DOUBLE_EQ(material->angle2(), 90.0);
    EXPECT_DOUBLE_EQ(material->thickness(), 0.25);
    EXPECT_DOUBLE_EQ(material->unitWeight(), 1.0);
    ASSERT_NE(last()->color(), nullptr);
    EXPECT_EQ(last()->color()->toText(), "232, 229, 243, 255");
    EXPECT_EQ(undoCount(), steps + 1);
    EXPECT_EQ(lastUndo(), "Create New Structural Definition");
    EXPECT_EQ(view->model()->rowCount(), listed + 1) << "the dock lists it at once";

    clf::ActionsStack::instance()->undo();
    QApplication::processEvents();
    // Undo replaces the project, so the fixture's pointer is fetched again before the counts below
    // read through it.
    project = dynamic_cast<zelk::Project*>(application->currentProject());
    ASSERT_NE(project, nullptr);
    EXPECT_EQ(definitionCount(), count);
    EXPECT_FALSE(project->physicalDefinitionByMaterialName("New Structural Definition 1"));
}

TEST_F(StructuralDefinitionDialogs, ANameInUseIsRefusedWithEverythingKept)
{
    addNamed(QStringLiteral("Slab"));
    const int count = definitionCount();
    const int steps = undoCount();
    // Shown without exec, so the test keeps control and can work the dialog directly, with no
    // OnCreationDialog.
    zelk::CreateNewMaterialDialog dialog(form->window());
    const zelk::MaterialDialogBase::Ui& ui = dialog.form()->form();
    dialog.show();
    ui.lineEditName->setText(QStringLiteral("Slab"));
    // The type and a thickness are changed as well, to show that the refusal keeps the whole input
    // and not just the name.
    ui.typeComboBox->setCurrentIndex(1);
    type(ui.stackMatProps->form().lineEditThickness2, QStringLiteral("0.3"));
    QTest::mouseClick(ui.buttonOk, Qt::LeftButton);
    EXPECT_EQ(shownBoxes(), QStringList{"The chosen material name is already being used - please amend."});
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(definitionCount(), count);
    // A refused name must leave no step behind, not even an empty one that Undo would then spend
    // itself on.
    EXPECT_EQ(undoCount(), steps);
    EXPECT_EQ(ui.lineEditName->text(), "Slab");
    EXPECT_EQ(ui.typeComboBox->currentIndex(), 1);
    EXPECT_EQ(ui.stackMatProps->form().lineEditThickness2->text(), "0.3");

    // Exact comparison: a leading blank makes another name; so does nothing
    // at all, blanks alone, or commas and quotes.
    const QStringList accepted = {QStringLiteral(" Slab"), QString(), QStringLiteral("   "),
                                  QStringLiteral("Slab, \"east\" bay")};
    for (const QString& name : accepted) {
        // The texts of earlier boxes are still in the list and would look like a refusal of this
        // name.
        boxes->texts.clear();
        zelk::CreateNewMaterialDialog again(form->window());
        again.show();
        again.form()->form().lineEditName->setText(name);
        QTest::mouseClick(again.form()->form().buttonOk, Qt::LeftButton);
        EXPECT_TRUE(shownBoxes().isEmpty()) << name.toStdString();
        EXPECT_FALSE(again.isVisible());
        // The name is stored as typed, with no trimming: " Slab" keeps its blank and the empty
        // name stays empty.
        EXPECT_EQ(last()->name().toQString(), name);
    }
    EXPECT_EQ(definitionCount(), count + accepted.size());

    // Corrected, the refused dialog creates once.
    boxes->texts.clear();
    // This is the first dialog again, still open after its refusal, with type Rigid and thickness
    // 0.3 from above.
    ui.lineEditName->setText(QStringLiteral("Slab 2"));
    QTest::mouseClick(ui.buttonOk, Qt::LeftButton);
    EXPECT_TRUE(shownBoxes().isEmpty());
    EXPECT_EQ(definitionCount(), count + accepted.size() + 1);
    EXPECT_EQ(last()->name().toQString(), "Slab 2");
    const zelk::Material* rigid = materialOf(last());
    ASSERT_NE(rigid, nullptr);
    // A rigid definition uses the base class itself. A cast to it would succeed for the other
    // types too, so the class name is what tells them apart.
    EXPECT_EQ(rigid->className().toQString(), QStringLiteral("zelk::Material"));
    EXPECT_DOUBLE_EQ(rigid->thickness(), 0.3);
    EXPECT_DOUBLE_EQ(rigid->unitWeight(), 1.0);
}

TEST_F(StructuralDefinitionDialogs, EscapeCancelAndCloseCreateNothing)
{
    const int count = definitionCount();
    const int steps = undoCount();
    // Escape, closing the window and the Cancel button reach the dialog by different ways, and
    // each has to end without a definition.
    const std::function<void(zelk::CreateNewMaterialDialog*)> ways[] = {
        [](zelk::CreateNewMaterialDialog* dialog) { QTest::keyClick(dialog, Qt::Key_Escape); },
        [](zelk::CreateNewMaterialDialog* dialog) { dialog->close(); },
        [](zelk::CreateNewMaterialDialog* dialog) {
            QTest::mouseClick(dialog->form()->form().buttonCancel, Qt::LeftButton);
        },
    };
    for (const auto& way : ways) {
        OnCreationDialog answer(way);
        // Opens a new modal dialog in each pass and returns when the way under test has closed it.
        form->viewCreateNewMaterialDialog();
        ASSERT_TRUE(answer.done);
    }
    EXPECT_EQ(definitionCount(), count);
    EXPECT_EQ(undoCount(), steps);
}

TEST_F(StructuralDefinitionDialogs, EachTypeBuildsItsMaterialFromItsPage)
{
    // One row per type: typed fills in part of that type's page, and check looks at the material
    // made from it. Fields left alone must still come out with their start values.
    struct Case {
        int type;
        const char* className;
        std::function<void(const Pages::Ui&)> typed;
        std::function<void(const zelk::Material*)> check;
    };
    // Rigid has no row here; the test of the name in use builds one and checks its values.
    const Case cases[] = {
        {Pages::Masonry, "zelk::MaterialMasonry",
         [](const Pages::Ui& ui) {
             type(ui.lineEditMp1p_2, "0.4");
             // The box starts checked, so clearing it shows that its state is read and not a
             // default.
             ui.checkBox->setChecked(false);
         },
         [](const zelk::Material* made) {
             const auto* masonry = dynamic_cast<const zelk::MaterialMasonry*>(made);
             ASSERT_NE(masonry, nullptr);
             EXPECT_DOUBLE_EQ(masonry->flexuralTensileStrength1(), 0.4);
             EXPECT_DOUBLE_EQ(masonry->flexuralTensileStrength2(), 1.0);
             EXPECT_FALSE(masonry->stressIncreaseWithDepth());
             EXPECT_EQ(masonry->overridenStresses(), nullptr);
             EXPECT_DOUBLE_EQ(masonry->thickness(), 0.25);
             EXPECT_DOUBLE_EQ(masonry->unitWeight(), 1.0);
         }},
        {Pages::Opening, "zelk::MaterialOpening", [](const Pages::Ui&) {},
         [](const zelk::Material* made) { EXPECT_NE(dynamic_cast<const zelk::MaterialOpening*>(made), nullptr); }},
        {Pages::VonMises, "zelk::MaterialVonMises",
         [](const Pages::Ui& ui) {
             type(ui.lineEditMp5, "2.5");
             type(ui.lineEditThickness5, "0.2");
         },
         [](const zelk::Material* made) {
             const auto* vonMises = dynamic_cast<const zelk::MaterialVonMises*>(made);
             ASSERT_NE(vonMises, nullptr);
             EXPECT_DOUBLE_EQ(vonMises->momentCapacity(), 2.5);
             EXPECT_DOUBLE_EQ(vonMises->thickness(), 0.2);
             EXPECT_DOUBLE_EQ(vonMises->unitWeight(), 1.0);
         }},
        {Pages::Flexural, "zelk::MaterialSquareVoverCriterion",
         [](const Pages::Ui& ui) {
             // The letter n in the field names goes with the hogging capacity and p with sagging,
             // so this 3 must turn up in momentCapacity2Hog while the sagging value stays 1.
             type(ui.lineEditMp2n, "3");
             type(ui.lineEditAngle2, "80");
         },
         [](const zelk::Material* made) {
             const auto* flexural = dynamic_cast<const zelk::MaterialSquareVoverCriterion*>(made);
             ASSERT_NE(flexural, nullptr);
             EXPECT_DOUBLE_EQ(flexural->momentCapacity2Hog(), 3.0);
             EXPECT_DOUBLE_EQ(flexural->momentCapacity2Sag(), 1.0);
             EXPECT_DOUBLE_EQ(flexural->angle2(), 80.0);
         }},
    };
    for (const Case& made : cases) {
        SCOPED_TRACE(made.className);
        zelk::CreateNewMaterialDialog dialog(form->window());
        const zelk::MaterialDialogBase::Ui& ui = dialog.form()->form();
        dialog.show();
        // The type number serves both as the index in the box and as that of the page, and
        // changing it brings up the page that typed then fills.
        ui.typeComboBox->setCurrentIndex(made.type);
        made.typed(ui.stackMatProps->form());
        saveScreenshot(&dialog, QStringLiteral("zelk_create_definition_type_%1").arg(made.type));
        QTest::mouseClick(ui.buttonOk, Qt::LeftButton);
        EXPECT_EQ(lastUndo(), "Create New Structural Definition");
        const zelk::Material* material = materialOf(last());
        ASSERT_NE(material, nullptr);
        EXPECT_EQ(material->className().toQString(), QString::fromLatin1(made.className));
        // The definition and its material carry the same name, which lookups by material name
        // depend on.
        EXPECT_EQ(last()->name().toQString(), material->name().toQString());
        // An ASSERT inside check leaves that function alone, so the loop goes on with the next
        // type; the trace above says which one failed.
        made.check(material);
    }
}

TEST_F(StructuralDefinitionDialogs, MasonrysChangeKeepsAGridOnlyWhenTheDefinitionIsCreated)
{
    // The stress-grid dialog, scripted: it accepts and keeps the new grid
    // in the project, as the window's does.
    int edits = 0;
    // The lambda refers to edits and to the fixture's project, so it is valid during this test
    // alone; TearDown resets the hooks.
    zelk::MaterialHooks::instance().editStressGrid = [&](clf::GridValues& grid, bool isNew,
                                                         clf::GridValues*& kept) {
        ++edits;
        // The count tells the calls apart: the first in a dialog comes with a new grid, the second
        // with the one kept before.
        EXPECT_EQ(isNew, edits == 1) << "the second Change... edits the kept grid";
        // Just a new grid is added; adding the kept one again would list the same object twice.
        if (isNew)
            project->spatialValues()->add(&grid);
        grid.setDx(2.0);
        // Hands the grid back to the page, and the return value true says that the edit was
        // accepted.
        kept = &grid;
        return true;
    };
    const int grids = gridCount();
    {
        // The block ends the dialog's life before the grids are counted, so whatever it cleans up
        // on cancelling or on its destruction is done by then.
        zelk::CreateNewMaterialDialog dialog(form->window());
        const zelk::MaterialDialogBase::Ui& ui = dialog.form()->form();
        ui.typeComboBox->setCurrentIndex(Pages::Masonry);
        QTest::mouseClick(ui.stackMatProps->form().pushButton, Qt::LeftButton);
        EXPECT_EQ(ui.stackMatProps->form().lineEdit->text(), "True");
        // The grid is in the project while the dialog is still open, so Cancel has something to
        // take back.
        EXPECT_EQ(gridCount(), grids + 1);
        QTest::mouseClick(ui.buttonCancel, Qt::LeftButton);
    }
    EXPECT_EQ(gridCount(), grids) << "a cancelled dialog leaves no grid behind";

    // Back to 0 for the second dialog, whose first edit must count as a new grid again.
    edits = 0;
    const int steps = undoCount();
    zelk::CreateNewMaterialDialog dialog(form->window());
    const zelk::MaterialDialogBase::Ui& ui = dialog.form()->form();
    dialog.show();
    ui.typeComboBox->setCurrentIndex(Pages::Masonry);
    QTest::mouseClick(ui.stackMatProps->form().pushButton, Qt::LeftButton);
    QTest::mouseClick(ui.stackMatProps->form().pushButton, Qt::LeftButton);
    EXPECT_EQ(edits, 2);
    saveScreenshot(&dialog, QStringLiteral("zelk_create_definition_masonry_grid"));
    QTest::mouseClick(ui.buttonOk, Qt::LeftButton);
    const auto* masonry = dynamic_cast<const zelk::MaterialMasonry*>(materialOf(last()));
    ASSERT_NE(masonry, nullptr);
    ASSERT_NE(masonry->overridenStresses(), nullptr);
    EXPECT_EQ(gridCount(), grids + 1);
    // There were grids entries before, numbered from 0, so this index means the new grid was
    // appended at the end.
    EXPECT_EQ(project->spatialValues()->indexOf(masonry->overridenStresses()), grids);
    // The grid and the definition share one step although the grid was added earlier, while the
    // dialog was open; a single Undo therefore removes both, as checked below.
    EXPECT_EQ(undoCount(), steps + 1);

    // Undone, the grid goes with the definition.
    clf::ActionsStack::instance()->undo();
    QApplication::processEvents();
    project = dynamic_cast<zelk::Project*>(application->currentProject());
    EXPECT_EQ(gridCount(), grids);
}

// ---- the wizard's page

class WizardDefinitionsPage : public StructuralDefinitionDialogs {
protected:
    // Makes the slab in the current project, with or without a hole. The hole is chosen before
    // setDefaults, so that the defaults are set with that choice already known.
    void build(bool hole)
    {
        zelk::RectangularSlabGeometry geometry;
        geometry.setHasHole(hole ? 1 : 0);
        geometry.setDefaults();
        ASSERT_TRUE(geometry.build());
    }
    // The zones that hold the definition, by kind.
    QStringList holders(const eng::PhysicalDefinition* definition) const
    {
        QStringList kinds;
        for (int i = 0; i < project->parts()->count(); ++i)
            if (auto* zone = dynamic_cast<zelk::Zone*>(project->parts()->at(i)))
                if (zone->physicalDefinitions()->indexOf(const_cast<eng::PhysicalDefinition*>(definition)) >= 0)
                    kinds << (zone->isSolid() ? QStringLiteral("solid") : QStringLiteral("boundary"));
        // Sorted so that the result does not depend on the order of the parts: "boundary" comes
        // before "solid", and the expected lists are written that way.
        kinds.sort();
        return kinds;
    }
    static void clickCreateNew(zelk::WizardMaterialsTab& page)
    {
        // The click goes to a point near the left edge, where the round mark is. A radio button
        // stretched wider than its text may not react at its centre, which is where mouseClick
        // aims by default.
        QTest::mouseClick(page.form().radioButtonCreateNew, Qt::LeftButton, Qt::NoModifier, QPoint(6, 6));
    }
};

TEST_F(WizardDefinitionsPage, DefaultsListTheProjectsDefinitionsAndUseTheFirst)
{
    build(false);
    zelk::WizardMaterialsTab page;
    // Fills the page from the project, so it comes after build() and after any change to the
    // definitions.
    page.defaults();
    page.show();
    const zelk::WizardMaterialsTab::Ui& ui = page.form();
    ASSERT_EQ(ui.comboBoxExisting->count(), definitionCount());
    // The entries must follow the project's order, because the index chosen in the box stands for
    // the definition of the same index.
    for (int i = 0; i < definitionCount(); ++i)
        EXPECT_EQ(ui.comboBoxExisting->itemText(i), definitions()->at(i)->name().toQString());
    EXPECT_EQ(ui.comboBoxExisting->currentIndex(), 0);
    EXPECT_EQ(ui.lineEditName->text(), "New Structural Definition 1");
    EXPECT_EQ(swatch(ui.colorLabel), QColor(232, 229, 243));
    EXPECT_EQ(page.tabBar()->count(), 1);
    EXPECT_EQ(page.tabBar()->tabText(0), "Structural Definition");
    EXPECT_TRUE(ui.radioButtonUseExisting->isChecked());
    EXPECT_TRUE(ui.comboBoxExisting->isEnabled());
    EXPECT_FALSE(ui.groupBoxAttributes->isEnabled());
    EXPECT_FALSE(ui.groupProperties->isEnabled());
    saveScreenshot(&page, QStringLiteral("zelk_wizard_definitions_existing"));
    clickCreateNew(page);
    EXPECT_FALSE(ui.comboBoxExisting->isEnabled());
    EXPECT_TRUE(ui.groupBoxAttributes->isEnabled());
    EXPECT_TRUE(ui.groupProperties->isEnabled());
    saveScreenshot(&page, QStringLiteral("zelk_wizard_definitions_new"));

    // Use existing: the first definition goes to the slab, nothing is made.
    QTest::mouseClick(ui.radioButtonUseExisting, Qt::LeftButton, Qt::NoModifier, QPoint(6, 6));
    const int count = definitionCount();
    EXPECT_TRUE(page.validateInput());
    page.apply();
    EXPECT_EQ(definitionCount(), count);
    EXPECT_EQ(page.chosenName(), definitions()->at(0)->name().toQString());
    // With no hole there is one solid zone, and no boundary gets the slab's definition.
    EXPECT_EQ(holders(definitions()->at(0)), QStringList{"solid"});
}

TEST_F(WizardDefinitionsPage, CreateNewMakesTheOrthotropicDefinitionAndGivesItToBothSlabsAndCuts)
{
    // The hole adds a second solid and two cut boundaries, so this run shows whether the
    // definition is handed to all four and not to the first solid alone.
    build(true);
    zelk::WizardMaterialsTab page;
    page.defaults();
    page.show();
    const zelk::WizardMaterialsTab::Ui& ui = page.form();
    clickCreateNew(page);
    // Fields of the other pages never reach the new definition.
    type(ui.stackMatProps->form().lineEditMp5, "9");
    // The value 9 appears nowhere among the expected results, so reading a field of the wrong page
    // shows up at once in the thickness or unit weight below.
    type(ui.stackMatProps->form().lineEditThickness2, "9");
    type(ui.stackMatProps->form().lineEditUnitWeight2, "9");
    const int count = definitionCount();
    EXPECT_TRUE(page.validateInput());
    EXPECT_TRUE(shownBoxes().isEmpty());
    page.apply();
    ASSERT_EQ(definitionCount(), count + 1);
    eng::PhysicalDefinition* made = last();
    EXPECT_EQ(made->name().toQString(), "New Structural Definition 1");
    const auto* material = dynamic_cast<const zelk::MaterialSquareVoverCriterion*>(materialOf(made));
    ASSERT_NE(material, nullptr);
    EXPECT_EQ(material->className().toQString(), QStringLiteral("zelk::MaterialSquareVoverCriterion"));
    for (double capacity : {material->momentCapacity1Sag(), material->momentCapacity1Hog(),
                            material->momentCapacity2Sag(), material->momentCapacity2Hog()})
        EXPECT_DOUBLE_EQ(capacity, 1.0);
    EXPECT_DOUBLE_EQ(material->angle1(), 0.0);
    EXPECT_DOUBLE_EQ(material->angle2(), 90.0);
    // The wizard's page starts with a thickness of 1, while the creation dialog starts with 0.25.
    EXPECT_DOUBLE_EQ(material->thickness(), 1.0);
    EXPECT_DOUBLE_EQ(material->unitWeight(), 1.0);
    EXPECT_EQ(made->color()->toText(), "232, 229, 243, 255");
    // Each zone adds one entry, so the four strings also say how many zones of each kind hold the
    // definition.
    EXPECT_EQ(holders(made), QStringList({"boundary", "boundary", "solid", "solid"}));
}

TEST_F(WizardDefinitionsPage, ANewNameInUseIsRefusedWithAWarning)
{
    build(false);
    zelk::WizardMaterialsTab page;
    page.defaults();
    // The name is compared because a new definition is asked for; the test of the defaults passes
    // the same check with an existing one chosen.
    clickCreateNew(page);
    QLineEdit* name = page.form().lineEditName;
    name->setText(definitions()->at(1)->name().toQString());
    EXPECT_FALSE(page.validateInput());
    EXPECT_EQ(shownBoxes(), QStringList{"The chosen material name is already being used - please amend."});
    // The project holds no definition with an empty name here, so the same page passes once the
    // name is cleared.
    name->setText(QString());
    EXPECT_TRUE(page.validateInput()) << "an empty name is free";
}

TEST_F(WizardDefinitionsPage, AProjectWithoutDefinitionsCanOnlyCreateOne)
{
    build(false);
    QList<eng::PhysicalDefinition*> kept;
    // Takes away the first one until none is left. remove() hands the object back, and the list
    // keeps them in their order for the end of the test.
    while (definitionCount() > 0)
        kept << definitions()->remove(definitions()->at(0));
    zelk::WizardMaterialsTab page;
    page.defaults();
    const zelk::WizardMaterialsTab::Ui& ui = page.form();
    EXPECT_EQ(ui.comboBoxExisting->count(), 0);
    // With nothing to choose from, the page switches to creating by itself and disables the other
    // choice, so no click is needed before the fields can be used.
    EXPECT_TRUE(ui.radioButtonCreateNew->isChecked());
    EXPECT_FALSE(ui.radioButtonUseExisting->isEnabled());
    EXPECT_TRUE(ui.groupProperties->isEnabled());
    // The colour is changed too, to show that the chosen one, and not the default, reaches the new
    // definition.
    ScriptedColour::answer = QColor(200, 10, 10, 255);
    QTest::mouseClick(ui.PushButtonColor, Qt::LeftButton);
    EXPECT_TRUE(page.validateInput());
    page.apply();
    ASSERT_EQ(definitionCount(), 1);
    EXPECT_EQ(last()->color()->toText(), "200, 10, 10, 255");
    // last() is the new definition here because it is alone in the list; the check has to come
    // before the old ones are added again behind it.
    EXPECT_EQ(holders(last()), QStringList{"solid"});
    // Puts the removed definitions back in their former order, after the new one, so the project
    // has them again when the test ends.
    for (eng::PhysicalDefinition* definition : kept)
        definitions()->add(definition);
}

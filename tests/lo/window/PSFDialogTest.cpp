// The partial safety factors dialog: a new set, varying columns shown and
// hidden, read-only sets, the fields' limits, and Cancel.
#include "GuiFixture.h"

#include "eng/PartialSafetyFactors.h"
#include "kernelObj/Container.h"
#include "lo/gui/PSFDialog.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTest>

namespace {

// The order is permanent, variable, accidental, each as neutral, unfavourable, favourable, with
// the material factor last. Index 3 is therefore the neutral variable factor.
QStringList fieldTexts(const lo::PSFDialog& dialog)
{
    QStringList texts;
    const lo::PSFDialog::Ui& ui = dialog.form();
    for (const QLineEdit* field : {ui.lineEditPN, ui.lineEditPU, ui.lineEditPF, ui.lineEditVN, ui.lineEditVU,
                                   ui.lineEditVF, ui.lineEditAN, ui.lineEditAU, ui.lineEditAF, ui.lineEditPSFOnMp})
        texts << field->text();
    return texts;
}

// Takes one varying field as the reference and expects the other varying widgets to agree with it,
// so a half-switched dialog fails whichever state the caller wants. The dialog must already be
// shown, because isVisible() is false for children of a hidden window.
bool varyingShown(const lo::PSFDialog& dialog)
{
    const lo::PSFDialog::Ui& ui = dialog.form();
    const bool shown = ui.lineEditPU->isVisible();
    for (const QWidget* widget : std::initializer_list<const QWidget*>{
             ui.label1, ui.label2, ui.label3, ui.lineEditPF, ui.lineEditVU, ui.lineEditVF, ui.lineEditAU,
             ui.lineEditAF})
        EXPECT_EQ(widget->isVisible(), shown) << widget->objectName().toStdString();
    EXPECT_TRUE(ui.lineEditPN->isVisible());
    return shown;
}

// Sends real key presses so that the field's input limits judge each character; setText() would
// put the text in without that check.
void retypeField(QLineEdit* field, const QString& text)
{
    field->clear();
    QTest::keyClicks(field, text);
}

// Stored factors of every kind, the set not varying.
std::unique_ptr<eng::PartialSafetyFactors> storedButNotVarying()
{
    // Each group of three is neutral, unfavourable, favourable: 1.35, 1.5, 0.9 are the permanent
    // factors. The material factor is left at its default, which the dialog shows as 1.
    auto set = std::make_unique<eng::PartialSafetyFactors>(QStringLiteral("EC"), 1.35, 1.5, 0.9, 1.2, 1.6, 0.0,
                                                           1.0, 1.05, 0.95);
    // With the flag off the getters answer the neutral value for the whole group, while 1.5 and
    // 0.9 stay stored underneath.
    set->setVaryFavUnfav(false);
    return set;
}

} // namespace

TEST(PSFDialog, ANewSetIsNamedUserWithEveryFactorOneAndTheVaryingColumnsHidden)
{
    lo::PSFDialog dialog;
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), "Partial Safety Factors");
    EXPECT_FALSE(dialog.windowFlags() & Qt::WindowContextHelpButtonHint);
    EXPECT_EQ(dialog.form().lineEditName->text(), "User");
    EXPECT_FALSE(dialog.form().checkBox->isChecked());
    EXPECT_EQ(fieldTexts(dialog), QStringList({"1", "1", "1", "1", "1", "1", "1", "1", "1", "1"}));
    EXPECT_FALSE(varyingShown(dialog));
    saveScreenshot(&dialog, QStringLiteral("lo_psf_dialog_new"));

    // Save with a blank and a changed name: the blank reads 0.
    dialog.form().lineEditName->setText(QStringLiteral("Mine"));
    // The neutral variable field is emptied and the permanent one is left alone, so the results 0
    // and 1 below separate a blank from an untouched field.
    dialog.form().lineEditVN->clear();
    retypeField(dialog.form().lineEditPSFOnMp, QStringLiteral("1.15"));
    dialog.form().pushButtonSave->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.factors().name().toQString(), "Mine");
    EXPECT_EQ(dialog.factors().neutralVariable(), 0.0);
    EXPECT_EQ(dialog.factors().neutralPermanent(), 1.0);
    EXPECT_DOUBLE_EQ(dialog.factors().material(), 1.15);
    EXPECT_FALSE(dialog.factors().varyFavUnfav());
}

TEST(PSFDialog, TickingShowsTheNeutralValuesAndSavingVariesTheSet)
{
    auto set = storedButNotVarying();
    lo::PSFDialog dialog(nullptr, set.get());
    dialog.show();
    EXPECT_FALSE(varyingShown(dialog));
    // Measured before ticking, to check afterwards that the layout with the extra columns asks for
    // at least this width.
    const QSize narrow = dialog.size();
    dialog.form().checkBox->setChecked(true);
    // Lets the pending layout work finish before visibility and the size hint are read.
    QApplication::processEvents();
    EXPECT_TRUE(varyingShown(dialog));
    EXPECT_GT(dialog.minimumSizeHint().width(), narrow.width() - 1);
    // The set does not vary: its getters answer the neutral values.
    EXPECT_EQ(fieldTexts(dialog),
              QStringList({"1.35", "1.35", "1.35", "1.2", "1.2", "1.2", "1", "1", "1", "1"}));
    saveScreenshot(&dialog, QStringLiteral("lo_psf_dialog_varying"));

    retypeField(dialog.form().lineEditPU, QStringLiteral("1.5"));
    retypeField(dialog.form().lineEditAF, QStringLiteral("0"));
    dialog.form().pushButtonSave->click();
    // Saving with the box ticked stores what the fields show. The favourable permanent factor
    // becomes the displayed 1.35, replacing the stored 0.9, and the unfavourable variable one
    // becomes 1.2 instead of 1.6; just the two retyped fields differ from the neutral values.
    const eng::PartialSafetyFactors& saved = dialog.factors();
    EXPECT_TRUE(saved.varyFavUnfav());
    EXPECT_DOUBLE_EQ(saved.unfavourablePermanent(), 1.5);
    EXPECT_DOUBLE_EQ(saved.favourablePermanent(), 1.35);
    EXPECT_DOUBLE_EQ(saved.unfavourableVariable(), 1.2);
    EXPECT_EQ(saved.favourableAccidental(), 0.0);
    // The caller's set is untouched until it copies the dialog's.
    EXPECT_FALSE(set->varyFavUnfav());
    EXPECT_EQ(set->name().toQString(), "EC");
}

TEST(PSFDialog, UntickingBeforeSaveKeepsTheStoredFactors)
{
    auto set = storedButNotVarying();
    lo::PSFDialog dialog(nullptr, set.get());
    dialog.show();
    dialog.form().checkBox->setChecked(true);
    retypeField(dialog.form().lineEditPU, QStringLiteral("7"));
    // Unticking before Save discards the 7 typed into the hidden column.
    dialog.form().checkBox->setChecked(false);
    EXPECT_FALSE(varyingShown(dialog));
    dialog.form().pushButtonSave->click();

    eng::PartialSafetyFactors& saved = dialog.factors();
    EXPECT_FALSE(saved.varyFavUnfav());
    // Switching the flag on in the dialog's own set uncovers the stored factors, which the getters
    // would otherwise hide behind the neutral 1.35.
    saved.setVaryFavUnfav(true);
    EXPECT_DOUBLE_EQ(saved.unfavourablePermanent(), 1.5);
    EXPECT_DOUBLE_EQ(saved.favourablePermanent(), 0.9);
    EXPECT_DOUBLE_EQ(saved.unfavourableAccidental(), 1.05);
}

TEST(PSFDialog, AReadOnlySetIsShownWithoutEditingAndSaveChangesNothing)
{
    Container<eng::PartialSafetyFactors> sets(nullptr, clf::String("psfs"), false);
    eng::PartialSafetyFactors::createDefaultSets(&sets);
    eng::PartialSafetyFactors varying(QStringLiteral("x"), 1.0, 1.0, 1.0);
    // The assignment brings over the name "Unity" and the read-only mark along with the factors.
    // Working on a copy lets the loop switch the varying flag without touching the default set.
    varying = *sets.at(0);
    ASSERT_TRUE(varying.readOnly());

    for (const bool varies : {false, true}) {
        varying.setVaryFavUnfav(varies);
        lo::PSFDialog dialog(nullptr, &varying);
        dialog.show();
        const lo::PSFDialog::Ui& ui = dialog.form();
        EXPECT_EQ(ui.groupBox->title(), "Details: Unity");
        // A null result means the widgets are gone from the dialog, not just hidden, since
        // findChild() also finds hidden children.
        EXPECT_EQ(dialog.findChild<QLineEdit*>(QStringLiteral("lineEditName")), nullptr);
        EXPECT_EQ(dialog.findChild<QCheckBox*>(QStringLiteral("checkBox")), nullptr);
        EXPECT_EQ(dialog.findChild<QLabel*>(QStringLiteral("labelName")), nullptr);
        EXPECT_TRUE(ui.lineEditVN->isReadOnly());
        EXPECT_TRUE(ui.lineEditPSFOnMp->isReadOnly());
        EXPECT_EQ(varyingShown(dialog), varies);
        if (varies)
            saveScreenshot(&dialog, QStringLiteral("lo_psf_dialog_read_only"));
        // A read-only QLineEdit still accepts setText() from code, so the field now reads 3 and
        // Save itself has to ignore it: the factor stays 1.
        ui.lineEditVN->setText(QStringLiteral("3"));
        ui.pushButtonSave->click();
        EXPECT_EQ(dialog.factors().neutralVariable(), 1.0);
        EXPECT_EQ(dialog.factors().name().toQString(), "Unity");
    }
    eng::PartialSafetyFactors::removeDefaultSets(&sets);
}

TEST(PSFDialog, FieldsTakeAtMostTwoDecimalsAndSaveClampsToZeroToAHundred)
{
    // Typing and saving limit separately. In "12.345" the last digit is refused, giving 12.34;
    // "-2" loses its sign and "abc" leaves a blank that saves as 0. "150" may be typed but is
    // saved as 100, while "1e999", too large for a double, is saved as 0 and not as 100.
    const struct {
        const char* typed;
        const char* kept;
        double stored;
    } cases[] = {{"12.345", "12.34", 12.34}, {"150", "150", 100.0}, {"1e999", "1e999", 0.0},
                 {"abc", "", 0.0},         {"-2", "2", 2.0},        {"100.00", "100.00", 100.0},
                 {"3.10", "3.10", 3.1}};
    for (const auto& row : cases) {
        lo::PSFDialog dialog;
        dialog.show();
        QLineEdit* field = dialog.form().lineEditPN;
        retypeField(field, QLatin1String(row.typed));
        EXPECT_EQ(field->text(), QLatin1String(row.kept)) << row.typed;
        dialog.form().pushButtonSave->click();
        EXPECT_DOUBLE_EQ(dialog.factors().neutralPermanent(), row.stored) << row.typed;
        // Save also writes the accepted value back, so a field that read "150" now reads as 100.
        // The text is parsed with the default locale.
        EXPECT_DOUBLE_EQ(QLocale().toDouble(field->text()), row.stored) << row.typed;
    }
}

TEST(PSFDialog, CancelLeavesTheCallersSetUnchanged)
{
    auto set = storedButNotVarying();
    lo::PSFDialog dialog(nullptr, set.get());
    dialog.show();
    dialog.form().lineEditName->setText(QStringLiteral("Changed"));
    retypeField(dialog.form().lineEditPN, QStringLiteral("9"));
    // The edits live in the fields until Save, so after Cancel even the dialog's own set still
    // holds "EC" and 1.35.
    dialog.form().pushButtonCancel->click();
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_EQ(dialog.factors().name().toQString(), "EC");
    EXPECT_DOUBLE_EQ(dialog.factors().neutralPermanent(), 1.35);
    EXPECT_EQ(set->name().toQString(), "EC");
    EXPECT_DOUBLE_EQ(set->neutralPermanent(), 1.35);
}

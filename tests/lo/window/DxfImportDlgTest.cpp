// The DXF import dialog alone: the drawing's unit, its box with the geometry
// warning and the proposed translation, the layers and the loop choice.
#include "GuiFixture.h"

#include "clfbase/BoundingBox.h"
#include "kernelObj/UnitTable.h"
#include "lo/gui/DxfImportDlg.h"

#include <QDialogButtonBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTextDocument>

#include <cmath>

namespace {

// Both z values are 0, as the dialog is tested on flat drawings.
clf::BoundingBox box(double minX, double minY, double maxX, double maxY)
{
    return clf::BoundingBox(minX, minY, 0.0, maxX, maxY, 0.0);
}

// The warning as the user reads it; empty while hidden.
QString warningShown(const lo::DxfImportDlg& dialog)
{
    const QLabel* warning = dialog.form().warning;
    // The dialogs in most tests are not shown, so isVisible() would be false for every label.
    // isHidden() tells whether the label itself was hidden.
    if (warning->isHidden())
        return QString();
    // The label may hold rich text, so it is rendered to plain text before it is compared.
    QTextDocument document;
    document.setHtml(warning->text());
    return document.toPlainText().trimmed();
}

class DxfImportDlgTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // As the application has it: numbers without group separators, the
        // unit system following the preference.
        QLocale locale;
        // With group separators, an English locale would write 1000 as "1,000", and the
        // comparisons with plain digits would fail.
        locale.setNumberOptions(QLocale::OmitGroupSeparator);
        QLocale::setDefault(locale);
        // The source reads the preference each time it is called, so a test can switch units
        // midway without installing it again.
        clf::UnitTable::setImperialSource([] { return clf::Settings::instance()->isImperialUnits(); });
        clf::Settings::instance()->setIsImperialUnits(false);
        // The dialog's limits and visible groups depend on the application name, so each test
        // starts from the same one.
        QCoreApplication::setApplicationName(QStringLiteral("zelk"));
    }
    // Unit preference and application name are global to the process. A test may leave them on
    // feet or on another name, so both are put back.
    void TearDown() override
    {
        clf::Settings::instance()->setIsImperialUnits(false);
        QCoreApplication::setApplicationName(QStringLiteral("zelk"));
    }
};

} // namespace

TEST_F(DxfImportDlgTest, ABoxOfPlausibleSizeAtTheOriginNeedsNoEdit)
{
    lo::DxfImportDlg dialog;
    const lo::DxfImportDlg::Ui& ui = dialog.form();
    EXPECT_EQ(dialog.windowTitle(), "Dxf Import");
    EXPECT_EQ(dialog.windowModality(), Qt::ApplicationModal);
    EXPECT_FALSE(dialog.windowFlags() & Qt::WindowContextHelpButtonHint);
    EXPECT_TRUE(ui.EditGeometry->isChecked()) << "checked until a box is given";
    EXPECT_EQ(ui.scale->text(), "1.0");

    // A box of 50 by 30 m at the origin is within the limits, so editing is switched off, the
    // translations are 0.0 and their fields are disabled.
    dialog.setBoundingBox(box(0, 0, 50, 30));
    EXPECT_FALSE(dialog.editGeometry());
    EXPECT_EQ(ui.translateX->text(), "0.0");
    EXPECT_EQ(ui.translateY->text(), "0.0");
    EXPECT_FALSE(ui.translateX->isEnabled());
    EXPECT_FALSE(ui.scale->isEnabled());
    EXPECT_EQ(warningShown(dialog), "");
    EXPECT_EQ(ui.minX->text(), "0");
    EXPECT_EQ(ui.maxX->text(), "50");
    EXPECT_EQ(ui.maxY->text(), "30");
    EXPECT_TRUE(ui.maxX->isReadOnly());
    EXPECT_EQ(ui.minX_label->text(), "Min X (m)");
    EXPECT_EQ(ui.translateYlabel->text(), "Translate (y-coordinate m) ");
    EXPECT_EQ(dialog.translateX(), 0.0);
    EXPECT_EQ(dialog.scaleFactor(), 1.0);
}

TEST_F(DxfImportDlgTest, WarnsOfSuspectSizeOrPositionAndProposesTheNegatedMinima)
{
    // The rows probe both sides of each limit. A width of 101 passes and 101.0001 does not, and a
    // height of exactly 0.99 passes. The origin is suspect when the box lies wholly beyond the
    // limit: a minimum x of 150 is reported, while a box reaching -101 from the left is accepted.
    // With both faults, as 200 wide at 150, one message names both. A NaN coordinate raises no
    // warning, as comparisons with NaN are false.
    const struct {
        const char* name;
        clf::BoundingBox box;
        const char* warning;
    } rows[] = {
        {"0.5 wide", box(0, 0, 0.5, 30), "Detected possible issues with problem geometry, please check dimensions."},
        {"min x 150", box(150, 0, 200, 30), "Detected possible issues with problem geometry, please check origin."},
        {"200 wide at 150", box(150, 0, 350, 30),
         "Detected possible issues with problem geometry, please check dimensions and origin."},
        {"below -L in y", box(0, -200, 50, -101.5), "Detected possible issues with problem geometry, please check origin."},
        {"exactly 101", box(0, 0, 101, 30), ""},
        {"exactly 0.99 high", box(0, 0, 50, 0.99), ""},
        {"101.0001", box(0, 0, 101.0001, 30), "Detected possible issues with problem geometry, please check dimensions."},
        {"max x at -101", box(-130, 0, -101, 30), ""},
        {"empty box", clf::BoundingBox(), "Detected possible issues with problem geometry, please check dimensions and origin."},
        {"one point", box(5, 5, 5, 5), "Detected possible issues with problem geometry, please check dimensions."},
        {"not a number", box(std::nan(""), 0, 5, 5), ""},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        lo::DxfImportDlg dialog;
        dialog.setBoundingBox(row.box);
        EXPECT_EQ(warningShown(dialog), QLatin1String(row.warning));
        // Editing has to be switched on exactly when there is a warning, so an empty text in the
        // row also stands for editing off.
        EXPECT_EQ(dialog.editGeometry(), *row.warning != '\0');
        if (*row.warning) {
            // The field shows nine significant digits, while the answers compared below carry the
            // full value.
            EXPECT_EQ(dialog.form().translateX->text(), QLocale().toString(-row.box.minX(), 'g', 9));
            EXPECT_EQ(dialog.form().translateY->text(), QLocale().toString(-row.box.minY(), 'g', 9));
            EXPECT_EQ(dialog.translateX(), -row.box.minX());
            EXPECT_EQ(dialog.translateY(), -row.box.minY());
        }
    }
}

TEST_F(DxfImportDlgTest, TheProposalComesBackExactlyAndTypedValuesAreReadInTheLengthUnit)
{
    lo::DxfImportDlg dialog;
    const lo::DxfImportDlg::Ui& ui = dialog.form();
    // More digits than the field shows, so an answer read back from the text would differ from the
    // minimum. The text ends in .123457 while the answer keeps .123456789012.
    const double minX = 150.123456789012;
    dialog.setBoundingBox(box(minX, 2.5, minX + 40, 30));
    ASSERT_TRUE(dialog.editGeometry());
    EXPECT_EQ(ui.translateX->text(), "-150.123457");
    EXPECT_EQ(dialog.translateX(), -minX) << "the proposal without the rounding of its text";

    // Unchecking puts 0.0 in the fields, and checking again has to bring back the proposal, still
    // with its full precision.
    ui.EditGeometry->setChecked(false);
    EXPECT_EQ(ui.translateX->text(), "0.0");
    EXPECT_EQ(ui.translateY->text(), "0.0");
    EXPECT_FALSE(dialog.editGeometry());
    ui.EditGeometry->setChecked(true);
    EXPECT_EQ(ui.translateX->text(), "-150.123457");
    EXPECT_EQ(dialog.translateX(), -minX);
    EXPECT_EQ(dialog.translateY(), -2.5);

    // Once the text is changed the proposal no longer counts, and the answer comes from the text.
    ui.translateX->setText(QStringLiteral("10"));
    EXPECT_EQ(dialog.translateX(), 10.0);
    // Text that is not a number answers 0. So does 1e400, which is too large for a double.
    for (const char* text : {"", "-", "abc", "1e400"}) {
        ui.translateX->setText(QLatin1String(text));
        EXPECT_EQ(dialog.translateX(), 0.0) << text;
    }
    ui.scale->setText(QStringLiteral("2.5"));
    EXPECT_EQ(dialog.scaleFactor(), 2.5);
    ui.scale->setText(QString());
    // An empty scale answers 0 and not the initial 1, so a caller has to be ready for a zero
    // factor.
    EXPECT_EQ(dialog.scaleFactor(), 0.0);

    // Typing: at most 3 decimals in a translation, 6 in the scale.
    ui.translateY->clear();
    // Validators act on keys and not on setText(), so the decimals are tested by typing. The
    // fourth decimal of the translation and the seventh of the scale are refused.
    ui.translateY->setFocus();
    QTest::keyClicks(ui.translateY, QStringLiteral("1.23456"));
    EXPECT_EQ(ui.translateY->text(), "1.234");
    ui.scale->clear();
    QTest::keyClicks(ui.scale, QStringLiteral("0.12345678"));
    EXPECT_EQ(ui.scale->text(), "0.123456");

    // In feet the proposal is shown in feet and still answers metres.
    clf::Settings::instance()->setIsImperialUnits(true);
    // A new dialog is made after the switch, so that its labels and numbers are set up in feet
    // from the start.
    lo::DxfImportDlg feet;
    // The box is 5.2 m wide and 3 m high, which is plausible, so its position at 304.8 m is what
    // brings up the proposal. In feet that is 304.8 / 0.3048 = 1000.
    feet.setBoundingBox(box(304.8, 0, 310, 3));
    EXPECT_EQ(feet.form().translateX->text(), "-1000");
    EXPECT_EQ(feet.form().minX_label->text(), "Min X (ft)");
    EXPECT_EQ(feet.form().minX->text(), "1000");
    EXPECT_EQ(feet.translateX(), -304.8);
    feet.form().translateX->setText(QStringLiteral("-10"));
    // Typed text is taken in feet and answered in metres: -10 * 0.3048 = -3.048.
    EXPECT_DOUBLE_EQ(feet.translateX(), -3.048);
}

TEST_F(DxfImportDlgTest, NamesTheDrawingsUnit)
{
    // The unit preference matters just for code 0, where the drawing names no unit. Code 6 reports
    // meters even with feet preferred. Both 21 and -1 are reported as unknown.
    const struct {
        int code;
        bool imperial;
        const char* text;
    } rows[] = {
        {0, false, "The DXF file is unitless, metres will be used by default."},
        {0, true, "The DXF file is unitless, feet will be used by default."},
        {4, false, "Unit used in DXF file is millimeters."},
        {6, true, "Unit used in DXF file is meters."},
        {21, false, "Unit used in DXF file is unknown."},
        {-1, false, "Unit used in DXF file is unknown."},
    };
    for (const auto& row : rows) {
        clf::Settings::instance()->setIsImperialUnits(row.imperial);
        lo::DxfImportDlg dialog;
        // The label has a neutral text until a code is set, which shows that the row's text comes
        // from setDxfUnits().
        EXPECT_EQ(dialog.form().unitLabel->text(), "Units used in DXF file");
        dialog.setDxfUnits(row.code);
        EXPECT_EQ(dialog.form().unitLabel->text(), QLatin1String(row.text)) << row.code;
    }
}

TEST_F(DxfImportDlgTest, ListsTheLayersTrimmedAndAnswersTheirNamesAsRead)
{
    lo::DxfImportDlg dialog;
    const lo::DxfImportDlg::Ui& ui = dialog.form();
    // The names include surrounding spaces and an empty one, which the list has to tidy for
    // display without losing the original.
    dialog.setLayers({QStringLiteral("  walls "), QString(), QStringLiteral("SLAB")});
    ASSERT_EQ(ui.listLayers->count(), 3);
    EXPECT_EQ(ui.listLayers->item(0)->text(), "walls");
    EXPECT_EQ(ui.listLayers->item(1)->text(), "Unnamed Layer");
    for (int row = 0; row < 3; ++row)
        EXPECT_EQ(ui.listLayers->item(row)->checkState(), Qt::Checked);
    // The answers keep the spaces and the empty name, because a caller matches them against the
    // names read from the drawing. The displayed "walls" or "Unnamed Layer" would not match.
    EXPECT_EQ(dialog.selectedLayers(), QStringList({"  walls ", "", "SLAB"}));
    ui.listLayers->item(0)->setCheckState(Qt::Unchecked);
    EXPECT_EQ(dialog.selectedLayers(), QStringList({"", "SLAB"}));

    EXPECT_TRUE(dialog.importLoopsAsSolids());
    EXPECT_FALSE(dialog.importLoopsAsConstructionLines());
    // The two choices exclude each other, so both answers are checked before and after the click.
    ui.constructionLinesRadioButton->click();
    EXPECT_FALSE(dialog.importLoopsAsSolids());
    EXPECT_TRUE(dialog.importLoopsAsConstructionLines());
}

TEST_F(DxfImportDlgTest, OkAcceptsAndCancelRejects)
{
    for (const QDialogButtonBox::StandardButton button : {QDialogButtonBox::Ok, QDialogButtonBox::Cancel}) {
        lo::DxfImportDlg dialog;
        dialog.setDxfUnits(4);
        dialog.setLayers({QStringLiteral("SLAB"), QStringLiteral("  walls ")});
        // Too wide and too far from the origin at once, this box brings up the longest of the
        // warnings, which is the hardest to fit.
        dialog.setBoundingBox(box(150, 0, 350, 30));
        // The handler is set up before exec(), which blocks until the dialog closes. It does its
        // checks from inside that call and then clicks the button that ends it.
        WhenShown<lo::DxfImportDlg> answer([&](lo::DxfImportDlg*) {
            if (button == QDialogButtonBox::Ok) {
                const QLabel* warning = dialog.form().warning;
                // A wrapped label needs more height as it gets narrower, so its height is compared
                // with what its present width requires.
                EXPECT_GE(warning->height(), warning->heightForWidth(warning->width())) << "the warning shown whole";
                saveScreenshot(&dialog, QStringLiteral("lo_dxf_import_dialog"));
            }
            dialog.form().buttonBox->button(button)->click();
        });
        EXPECT_EQ(dialog.exec(), button == QDialogButtonBox::Ok ? QDialog::Accepted : QDialog::Rejected);
    }
}

TEST_F(DxfImportDlgTest, VornHidesTheUnitsAndTheBoxButStillChecksTheGeometry)
{
    // The name is set before the dialog is constructed, since the hidden groups are checked
    // straight after construction.
    QCoreApplication::setApplicationName(QStringLiteral("vorn"));
    lo::DxfImportDlg dialog;
    EXPECT_TRUE(dialog.form().groupBoxUnits->isHidden());
    EXPECT_TRUE(dialog.form().groupBoxBox->isHidden());
    dialog.setBoundingBox(box(0, 0, 1000, 1000));
    EXPECT_FALSE(dialog.editGeometry());
    // The height of 1000 was accepted just above, so the width of 100 is the cause here. Under
    // "zelk" a width of 100 would pass, as the limit there is 101.
    dialog.setBoundingBox(box(0, 0, 100, 1000));
    EXPECT_TRUE(dialog.editGeometry()) << "below vorn's smallest size";

    QCoreApplication::setApplicationName(QStringLiteral("wexo"));
    lo::DxfImportDlg wexo;
    EXPECT_FALSE(wexo.form().groupBoxBox->isHidden());
    // A width of 1000 would bring a warning under "zelk" but is accepted under this name.
    wexo.setBoundingBox(box(0, 0, 1000, 30));
    EXPECT_FALSE(wexo.editGeometry());
    QCoreApplication::setApplicationName(QStringLiteral("other"));
    lo::DxfImportDlg other;
    // Very wide and almost flat, this box would fail both size limits of "zelk". Under a name that
    // is none of the three above it needs no edit.
    other.setBoundingBox(box(0, 0, 1e6, 0.001));
    EXPECT_FALSE(other.editGeometry());
}

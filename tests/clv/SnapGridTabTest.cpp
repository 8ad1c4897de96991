// The "Snap and Grid" page on its own: built-in values, refusals of bad
// input with their texts, what apply writes, and the unit in the labels.
#include "clv/GuiFixture.h"

#include "clv/dialogs/ConstructionLinesSnapGridTab.h"
#include "kernel/Settings.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QSlider>
#include <QTabWidget>

namespace {

// Tests the page without a dialog around it. The page is made last in SetUp and destroyed first in
// TearDown, so it lives wholly within what the base fixture provides.
class SnapGridTabTest : public GuiTest {
protected:
    void SetUp() override
    {
        GuiTest::SetUp();
        startApplication();
        tab = std::make_unique<clv::ConstructionLinesSnapGridTab>();
    }

    void TearDown() override
    {
        // Left to the unique_ptr, the page would be deleted only with the fixture object, after
        // the base class had already torn down its part.
        tab.reset();
        GuiTest::TearDown();
    }

    // Collects the labels at any depth below the page, so the unit test need not know their names
    // or where they sit.
    QStringList labelTexts() const
    {
        QStringList texts;
        for (QLabel* label : tab->findChildren<QLabel*>())
            texts << label->text();
        return texts;
    }

    std::unique_ptr<clv::ConstructionLinesSnapGridTab> tab;
};

TEST_F(SnapGridTabTest, DefaultsAreTheBuiltInValues)
{
    tab->defaults();
    EXPECT_FALSE(tab->checkBoxAutoCalcExtents->isChecked());
    EXPECT_TRUE(tab->groupBoxSnap->isChecked());
    for (QCheckBox* box : {tab->checkBoxPoint, tab->checkBoxPerpendicular, tab->checkBoxLine, tab->checkBoxGrid,
                           tab->checkBoxIntersection})
        EXPECT_TRUE(box->isChecked()) << box->objectName().toStdString();
    EXPECT_EQ(tab->snapMarkerSizeSlider->value(), 3);
    EXPECT_EQ(tab->snapSensitivitySlider->value(), 5);
    EXPECT_TRUE(tab->groupBoxGrid->isChecked());
    // The edits hold text, so the form counts as well as the value: a whole number must read "1"
    // and not "1.0".
    const QList<QPair<QLineEdit*, QString>> edits = {
        {tab->lineEditXSpacing, "1"},         {tab->lineEditYSpacing, "1"},
        {tab->lineEditExtentXMin, "0"},       {tab->lineEditExtentYMin, "0"},
        {tab->lineEditExtentXMax, "5"},       {tab->lineEditExtentYMax, "5"},
        {tab->lineEditXMinorIntervals, "10"}, {tab->lineEditYMinorIntervals, "10"},
    };
    for (const auto& edit : edits)
        EXPECT_EQ(edit.first->text(), edit.second) << edit.first->objectName().toStdString();
    const auto* tabs = tab->findChild<QTabWidget*>(QStringLiteral("snapGridTabWidget"));
    ASSERT_TRUE(tabs);
    EXPECT_EQ(tabs->tabText(0), QStringLiteral("Snap and Grid"));
    tab->resize(435, 531);
    tab->show();
    saveScreenshot(tab.get(), QStringLiteral("snap-and-grid-tab"));
}

TEST_F(SnapGridTabTest, BadInputIsRefusedWithItsReason)
{
    struct Row {
        QLineEdit* edit;
        QString text;
        QString message;
    };
    const QString extents = QStringLiteral(
        "Minimum grid co-ordinates cannot be larger than or equal to maximum co-ordinates - please amend.");
    const QString spacing = QStringLiteral("Major gridline spacing must be greater than zero - please amend.");
    const QString intervals = QStringLiteral("Minor gridline intervals must be greater than zero - please amend.");
    // Each row spoils one field of the default values. A maximum of 0 equals the minimum, and a
    // minimum of 6 lies above the maximum of 5, so both "equal" and "larger" are tried. "abc" is
    // not a number and is refused with the same text as zero intervals.
    const Row rows[] = {
        {tab->lineEditExtentXMax, "0", extents},       {tab->lineEditExtentYMin, "6", extents},
        {tab->lineEditXSpacing, "0", spacing},         {tab->lineEditYSpacing, "-2", spacing},
        {tab->lineEditXMinorIntervals, "0", intervals}, {tab->lineEditYMinorIntervals, "-1", intervals},
        {tab->lineEditXMinorIntervals, "abc", intervals},
    };
    for (const Row& row : rows) {
        // Puts all fields back first; otherwise the bad value of the row before would remain and
        // its message could come up instead.
        tab->defaults();
        row.edit->setText(row.text);
        // Must exist before validateInput() is called, which shows the refusal in a message box
        // and waits for its OK.
        ModalAnswer answer(QStringLiteral("OK"));
        EXPECT_FALSE(tab->validateInput()) << row.edit->objectName().toStdString();
        EXPECT_EQ(answer.text, row.message) << row.edit->objectName().toStdString();
    }
    // The untouched defaults pass, which shows that each refusal above came from the one field
    // changed.
    tab->defaults();
    EXPECT_TRUE(tab->validateInput());
}

TEST_F(SnapGridTabTest, ApplyWritesTheSettingsAndLoadReadsThemBack)
{
    tab->defaults();
    tab->checkBoxPerpendicular->setChecked(false);
    tab->checkBoxIntersection->setChecked(false);
    tab->snapSensitivitySlider->setValue(2);
    tab->lineEditXSpacing->setText(QStringLiteral("0.5"));
    tab->lineEditYMinorIntervals->setText(QStringLiteral("3"));
    tab->apply();
    clf::Settings* settings = clf::Settings::instance();
    // Each snap type adds its own power of two. Point, line and grid are still checked and give 22
    // together; perpendicular and intersection, unchecked above, add nothing.
    EXPECT_EQ(settings->snapTypes(), 2 + 4 + 16);
    EXPECT_EQ(stored("snapTypes").toInt(), 22);
    // The sensitivity is stored as a tenth of the slider position, so 2 becomes 0.2 and load()
    // must turn it back into 2. The marker size is stored as it stands.
    EXPECT_DOUBLE_EQ(settings->snapSensitivity(), 0.2);
    EXPECT_EQ(settings->snapMarkerSize(), 3);
    EXPECT_TRUE(settings->snap());
    EXPECT_TRUE(settings->showGrid());
    EXPECT_DOUBLE_EQ(settings->xSpacing(), 0.5);
    EXPECT_EQ(settings->yIntervals(), 3);
    EXPECT_DOUBLE_EQ(settings->maxExtentX(), 5.0);
    EXPECT_DOUBLE_EQ(stored("maxExtentY").toDouble(), 5.0);
    EXPECT_FALSE(settings->autoCalculateExtents());

    // A second page has none of the first one's widget states, so what it shows after load() must
    // come from the settings.
    clv::ConstructionLinesSnapGridTab other;
    other.load();
    EXPECT_FALSE(other.checkBoxPerpendicular->isChecked());
    EXPECT_TRUE(other.checkBoxGrid->isChecked());
    EXPECT_EQ(other.snapSensitivitySlider->value(), 2);
    EXPECT_EQ(other.lineEditXSpacing->text(), QStringLiteral("0.5"));
    EXPECT_EQ(other.lineEditYMinorIntervals->text(), QStringLiteral("3"));
    EXPECT_EQ(other.lineEditExtentXMax->text(), QStringLiteral("5"));
}

TEST_F(SnapGridTabTest, UncheckingTheGridDisablesGridSnapping)
{
    tab->defaults();
    tab->groupBoxGrid->setChecked(false);
    // With the grid off there is nothing to snap to. The test looks at whether the box can be
    // used, not at its tick.
    EXPECT_FALSE(tab->checkBoxGrid->isEnabled());
    tab->groupBoxGrid->setChecked(true);
    EXPECT_TRUE(tab->checkBoxGrid->isEnabled());
}

TEST_F(SnapGridTabTest, AutomaticExtentsDisableTheirEditsAndTheSpacings)
{
    tab->defaults();
    tab->checkBoxAutoCalcExtents->setChecked(true);
    // The spacings are disabled along with the four extents, but the minor intervals stay open to
    // the user.
    for (QLineEdit* edit : {tab->lineEditExtentXMin, tab->lineEditExtentYMin, tab->lineEditExtentXMax,
                            tab->lineEditExtentYMax, tab->lineEditXSpacing, tab->lineEditYSpacing})
        EXPECT_FALSE(edit->isEnabled()) << edit->objectName().toStdString();
    EXPECT_TRUE(tab->lineEditXMinorIntervals->isEnabled());
    tab->checkBoxAutoCalcExtents->setChecked(false);
    EXPECT_TRUE(tab->lineEditExtentXMin->isEnabled());
    // Switching to automatic and back leaves the typed extents alone: the maximum still reads 5.
    EXPECT_EQ(tab->lineEditExtentXMax->text(), QStringLiteral("5"));
}

TEST_F(SnapGridTabTest, LabelsShowTheCurrentLengthUnit)
{
    tab->load();
    EXPECT_TRUE(labelTexts().contains(QStringLiteral("x spacing (m)"))) << labelTexts().join('|').toStdString();
    // "#L" marks the place of the unit in a label's text. Joining the texts lets one search cover
    // all labels.
    EXPECT_FALSE(labelTexts().join(QString()).contains(QStringLiteral("#L")));
    clf::Settings::instance()->setIsImperialUnits(true);
    // The unit is put in by load(), so the page is loaded again after the change. The first load
    // already replaced the mark with "m", and the second must still arrive at "ft".
    tab->load();
    EXPECT_TRUE(labelTexts().contains(QStringLiteral("y spacing (ft)"))) << labelTexts().join('|').toStdString();
    // Set back because the settings object keeps its values from one test to the next.
    clf::Settings::instance()->setIsImperialUnits(false);
}

} // namespace

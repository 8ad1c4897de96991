// The project-details page: a new project's defaults (stored names, else the
// registered owner, else "None") and how applying stores them, Tools,
// Project Details... on the open project, the tags' closing ";", the rows
// and placeholder by application, and its Test Information... button.
#include "ProductWindowFixture.h"
#include "kernelObj/RunningProduct.h"

#include "clv/window/TestInformation.h"
#include "clv/window/ViewWizardPage.h"
#include "eng/Project.h"
#include "kernel/Settings.h"
#include "lo/gui/WizardProjectDetails.h"
#include "platform/system/System.h"
#include "zelk/gui/Form.h"

#include <QAction>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <functional>

namespace {

// Answers for the value name "RegisteredOwner" alone and ignores its first argument, so a lookup
// of any other name through it gets a null string.
QString registeredOwner(const QString&, const QString& name)
{
    return name == QLatin1String("RegisteredOwner") ? QStringLiteral("Reg Owner") : QString();
}

// Each test starts with the sample open and both stored names emptied. The settings are one shared
// instance with a store behind it, so a name applied in one test would otherwise turn up as the
// default in the next.
class ProjectDetails : public ProductWindowFixture {
protected:
    void SetUp() override
    {
        ProductWindowFixture::SetUp();
        // A skip or a fatal failure in the base SetUp() only returns from that function, so it has
        // to be asked for here before the application is used.
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_TRUE(openSample());
        project = dynamic_cast<eng::Project*>(application->currentProject());
        ASSERT_NE(project, nullptr);
        storeDefaults(QString(), QString());
    }
    // Also runs after an ASSERT has ended a test early, which is why the registry reader and the
    // application name, both process-wide, are put back here and not at the end of the tests.
    void TearDown() override
    {
        platform::setRegistryReader(nullptr);
        QCoreApplication::setApplicationName(QStringLiteral("zelk"));
    }

    // Sets each name on the settings instance and then saves it. The tests look at both sides:
    // stored() at the saved value, defaultAssessor() at the instance.
    static void storeDefaults(const QString& engineer, const QString& organisation)
    {
        clf::Settings* settings = clf::Settings::instance();
        settings->setDefaultAssessor(engineer);
        settings->saveDefaultAssessor();
        settings->setDefaultOrganization(organisation);
        settings->saveDefaultOrganization();
    }
    // Reads the saved value through qSettings(), past the getters of the settings instance. A
    // missing key gives an invalid QVariant, whose toString() is empty.
    static QVariant stored(const char* name) { return clf::Settings::qSettings()->value(clf::Settings::key(name)); }

    // The application's current project, borrowed; null until SetUp() has opened the sample.
    eng::Project* project = nullptr;
};

} // namespace

// Every stage builds a new page, because the proposals are read by defaults() and the names left
// by the page before must show in them: nothing stored gives "None", then "Ada Lovelace", then the
// registered owner.
TEST_F(ProjectDetails, ANewProjectProposesNoneAndTheNamesAppliedBecomeTheNextDefaults)
{
    {
        lo::WizardProjectDetails page;
        page.defaults();
        EXPECT_EQ(page.form().lineEditAssessorName->text(), "None");
        EXPECT_EQ(page.form().lineEditAssessorOrganization->text(), "None");
        // Checked before apply(), so the project has to read "None" as soon as defaults() has run.
        EXPECT_EQ(project->engineer(), "None");
        // Applying an untouched page stores the proposed "None" as a real text, no longer an empty
        // one.
        page.apply();
        EXPECT_EQ(stored("defaultAssessor").toString(), "None");
        EXPECT_EQ(stored("defaultOrganization").toString(), "None");
    }
    {
        lo::WizardProjectDetails page;
        page.defaults();
        page.form().lineEditAssessorName->setText(QStringLiteral("Ada Lovelace"));
        page.form().lineEditAssessorOrganization->setText(QStringLiteral("Analytical Engines"));
        page.apply();
        EXPECT_EQ(stored("defaultAssessor").toString(), "Ada Lovelace");
        // Applied again, the page stores nothing more.
        page.form().lineEditAssessorName->setText(QStringLiteral("Not stored"));
        page.apply();
        EXPECT_EQ(stored("defaultAssessor").toString(), "Ada Lovelace");
    }
    lo::WizardProjectDetails next;
    next.defaults();
    EXPECT_EQ(next.form().lineEditAssessorName->text(), "Ada Lovelace");
    EXPECT_EQ(next.form().lineEditAssessorOrganization->text(), "Analytical Engines");

    // With nothing stored, the registered owner where the platform has one.
    storeDefaults(QString(), QString());
    // Works only because both names were emptied just before: with "Ada Lovelace" still stored,
    // the reader's answer would not be proposed.
    platform::setRegistryReader(registeredOwner);
    lo::WizardProjectDetails registered;
    registered.defaults();
    EXPECT_EQ(registered.form().lineEditAssessorName->text(), "Reg Owner");
    EXPECT_EQ(registered.form().lineEditAssessorOrganization->text(), "None");
}

// The defaults, the project's own values and the typed ones are all different texts, so a value
// taken from or written to the wrong place shows up in a comparison.
TEST_F(ProjectDetails, ToolsProjectDetailsEditsTheOpenProjectAndNeverTheDefaults)
{
    storeDefaults(QStringLiteral("Default Engineer"), QStringLiteral("Default Office"));
    project->setEngineer(QStringLiteral("Existing Engineer"));
    project->setReference(QStringLiteral("R-17"));
    project->setTags(clf::String("Bridge;"));
    // Copied now, because the dialog renames the project before the test ends.
    const QString title = project->title().toQString();
    bool checked = false;
    // Has to exist before the action is triggered: the answer runs while trigger() is still under
    // way, as the check of "checked" right after it shows.
    WhenShown<clv::ViewWizardPage> answer([&](clv::ViewWizardPage* dialog) {
        auto* page = dynamic_cast<lo::WizardProjectDetails*>(dialog->wizardPage());
        // A failed ASSERT leaves only this lambda. "checked" then stays false, and the ASSERT
        // after trigger() ends the test itself.
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(dialog->windowTitle(), "Project Details");
        EXPECT_EQ(page->form().lineEditTitle->text(), title);
        EXPECT_EQ(page->form().lineEditAssessorName->text(), "Existing Engineer");
        EXPECT_EQ(page->form().lineEditRef->text(), "R-17");
        EXPECT_EQ(page->form().lineEditTags->text(), "Bridge;");
        EXPECT_TRUE(page->form().testInformationButton->isVisible());
        saveScreenshot(dialog, QStringLiteral("zelk_project_details"));
        page->form().lineEditTitle->setText(QStringLiteral("Renamed slab"));
        page->form().lineEditAssessorName->setText(QStringLiteral("Changed Engineer"));
        page->form().textEditComments->setPlainText(QStringLiteral("Checked twice"));
        checked = true;
        dialog->buttons()->button(QDialogButtonBox::Ok)->click();
    });
    // Cleared first, so that the mark found afterwards can only come from this edit.
    form->window()->setWindowModified(false);
    form->projectDetailsAct->trigger();
    ASSERT_TRUE(checked);
    EXPECT_TRUE(form->window()->isWindowModified());
    EXPECT_EQ(project->title().toQString(), "Renamed slab");
    EXPECT_EQ(project->engineer(), "Changed Engineer");
    EXPECT_EQ(project->comments().toQString(), "Checked twice");
    // The tags already ended in ";" and were not edited, so no second one may be added.
    EXPECT_EQ(project->tags().toQString(), "Bridge;");
    EXPECT_EQ(stored("defaultAssessor").toString(), "Default Engineer");
    EXPECT_EQ(clf::Settings::instance()->defaultAssessor(), "Default Engineer");
}

TEST_F(ProjectDetails, AClickAtTheEndOfEmptyTagsPutsTheCursorBeforeASemicolon)
{
    project->setTags(clf::String());
    lo::WizardProjectDetails page;
    page.load();
    page.show();
    // The line needs an active window to take the focus and the typed keys.
    QApplication::setActiveWindow(&page);
    QLineEdit* tags = page.form().lineEditTags;
    ASSERT_TRUE(tags->text().isEmpty());
    // Ten pixels in from the right edge at half height, which is beyond the end of an empty text.
    QTest::mouseClick(tags, Qt::LeftButton, Qt::NoModifier, QPoint(tags->width() - 10, tags->height() / 2));
    EXPECT_EQ(tags->text(), ";");
    EXPECT_EQ(tags->cursorPosition(), 0);
    QTest::keyClicks(tags, QStringLiteral("Bridge"));
    EXPECT_EQ(tags->text(), "Bridge;");
    // The six letters went in before the ";", so the cursor stands at 6, between "Bridge" and the
    // ";" at index 6.
    EXPECT_EQ(tags->cursorPosition(), 6);
    // Moving to the end of a text without the closing ";" adds it.
    tags->setText(QStringLiteral("Slab"));
    // setText() moves the cursor to the end, position 4. That move alone brings the ";", and the
    // cursor stays at 4 in front of it.
    EXPECT_EQ(tags->text(), "Slab;");
    EXPECT_EQ(tags->cursorPosition(), 4);
    saveScreenshot(&page, QStringLiteral("zelk_project_details_tags"));
}

TEST_F(ProjectDetails, RowsAndPlaceholderFollowTheApplication)
{
    const struct {
        const char* name;
        const char* placeholder;
        bool locationShown;
        bool mapShown;
    } cases[] = {
        {"zelk", "Add tags to help find projects later. e.g. 'Bridge Slab; Building Slab'", true, false},
        {"tarno", "Add tags to help find projects later.", false, false},
        {"wexo", "Add tags to help find projects later. e.g. 'Railway; Embankment; London Clay'", true, true},
    };
    for (const auto& row : cases) {
        // Declared before the page, so the page is built while this product is running and
        // destroyed before the product is.
        RunningProduct product(QLatin1String(row.name));
        lo::WizardProjectDetails page;
        page.defaults();
        EXPECT_EQ(page.form().lineEditTags->placeholderText(), QLatin1String(row.placeholder)) << row.name;
        // isHidden() tells whether the row itself was hidden. isVisible() would be false for every
        // row here, since the page has not been shown yet.
        EXPECT_EQ(!page.form().lineEditLocation->isHidden(), row.locationShown) << row.name;
        EXPECT_EQ(!page.form().textLabelLocation->isHidden(), row.locationShown) << row.name;
        EXPECT_EQ(!page.form().lineEditMap->isHidden(), row.mapShown) << row.name;
        EXPECT_EQ(!page.form().textLabelMap->isHidden(), row.mapShown) << row.name;
        if (QLatin1String(row.name) == QLatin1String("zelk")) {
            page.show();
            saveScreenshot(&page, QStringLiteral("zelk_project_details_new"));
        }
    }
}

TEST_F(ProjectDetails, TestInformationOpensOverThePageOnTheProjectsRecord)
{
    lo::WizardProjectDetails page;
    page.load();
    page.show();
    bool seen = false;
    WhenShown<clv::TestInformation> answer([&](clv::TestInformation* dialog) {
        seen = true;
        EXPECT_EQ(dialog->parentWidget(), &page);
        EXPECT_EQ(dialog->record(), project->testInformation());
        EXPECT_EQ(dialog->form().testName->text(), project->title().toQString());
        saveScreenshot(dialog, QStringLiteral("zelk_project_details_test_information"));
        dialog->cancel();
    });
    // The dialog is answered and cancelled before click() returns, so both checks below see the
    // state after closing, when "current" must be null again.
    page.form().testInformationButton->click();
    EXPECT_TRUE(seen);
    EXPECT_EQ(clv::TestInformation::current, nullptr);
}

// The "Solve" and "Export" pages of the product window's preferences, in
// the window's dialog (Tools, Preferences...): what each OK writes to the
// settings file, the animation threshold's choices, the camera keys, the
// export width's checks and warning, and the connection colour. Screenshots
// go to build/screenshots/.
#include "clv/GuiFixture.h"
#include "zelk/window/ScriptedColour.h"
#include "kernelObj/RunningProduct.h"

#include "clv/viewer/Viewer.h"
#include "kernel/Project.h"
#include "lo/Connection.h"
#include "lo/Project.h"
#include "lo/gui/Preferences.h"
#include "lo/gui/PreferencesAnimationTab.h"
#include "lo/gui/PreferencesSolveTab.h"
#include "ult/Settings.h"
#include "zelk/gui/Form.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>

#include <Inventor/nodes/SoCamera.h>


// Drives the preferences dialog of the running window as a user would: a test opens a page, sets
// its widgets, presses OK and compares the keys then found in the settings file. The application,
// its form, the open project and the settings store are shared and outlive a test, so tests that
// change stored defaults, the refinement, the view or the colour put ordinary values back at their
// end. The helpers for the widgets and for OK work on the dialog that open() found, so open() has
// to come first.
class SolveAndExportPreferences : public ::testing::Test {
protected:
    void SetUp() override
    {
        application = clf::Application::instance();
        form = dynamic_cast<zelk::Form*>(application->form());
        ASSERT_NE(form, nullptr);
        project = application->currentProject();
        ASSERT_NE(project, nullptr);
        project->setLocked(false);
        boxes = std::make_unique<MessageBoxes>(QStringList{"OK"}, QStringLiteral("zelk_preferences_box"));
    }

    // Runs after a failed assertion too, so a dialog that a test left open is hidden here. The
    // colour hook is cleared for every test, though only the colour test sets it.
    void TearDown() override
    {
        if (dialog)
            dialog->hide();
        boxes.reset();
        project->setLocked(false);
        clf::guiHooks().chooseColor = nullptr;
    }

    // Tools, Preferences... and the page.
    lo::Preferences* open(const char* page)
    {
        // Returns null when the form has no dialog or the dialog is not exposed in time. A page
        // name that matches no tab is not an error: the tab shown before stays current.
        form->preferences();
        dialog = form->preferencesDialog;
        if (!dialog)
            return nullptr;
        QTabWidget* tabs = dialog->form().tabWidget;
        for (int i = 0; i < tabs->count(); ++i)
            if (tabs->tabText(i) == QLatin1String(page))
                tabs->setCurrentIndex(i);
        // The screenshots grab the screen: the dialog must be on it first.
        if (!QTest::qWaitForWindowExposed(dialog))
            return nullptr;
        QApplication::processEvents();
        return dialog;
    }
    void ok()
    {
        QTest::mouseClick(dialog->form().okButton, Qt::LeftButton);
        QApplication::processEvents();
    }
    const lo::PreferencesSolveTab::Ui& solve() const { return dialog->solveTab()->form(); }
    const lo::PreferencesAnimationTab::Ui& output() const { return dialog->exportTab()->form(); }

    // What the settings file holds under "/defaultOptions/".
    static QVariant inFile(const char* name)
    {
        QSettings* store = clf::Settings::qSettings();
        // sync() writes pending changes out before a second QSettings object opens the same file
        // in the same format. A key that is absent comes back as an invalid QVariant, which the
        // test without camera keys relies on.
        store->sync();
        QSettings file(store->fileName(), store->format());
        return file.value(clf::Settings::key(name));
    }
    static void setInStore(const char* name, const QVariant& value)
    {
        // Goes straight to the store, past the setters of the settings classes, so a test can
        // plant a value of the wrong type, such as a text for a width.
        clf::Settings::qSettings()->setValue(clf::Settings::key(name), value);
    }
    static void removeFromStore(const char* name) { clf::Settings::qSettings()->remove(clf::Settings::key(name)); }

    clf::Application* application = nullptr;
    zelk::Form* form = nullptr;
    clf::Project* project = nullptr;
    // Null until open() has run; the window's form supplies it, and TearDown hides it without
    // deleting it.
    lo::Preferences* dialog = nullptr;
    std::unique_ptr<MessageBoxes> boxes;
};

TEST_F(SolveAndExportPreferences, TheAnimateChoiceWritesItsThresholdAndTheWindowFollowsIt)
{
    ASSERT_NE(open("Solve"), nullptr);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_FALSE(dialog->resetButton()->isVisible());
    EXPECT_FALSE(dialog->showNewProjectCheckBox()->isVisible());
    saveScreenshot(dialog, QStringLiteral("zelk_preferences_solve"));
    EXPECT_EQ(solve().comboBoxWarningLevel->currentText(), "Warnings and errors only") << "the default level 1";

    // Without a position the click would land on the widget's centre, which on a wide radio button
    // can lie beyond the indicator and its text and choose nothing. The point (6, 6) stays near
    // the indicator.
    QTest::mouseClick(solve().radioButtonDontAnimate, Qt::LeftButton, Qt::NoModifier, QPoint(6, 6));
    EXPECT_EQ(solve().lineEditAnimateNodesNum->text(), "0");
    EXPECT_FALSE(solve().lineEditAnimateNodesNum->isEnabled());
    QTest::mouseClick(solve().radioButtonAnimate, Qt::LeftButton, Qt::NoModifier, QPoint(6, 6));
    EXPECT_EQ(solve().lineEditAnimateNodesNum->text(), "1000");
    EXPECT_TRUE(solve().lineEditAnimateNodesNum->isEnabled());

    auto* layout = dynamic_cast<lo::Project*>(project);
    ASSERT_NE(layout, nullptr);
    const unsigned int target = layout->refinement();
    // A fixed refinement gives the thresholds below something to be compared with; the project's
    // own value is kept in target and set again after the loop.
    layout->setRefinement(1000);
    // The threshold is inclusive: with a refinement of 1000, a stored 1000 animates and 999 does
    // not. The last column is a separate matter, since the next opening chooses "animate" for any
    // threshold here but 0: 999 still shows it chosen although this project would not animate.
    const struct {
        QString typed;
        unsigned int stored;
        bool animates;
        bool animateChosenNext;
    } cases[] = {
        {"1000", 1000, true, true},
        {"999", 999, false, true},
        {"0", 0, false, false},
        {"", 0, false, false}, // empty reads 0
    };
    for (const auto& c : cases) {
        open("Solve");
        // Planted after the page has loaded, so the true read back further down can only come from
        // this OK.
        setInStore("animateAfterSolve", false);
        solve().lineEditAnimateNodesNum->setText(c.typed);
        ok();
        EXPECT_FALSE(dialog->isVisible());
        EXPECT_EQ(inFile("animateAfterSolveThreshold").toUInt(), c.stored) << c.typed.toStdString();
        EXPECT_EQ(inFile("animateAfterSolve").toBool(), true) << "written as true on every OK";
        EXPECT_EQ(lo::Form::animatesAfterSolve(layout), c.animates) << c.typed.toStdString();
        open("Solve");
        EXPECT_EQ(solve().radioButtonAnimate->isChecked(), c.animateChosenNext) << c.typed.toStdString();
        EXPECT_EQ(solve().radioButtonDontAnimate->isChecked(), !c.animateChosenNext);
        EXPECT_EQ(solve().lineEditAnimateNodesNum->text(), QString::number(c.stored));
        dialog->hide();
    }
    layout->setRefinement(target);
    ult::Settings::instance()->setAnimateAfterSolveThreshold(1000);
}

TEST_F(SolveAndExportPreferences, TheSolverChoicesAreStoredKeyByKey)
{
    open("Solve");
    solve().comboBoxWarningLevel->setCurrentIndex(2);
    solve().precisionSpinBox->setValue(6);
    solve().checkBoxDisplayIteration->setChecked(true);
    solve().checkBoxDisplayScaling->setChecked(false);
    ok();
    EXPECT_EQ(inFile("onSolveWarningDisplayLevel").toInt(), 2);
    EXPECT_EQ(inFile("solveAnswerPrecision").toInt(), 6);
    EXPECT_EQ(inFile("displayIterationInformation").toBool(), true);
    EXPECT_EQ(inFile("displayScalingInformation").toBool(), false);
    EXPECT_EQ(ult::Settings::instance()->onSolveWarningDisplayLevel(), 2) << "the cached value too";

    // Cancel stores nothing and the next opening shows the stored values.
    open("Solve");
    // The rejected index 0 must vanish from the widget as well as stay out of the file: the dialog
    // object is reused, and the second opening has to load the stored 2 again.
    solve().comboBoxWarningLevel->setCurrentIndex(0);
    QTest::mouseClick(dialog->form().cancelButton, Qt::LeftButton);
    EXPECT_EQ(inFile("onSolveWarningDisplayLevel").toInt(), 2);
    open("Solve");
    EXPECT_EQ(solve().comboBoxWarningLevel->currentIndex(), 2);

    // Sets ordinary values again through the setters, since the settings object is shared with the
    // tests that follow.
    ult::Settings* settings = ult::Settings::instance();
    settings->setOnSolveWarningDisplayLevel(1);
    settings->setSolveAnswerPrecision(4);
    settings->setDisplayIterationInformation(false);
}

TEST_F(SolveAndExportPreferences, TheCameraKeysFollowTheModeAndTheViewAtOK)
{
    if (!form->viewer() || !form->viewer()->camera())
        GTEST_SKIP() << "No OpenGL context here (run under xvfb-run): the window makes no 3D view.";
    // Planted before the page opens, because the page chooses its camera mode from the stored
    // value as it loads.
    setInStore("zelk3dViewDefault", false);
    open("Solve");
    EXPECT_TRUE(solve().groupBoxCamera->isVisible());
    EXPECT_EQ(solve().cameraLineEdit->text(), "User");
    EXPECT_EQ(dialog->solveTab()->cameraMode(), 2);
    // The view turned while the dialog is open, "Use Current View" not pressed.
    const SbRotation turned(SbVec3f(1, 0, 0), 0.5f);
    form->viewer()->camera()->orientation.setValue(turned);
    ok();
    float q[4];
    // Open Inventor gives the quaternion as x, y, z, w. Half a radian about the x axis is (sin
    // 0.25, 0, 0, cos 0.25), about (0.2474, 0, 0, 0.9689), and the four keys hold it in that
    // order.
    turned.getValue(q[0], q[1], q[2], q[3]);
    EXPECT_EQ(inFile("zelk3dViewDefault").toBool(), false);
    const char* const keys[] = {"zelk3dViewQ0", "zelk3dViewQ1", "zelk3dViewQ2", "zelk3dViewQ3"};
    for (int i = 0; i < 4; ++i)
        EXPECT_NEAR(inFile(keys[i]).toDouble(), q[i], 1e-6) << keys[i];

    open("Solve");
    QTest::mouseClick(solve().pushButtonCameraReset, Qt::LeftButton);
    EXPECT_EQ(solve().cameraLineEdit->text(), "Default");
    ok();
    EXPECT_EQ(inFile("zelk3dViewDefault").toBool(), true);
    // No rotation, with w last. These values are exact in floating point, so they are compared
    // without a tolerance.
    const double identity[] = {0, 0, 0, 1};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(inFile(keys[i]).toDouble(), identity[i]) << keys[i];
    form->viewer()->topView();
}

TEST_F(SolveAndExportPreferences, AnotherApplicationHasNoCameraGroupAndWritesNoCameraKeys)
{
    {
        RunningProduct wexo(QStringLiteral("wexo"));
        // A dialog of the test's own, not the window's: the fixture's pointer stays null here, so
        // ok(), solve() and output() cannot be used. It is destroyed before wexo at the end of the
        // block.
        lo::Preferences other(form->window());
        // Earlier tests may have stored these keys; with them gone, finding them absent after OK
        // shows that OK wrote none.
        for (const char* key : {"zelk3dViewDefault", "zelk3dViewQ0", "zelk3dViewQ3"})
            removeFromStore(key);
        other.loadAndShow();
        EXPECT_TRUE(other.solveTab()->form().groupBoxCamera->isHidden());
        EXPECT_FALSE(other.exportTab()->form().groupBoxAnimation->isHidden()) << "the frames are offered";
        EXPECT_EQ(other.solveTab()->cameraMode(), 0);
        saveScreenshot(&other, QStringLiteral("zelk_preferences_other_application"));
        QTest::mouseClick(other.form().okButton, Qt::LeftButton);
        for (const char* key : {"zelk3dViewDefault", "zelk3dViewQ0", "zelk3dViewQ3"})
            EXPECT_FALSE(inFile(key).isValid()) << key;
    }
}

TEST_F(SolveAndExportPreferences, TheExportPageStoresAWidthFrom100To2400AndKeepsTheHiddenFrames)
{
    clf::Settings* settings = clf::Settings::instance();
    // Each of these three is the opposite of what the end of the test sets, so an OK that wrote
    // defaults for the hidden controls would be noticed.
    settings->setIncludeInterimSolutionsInAnimation(true);
    settings->setIncludeFinalSolutionDeformedInAnimation(false);
    settings->setDisplayNodesInAnimation(1);
    setInStore("saveAllFrames", true);
    setInStore("exportedImageWidth", QStringLiteral("wide"));
    open("Export");
    EXPECT_TRUE(output().imageSizeEdit->isVisible());
    EXPECT_TRUE(output().groupBoxAnimation->isHidden()) << "the product shows the width only";
    EXPECT_EQ(output().imageSizeEdit->text(), "800") << "a stored text reads as the default";
    EXPECT_TRUE(output().interimSolution->isChecked());
    EXPECT_TRUE(output().nodesBox->isChecked());
    saveScreenshot(dialog, QStringLiteral("zelk_preferences_export"));
    // The page already shows 800. With the same number in the store in place of the text, this OK
    // counts as unchanged and brings no message.
    setInStore("exportedImageWidth", 800);
    ok();
    EXPECT_EQ(inFile("saveAllFrames").toBool(), false);
    EXPECT_EQ(inFile("includeInterimSolutionsInAnimation").toBool(), true) << "hidden, written back unchanged";
    EXPECT_EQ(inFile("includeFinalSolutionDeformedInAnimation").toBool(), false);
    EXPECT_EQ(inFile("displayNodesInAnimation").toInt(), 1);
    EXPECT_EQ(inFile("exportedImageWidth").toInt(), 800);
    EXPECT_TRUE(boxes->texts.isEmpty()) << "unchanged: no message";

    // The rows build on each other, as each starts from the width the one before stored. 1200 to
    // 1600 on a locked project brings one message, and 1600 again brings none. The empty text and
    // 50, which is below the minimum of 100, leave 1600 stored without a message.
    const struct {
        QString typed;
        bool locked;
        int stored;
        int messages;
    } cases[] = {
        {"1200", false, 1200, 0},
        {"1600", true, 1600, 1},
        {"1600", true, 1600, 0}, // unchanged, locked or not: nothing
        {"", false, 1600, 0},    // unfinished texts keep the stored width
        {"50", true, 1600, 0},
    };
    for (const auto& c : cases) {
        boxes->texts.clear();
        project->setLocked(c.locked);
        open("Export");
        output().imageSizeEdit->setText(c.typed);
        ok();
        // Leaves time for a message that appears only after the click has returned, so that a
        // count of 0 means something.
        QTest::qWait(100);
        EXPECT_EQ(inFile("exportedImageWidth").toInt(), c.stored) << c.typed.toStdString();
        EXPECT_EQ(boxes->texts.size(), c.messages) << c.typed.toStdString();
        if (c.messages) {
            EXPECT_EQ(boxes->texts.value(0), "Changes to animation width will only be applied when you solve again.");
        }
        EXPECT_EQ(inFile("saveAllFrames").toBool(), false);
    }
    project->setLocked(false);
    settings->setIncludeInterimSolutionsInAnimation(false);
    settings->setIncludeFinalSolutionDeformedInAnimation(true);
    settings->setDisplayNodesInAnimation(0);
    setInStore("exportedImageWidth", 800);
}

TEST_F(SolveAndExportPreferences, TheConnectionColourTakesAChosenColourButNotItsOpacity)
{
    // A reference to the program's shared colour, so the assignments below change it for everyone;
    // kept is a copy for setting it back.
    lo::Connection::Color& colour = lo::Connection::color();
    const lo::Connection::Color kept = colour;
    // An opacity other than the 40 of the scripted answer, so taking that over would show.
    colour = {255, 255, 255, 100};
    clf::guiHooks().chooseColor = &ScriptedColour::choose;
    open("Solve");
    // With no answer the chooser yields no colour, and the white set above must remain.
    ScriptedColour::answer.reset();
    dialog->solveTab()->connectionColor();
    EXPECT_EQ(colour.red, 255);
    EXPECT_EQ(colour.green, 255);
    // From (255, 255, 255, 100) and the answer (10, 20, 30, 40) the result is (10, 20, 30, 100):
    // three channels are taken and the old opacity stays.
    ScriptedColour::answer = QColor(10, 20, 30, 40);
    dialog->solveTab()->connectionColor();
    EXPECT_EQ(colour.red, 10);
    EXPECT_EQ(colour.green, 20);
    EXPECT_EQ(colour.blue, 30);
    EXPECT_EQ(colour.alpha, 100);
    colour = kept;
}

// The scenario bar: filled from the project's names, renamed in place.
#include "clv/GuiFixture.h"

#include "clv/window/ScenarioTabs.h"

#include <QLineEdit>
#include <QMainWindow>
#include <QSignalSpy>
#include <QTest>

// Drives the scenario bar in a shown window and checks when it has tabs, when it reports a change
// and how a tab is renamed in place. The bar reads its labels from a static name source that the
// fixture points at its own list, so a test changes the list and calls rebuildTabs to see the
// effect. TearDown withdraws the source, because the lambda holds this fixture and would outlive
// it.
class ScenarioTabsTest : public GuiTest {
protected:
    void SetUp() override
    {
        GuiTest::SetUp();
        startApplication();
        application->createProject();
        clv::ScenarioTabs::setNameSource([this] { return names; });
        window.resize(600, 300);
        tabs = new clv::ScenarioTabs(&window);
        tabs->setGeometry(0, 250, 600, 40);
        tabs->show();
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    }

    void TearDown() override
    {
        clv::ScenarioTabs::setNameSource(nullptr);
        GuiTest::TearDown();
    }

    void doubleClick(QPoint at)
    {
        // Qt delivers a click before the double-click event, so both are sent.
        QTest::mouseClick(tabs, Qt::LeftButton, Qt::NoModifier, at);
        QTest::mouseDClick(tabs, Qt::LeftButton, Qt::NoModifier, at);
    }

    QStringList names;
    QMainWindow window;
    clv::ScenarioTabs* tabs = nullptr;
};

TEST_F(ScenarioTabsTest, OneTabPerScenarioOnlyWhenThereAreSeveral)
{
    EXPECT_EQ(tabs->shape(), QTabBar::TriangularSouth);
    QSignalSpy changes(tabs, &clv::ScenarioTabs::currentTabChanged);
    names = QStringList{"Dead"};
    tabs->rebuildTabs();
    EXPECT_EQ(tabs->count(), 0);
    names = QStringList{"Dead", "Imposed"};
    tabs->rebuildTabs();
    EXPECT_EQ(tabs->count(), 2);
    EXPECT_EQ(tabs->currentIndex(), 0);
    EXPECT_EQ(changes.count(), 0);

    tabs->disconnectTabChanges();
    // This move happens while disconnected and goes unreported; the move back to 0 is the single
    // change counted.
    tabs->setCurrentIndex(1);
    tabs->connectTabChanges();
    EXPECT_EQ(changes.count(), 0);
    tabs->setCurrentIndex(0);
    EXPECT_EQ(changes.count(), 1);
}

TEST_F(ScenarioTabsTest, DoubleClickRenamesTheTabUntilTheEditorCloses)
{
    names = QStringList{"Dead", "Imposed", "Wind"};
    tabs->rebuildTabs();
    doubleClick(tabs->tabRect(1).center());
    QLineEdit* editor = tabs->renameEditor();
    ASSERT_NE(editor, nullptr);
    EXPECT_TRUE(editor->isVisible());
    EXPECT_EQ(editor->selectedText(), QStringLiteral("Imposed"));
    saveScreenshot(&window, QStringLiteral("scenario_tabs_rename"));
    // The whole old name is selected, so typing replaces it.
    QTest::keyClicks(editor, QStringLiteral("Snow"));
    QTest::keyClick(editor, Qt::Key_Return);
    EXPECT_EQ(tabs->tabText(1), QStringLiteral("Snow"));
    EXPECT_FALSE(editor->isVisible());

    // A resize commits an open editor; a later one renames nothing.
    doubleClick(tabs->tabRect(2).center());
    // An empty name is accepted too. That commit closes the editor, so "Other", set on it
    // afterwards, does not reach the tab at the second resize.
    tabs->renameEditor()->setText(QString());
    tabs->resize(500, 40);
    QApplication::processEvents();
    EXPECT_EQ(tabs->tabText(2), QString());
    tabs->renameEditor()->setText(QStringLiteral("Other"));
    tabs->resize(550, 40);
    QApplication::processEvents();
    EXPECT_EQ(tabs->tabText(2), QString());

    // Right of the last tab: nothing opens.
    QLineEdit* before = tabs->renameEditor();
    QTest::mouseDClick(tabs, Qt::LeftButton, Qt::NoModifier, QPoint(tabs->width() - 5, tabs->height() / 2));
    EXPECT_EQ(tabs->renameEditor(), before);
    EXPECT_FALSE(before->isVisible());
}

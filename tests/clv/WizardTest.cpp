// The wizard framework: stepping through pages and their inner tabs, the
// validation and saving of the page left, the Quick Tips, the empty-project
// wizard and the one-page dialog.
#include "GuiFixture.h"

#include "clv/dialogs/ConstructLinesWizard.h"
#include "clv/dialogs/ConstructionLinesSnapGridTab.h"
#include "clv/dialogs/MessageDialog.h"
#include "clv/dialogs/Wizard.h"
#include "clv/dialogs/WizardTabs.h"
#include "clv/window/FullForm.h"
#include "clv/window/TabWidget.h"
#include "clv/window/ViewWizardPage.h"
#include "kernel/ActionsStack.h"
#include "kernel/Project.h"

#include <QAction>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTabBar>
#include <QTest>
#include <QVBoxLayout>

#include <memory>
#include <stdexcept>

namespace {

// A page with the given inner tabs that counts what the wizard asks of it.
class CountingPage : public clv::WizardTabs {
public:
    // Adds one inner tab for each name and hands the tab bar to the wizard through pageTabBar. An
    // empty list still gives a tab bar, but one without tabs, whose current index is -1.
    explicit CountingPage(QStringList tabs)
    {
        auto* layout = new QVBoxLayout(this);
        auto* inner = new clv::TabWidget(this);
        for (const QString& tab : tabs)
            inner->addTab(new QWidget, tab);
        layout->addWidget(inner);
        pageTabBar = inner->tabBar();
    }
    void retranslateUi() override {}
    void load() override { ++loads; }
    // The throw comes before the count, so applies holds the successful calls and a failed attempt
    // leaves it unchanged.
    void apply() override
    {
        if (throwOnApply)
            throw std::runtime_error("The page could not be applied.");
        ++applies;
    }
    void saveData() override { ++saves; }
    bool validateInput() override { return valid; }
    int tab() const { return pageTabBar->currentIndex(); }

    int loads = 0;
    int applies = 0;
    int saves = 0;
    bool valid = true;
    bool throwOnApply = false;
};

class ThreePageWizard : public clv::Wizard {
public:
    // Pages are placed before rebuild(), and the call is made here, after the base constructor has
    // finished, so that a virtual call from rebuild() reaches the createListItems() of this class.
    // While the base constructor runs, the override is not yet in effect.
    ThreePageWizard()
    {
        first = new CountingPage({});
        second = new CountingPage({"A", "B", "New..."});
        third = new CountingPage({"X", "Y"});
        placePage(0, first);
        placePage(1, second);
        placePage(2, third);
        rebuild();
    }
    // The number given with each text is the index the page was placed at, which ties the list row
    // to the page in the stack.
    void createListItems() override
    {
        addListItem(QStringLiteral("Project"), 0);
        addListItem(QStringLiteral("Geometry"), 1);
        addListItem(QStringLiteral("Materials"), 2);
    }

    CountingPage* first;
    CountingPage* second;
    CountingPage* third;
};

// Answers the next modal window with a function of it.
// Answers not given by the end of a test are dropped with it: a later test's
// window must never meet an earlier test's answer.
QList<QPointer<QTimer>>& pendingAnswers()
{
    // QPointer turns null once its timer is deleted, so timers that have fired and removed
    // themselves can stay in the list. Deleting a null pointer in dropPendingAnswers() does
    // nothing, and the timers still waiting are really deleted.
    static QList<QPointer<QTimer>> timers;
    return timers;
}

void dropPendingAnswers()
{
    for (const QPointer<QTimer>& timer : pendingAnswers())
        delete timer.data();
    pendingAnswers().clear();
}

// Call this before the code that opens the window, since a modal call blocks and only its event
// loop lets the timer run. The timer polls every 20 ms and has no parent; it ends itself after the
// answer or is ended by dropPendingAnswers().
void whenModal(std::function<void(QWidget*)> answer)
{
    auto* timer = new QTimer;
    pendingAnswers() << timer;
    // Shared because the lambda is copied into the connection: the copies must go on with the same
    // polling state from one tick to the next, after this function has returned.
    auto settled = std::make_shared<SettledModal>();
    QObject::connect(timer, &QTimer::timeout, [timer, answer, settled] {
        if (QWidget* modal = settled->poll()) {
            // Stopped before the answer runs, because the answer may open an event loop of its own
            // and a further tick would answer twice. deleteLater() is used since the timer is
            // still emitting its signal.
            timer->stop();
            timer->deleteLater();
            answer(modal);
        }
    });
    timer->start(20);
}

// The same for the first modal dialog of the class once it is shown: a
// slow start never hands the answer another window.
template <class Dialog>
void whenDialog(std::function<void(Dialog*)> answer)
{
    auto* timer = new QTimer;
    pendingAnswers() << timer;
    auto settled = std::make_shared<SettledModal>();
    QObject::connect(timer, &QTimer::timeout, [timer, answer, settled] {
        // The cast gives null both when no window has settled and when it is of another class;
        // either way the timer keeps polling. whenModal() instead spends its answer on the first
        // window that comes.
        auto* dialog = qobject_cast<Dialog*>(settled->poll());
        if (dialog) {
            timer->stop();
            timer->deleteLater();
            answer(dialog);
        }
    });
    timer->start(20);
}

} // namespace

class WizardTest : public GuiTest {
protected:
    // The wizard keeps the tip setting in a static value, so writing the store is not enough:
    // loadShowTipSetting() must follow to bring the value up to date. It comes after start(), when
    // the store and the form are ready.
    void SetUp() override
    {
        GuiTest::SetUp();
        names = std::make_unique<DefaultNames>();
        start(new clv::FullForm);
        // No tips unless a test asks for them.
        store()->setValue(clf::Settings::key("showTip"), false);
        clv::Wizard::loadShowTipSetting();
    }
    // Runs in the reverse order of SetUp(). Waiting timers go first, so none can fire into a
    // window during the teardown, and the default names are released last, after the base class
    // has finished.
    void TearDown() override
    {
        dropPendingAnswers();
        GuiTest::TearDown();
        names.reset();
    }

    std::unique_ptr<DefaultNames> names;
};

TEST_F(WizardTest, NextAndBackStepThroughPagesAndTheirTabs)
{
    ThreePageWizard wizard;
    wizard.show();
    EXPECT_EQ(wizard.row(), 0);
    EXPECT_FALSE(wizard.backButton()->isEnabled());
    EXPECT_TRUE(wizard.nextButton()->isEnabled());
    EXPECT_FALSE(wizard.okButton()->isVisible());

    // Row and inner tab after each press.
    const struct {
        // A tab of -1 stands for a page without inner tabs. From Geometry's tab B, Next passes
        // over "New..." to Materials, and Back from there returns to B at index 1, not to index 2.
        // On the last page Next is off even at tab X, with Y beside it.
        const char* press;
        int row;
        int tab;
        bool next;
        bool back;
    } steps[] = {
        {"next", 1, 0, true, true},
        {"next", 1, 1, true, true},
        // The next tab is "New...": on to the next page.
        {"next", 2, 0, false, true},
        // Back lands on the last real tab of the page before.
        {"back", 1, 1, true, true},
        {"back", 1, 0, true, true},
        {"back", 0, -1, true, false},
    };
    for (const auto& step : steps) {
        QPushButton* button = QLatin1String(step.press) == QLatin1String("next") ? wizard.nextButton()
                                                                                  : wizard.backButton();
        QTest::mouseClick(button, Qt::LeftButton);
        EXPECT_EQ(wizard.row(), step.row) << step.press;
        EXPECT_EQ(wizard.stack()->currentIndex(), step.row);
        if (step.tab >= 0) {
            // The cast holds because ThreePageWizard places nothing but CountingPage objects.
            EXPECT_EQ(static_cast<CountingPage*>(wizard.wizardPages()[size_t(step.row)])->tab(), step.tab);
        }
        EXPECT_EQ(wizard.nextButton()->isEnabled(), step.next) << step.press << " to " << step.row;
        EXPECT_EQ(wizard.backButton()->isEnabled(), step.back) << step.press << " to " << step.row;
    }
    // Each page left was saved: 0→1, 1→2, 2→1, 1→0.
    EXPECT_EQ(wizard.first->saves, 1);
    // Six presses give four saves: the two steps between tabs A and B stay on the same page and
    // save nothing. Geometry is left twice, once forwards and once backwards, the other pages once
    // each.
    EXPECT_EQ(wizard.second->saves, 2);
    EXPECT_EQ(wizard.third->saves, 1);
    saveScreenshot(&wizard, QStringLiteral("wizard_three_pages"));
}

TEST_F(WizardTest, RefusedPageKeepsTheListOnItsItem)
{
    ThreePageWizard wizard;
    wizard.show();
    wizard.first->valid = false;
    QSignalSpy cancelled(&wizard, &clv::Wizard::cancelled);
    // The list moves its selection first and the wizard then puts it back on row 0, so list, row
    // and stack must all be checked. Validation comes before saving, which is why the refused page
    // has no save.
    wizard.list()->setCurrentRow(2);
    EXPECT_EQ(wizard.list()->currentRow(), 0);
    EXPECT_EQ(wizard.row(), 0);
    EXPECT_EQ(wizard.stack()->currentIndex(), 0);
    EXPECT_EQ(wizard.first->saves, 0);

    // Accepted: the jump is made, the page left saved.
    wizard.first->valid = true;
    wizard.list()->setCurrentRow(2);
    EXPECT_EQ(wizard.row(), 2);
    EXPECT_EQ(wizard.first->saves, 1);
    EXPECT_FALSE(wizard.nextButton()->isEnabled());
    // Covers both attempts, as the spy was set up before the first: a refused page is not the same
    // as a cancelled wizard.
    EXPECT_EQ(cancelled.count(), 0);
}

TEST_F(WizardTest, CurrentItemIsBoldWithItsCurrentIcon)
{
    ThreePageWizard wizard;
    wizard.show();
    EXPECT_EQ(clv::Wizard::iconWidth, 120);
    EXPECT_EQ(clv::Wizard::iconHeight, 50);
    EXPECT_EQ(wizard.list()->iconSize(), QSize(120, 50));
    QTest::mouseClick(wizard.nextButton(), Qt::LeftButton);
    QListWidgetItem* left = wizard.list()->item(0);
    QListWidgetItem* current = wizard.list()->item(1);
    EXPECT_TRUE(current->font().bold());
    // The icon's path is kept as text in the item's user data, where it can be compared. The
    // current item carries the name with a "b" before the extension, and an item that is left goes
    // back to the plain one, along with its normal font and colours.
    EXPECT_EQ(current->data(Qt::UserRole).toString(), QStringLiteral(":/icons/zelkGeometryb.png"));
    EXPECT_FALSE(left->font().bold());
    EXPECT_EQ(left->data(Qt::UserRole).toString(), QStringLiteral(":/icons/zelkProject.png"));
    EXPECT_EQ(left->foreground().color(), QColor(Qt::black));
    EXPECT_EQ(left->background().color(), QColor(Qt::white));
}

TEST_F(WizardTest, EscapeAndCloseCancelAndHide)
{
    for (bool escape : {true, false}) {
        ThreePageWizard wizard;
        wizard.show();
        QSignalSpy cancelled(&wizard, &clv::Wizard::cancelled);
        if (escape)
            QTest::keyClick(&wizard, Qt::Key_Escape);
        else
            wizard.close();
        // At least one, not exactly one: the test accepts the signal being sent more than once on
        // the way to hiding.
        EXPECT_GE(cancelled.count(), 1) << escape;
        EXPECT_FALSE(wizard.isVisible()) << escape;
        // Return presses no default button.
        wizard.show();
        // In an ordinary QDialog, Return would press the default button and could close it; the
        // wizard shown again after its cancel must stay open.
        QTest::keyClick(&wizard, Qt::Key_Return);
        EXPECT_TRUE(wizard.isVisible());
    }
}

TEST_F(WizardTest, QuickTipsShowTheProductsTextsUntilTheUserDeclines)
{
    store()->setValue(clf::Settings::key("showTip"), true);
    clv::Wizard::loadShowTipSetting();
    ThreePageWizard wizard;
    QString message;
    QString title;
    // A title-bar close changes nothing.
    whenModal([&](QWidget* modal) {
        title = modal->windowTitle();
        for (QLabel* label : modal->findChildren<QLabel*>())
            message += label->text();
        saveScreenshot(modal, QStringLiteral("wizard_quick_tips"));
        modal->findChild<QCheckBox*>()->setChecked(true);
        modal->close();
    });
    wizard.showTipDialog();
    EXPECT_EQ(title, QStringLiteral("Quick Tips"));
    EXPECT_TRUE(message.contains(QStringLiteral("<h4>1) Solving the Problem</h4>")));
    EXPECT_TRUE(message.contains(QStringLiteral("'Draw' buttons</a> to add new geometrical objects.")));
    EXPECT_TRUE(message.contains(QStringLiteral("<em>Modify Structural Properties</em>")));
    EXPECT_FALSE(message.contains(QStringLiteral("Modify Materials")));
    EXPECT_TRUE(message.endsWith(QStringLiteral("</ul></div><br/>")));
    // Every picture the tips show is one the program holds.
    const QRegularExpression picture(QStringLiteral("<img src=\"([^\"]+)\""));
    int pictures = 0;
    // The call to next() in the body moves the iterator on; the loop header only counts. A QImage
    // that is null means the source could not be loaded.
    for (auto match = picture.globalMatch(message); match.hasNext(); ++pictures) {
        const QString source = match.next().captured(1);
        EXPECT_FALSE(QImage(source).isNull()) << source.toStdString();
    }
    // Without this count the loop above would also pass on a text in which no picture was found.
    EXPECT_EQ(pictures, 2);
    EXPECT_TRUE(clv::Wizard::showTip());
    EXPECT_TRUE(stored("showTip").toBool());

    // Ticked with OK: no tips again, also after a restart.
    whenModal([](QWidget* modal) {
        modal->findChild<QCheckBox*>()->setChecked(true);
        for (QPushButton* button : modal->findChildren<QPushButton*>())
            if (button->isVisible())
                button->click();
    });
    wizard.showTipDialog();
    EXPECT_FALSE(clv::Wizard::showTip());
    EXPECT_FALSE(stored("showTip").toBool());
    // Reads the setting from the store again, as a new start would, so the final check rests on
    // what was stored and not on the static value changed by the dialog.
    clv::Wizard::loadShowTipSetting();
    // A tip shown after all is closed; the watch ends with the test, so that
    // it never closes the next test's window.
    QTimer watch;
    watch.setSingleShot(true);
    QObject::connect(&watch, &QTimer::timeout, [] {
        if (QApplication::activeModalWidget())
            QApplication::activeModalWidget()->close();
    });
    // If the tips stay away, showTipDialog() returns at once and the timer goes with the test. If
    // a dialog does appear, it is closed after half a second instead of blocking the run.
    watch.start(500);
    wizard.showTipDialog();
    EXPECT_FALSE(clv::Wizard::showTip());
}

TEST_F(WizardTest, EmptyProjectWizardHoldsItsDrawPageAndFinishesIntoTheView)
{
    form->viewConstructionLineWizard();
    // A QPointer, so that the deletion of this wizard can be seen at the end, where a raw pointer
    // would be left dangling.
    QPointer<clv::ConstructLinesWizard> wizard = form->emptyProjectWizard();
    ASSERT_TRUE(wizard);
    EXPECT_EQ(wizard->windowTitle(), QStringLiteral(" Empty Project"));
    ASSERT_EQ(wizard->list()->count(), 1);
    EXPECT_EQ(wizard->list()->item(0)->text(), QStringLiteral("Draw"));
    EXPECT_EQ(wizard->detailsPage(), nullptr);
    EXPECT_EQ(wizard->list()->width(), 90);
    wizard->show();
    saveScreenshot(wizard, QStringLiteral("wizard_empty_project"));

    // A refused Draw page keeps the wizard open.
    clv::ConstructionLinesSnapGridTab* draw = wizard->drawPage();
    const QString spacing = draw->lineEditXSpacing->text();
    draw->lineEditXSpacing->setText(QStringLiteral("0"));
    // Set up before the click, because the refusal of a spacing of 0 opens a message box that has
    // to be answered for the test to go on.
    ModalAnswer refusal(QStringLiteral("OK"));
    QTest::mouseClick(wizard->finishButton(), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&refusal] { return refusal.answered; }, 10000)) << "the refusal was told";
    EXPECT_TRUE(wizard->isVisible());

    draw->lineEditXSpacing->setText(QStringLiteral("2.5"));
    QTest::mouseClick(wizard->finishButton(), Qt::LeftButton);
    EXPECT_FALSE(wizard->isVisible());
    // Finishing hides the wizard and carries the text "2.5" from the Draw page into the settings
    // as a number.
    EXPECT_DOUBLE_EQ(clf::Settings::instance()->xSpacing(), 2.5);

    // A new wizard each time; the old one goes.
    form->viewConstructionLineWizard();
    // Checked directly after the call, with no event loop between: the old wizard is already
    // deleted when the form has made the new one.
    EXPECT_TRUE(wizard.isNull());
    EXPECT_NE(form->emptyProjectWizard(), nullptr);
    Q_UNUSED(spacing)
}

TEST_F(WizardTest, OnePageDialogLoadsValidatesAndApplies)
{
    auto* page = new CountingPage({});
    clv::ViewWizardPage dialog(page, form->window());
    // The page is loaded once, by the dialog's constructor and before it is shown.
    EXPECT_EQ(page->loads, 1);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Project Details"));
    dialog.show();

    page->valid = false;
    dialog.buttons()->button(QDialogButtonBox::Ok)->click();
    // The page is asked to validate first, and a refusal ends the matter before apply() is
    // reached.
    EXPECT_EQ(page->applies, 0);
    EXPECT_TRUE(dialog.isVisible());

    // A page that throws is told and the dialog stays.
    page->valid = true;
    page->throwOnApply = true;
    ModalAnswer box(QStringLiteral("OK"));
    dialog.buttons()->button(QDialogButtonBox::Ok)->click();
    ASSERT_TRUE(QTest::qWaitFor([&box] { return box.answered; }, 10000)) << "the failure was told";
    EXPECT_EQ(box.text, QStringLiteral("The page could not be applied."));
    EXPECT_TRUE(dialog.isVisible());

    page->throwOnApply = false;
    dialog.buttons()->button(QDialogButtonBox::Ok)->click();
    // OK was pressed three times: refused, thrown and accepted. Just the last one counts, and it
    // is also the one that closes the dialog.
    EXPECT_EQ(page->applies, 1);
    EXPECT_FALSE(dialog.isVisible());
}

TEST_F(WizardTest, DrawSettingsApplyAsOneUndoStep)
{
    const QString copy = homeFile(QStringLiteral("slab.zelk"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(ZELK_EXAMPLES_DIR "/slab.zelk"), copy));
    ASSERT_TRUE(form->openProject(copy));
    clf::ActionsStack* stack = clf::ActionsStack::instance();
    // Read after the project is open, so the difference measures the dialog alone.
    const int before = stack->position();
    QString title;
    int height = 0;
    // Bound to the dialog's class, so another modal window that appears first does not use up the
    // answer. OK is pressed without changing a value, and a step is recorded all the same.
    whenDialog<clv::ViewWizardPage>([&](clv::ViewWizardPage* modal) {
        title = modal->windowTitle();
        height = modal->minimumHeight();
        saveScreenshot(modal, QStringLiteral("wizard_draw_settings"));
        modal->buttons()->button(QDialogButtonBox::Ok)->click();
    });
    // Keeps what the action prints out of the test's output. The capture must be ended by
    // GetCapturedStdout(), since Google Test allows one at a time.
    testing::internal::CaptureStdout();
    form->drawSettingsAction->trigger();
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(title, QStringLiteral("Draw Settings"));
    EXPECT_GE(height, 600);
    EXPECT_EQ(stack->position(), before + 1);
    // The position counts the steps done, so the newest lies one below it: from 0 it moves to 1,
    // and the tip is read at index 0.
    EXPECT_EQ(stack->undoTip(stack->position() - 1).toQString(), QStringLiteral("Draw Settings"));
}

// Enter in the product's dialogs presses OK, wherever the focus is when the
// dialog opens: Analysis Options, "Create New Structural Definition" and
// "New Project".
#include "ProductWindowFixture.h"

#include "clv/dialogs/AnalysisOptionsDialog.h"
#include "clv/dialogs/ConstructLinesWizard.h"
#include "zelk/gui/ProjectSelectorDialog.h"

#include <QAction>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>


namespace {

// Presses Return in the dialog, in the widget that has the focus, and
// answers whether its OK button (by object name) was clicked.
bool enterPressesOk(QWidget* dialog, const char* okName)
{
    auto* ok = dialog->findChild<QPushButton*>(QLatin1String(okName));
    if (!ok)
        return false;
    QSignalSpy clicked(ok, &QPushButton::clicked);
    QTest::qWait(50);
    QWidget* focus = QApplication::focusWidget();
    QTest::keyClick(focus && focus->window() == dialog ? focus : dialog, Qt::Key_Return);
    return clicked.count() == 1;
}

// Presses Return in the next modal window; a window still open afterwards
// is closed.
class EnterOnModal : public QObject {
public:
    explicit EnterOnModal(const char* okName)
    {
        connect(&timer_, &QTimer::timeout, this, [this, okName] {
            QWidget* modal = QApplication::activeModalWidget();
            if (!modal || seen)
                return;
            seen = true;
            timer_.stop();
            pressedOk = enterPressesOk(modal, okName);
            if (QApplication::activeModalWidget() == modal)
                modal->close();
        });
        timer_.start(20);
    }

    bool seen = false;
    bool pressedOk = false;

private:
    QTimer timer_;
};

using EnterAcceptsDialogs = ProductWindowFixture;

TEST_F(EnterAcceptsDialogs, EnterPressesOk)
{
    // Analysis Options is shown and the call comes back at once.
    form->analysisOptionsAction->trigger();
    auto* options = form->window()->findChild<clv::AnalysisOptions*>();
    ASSERT_NE(options, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(options));
    EXPECT_TRUE(enterPressesOk(options, "okButton")) << "Analysis Options";
    options->hide();
    {
        EnterOnModal enter("buttonOk");
        form->viewCreateNewMaterialDialog();
        ASSERT_TRUE(enter.seen);
        EXPECT_TRUE(enter.pressedOk) << "Create New Structural Definition";
    }
    // "New Project" is shown and the call comes back at once.
    form->viewProjectSelectorDialog();
    zelk::ProjectSelectorDialog* selector = form->projectSelectorDialog();
    ASSERT_NE(selector, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(selector));
    EXPECT_TRUE(enterPressesOk(selector, "okPushButton")) << "New Project";
    for (QWidget* shown : {static_cast<QWidget*>(selector), static_cast<QWidget*>(form->emptyProjectWizard()),
                           form->shownWizard()})
        if (shown)
            shown->hide();
    // The next tests start from the sample.
    openSample();
}

} // namespace

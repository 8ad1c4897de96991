/*
 * Checks how the application reacts to a language change, how it turns the layout of open widgets,
 * and how the program ends when an event handler throws. The first two cases set the language in
 * the shared Settings object and read the direction back from Qt, so both put "en" back at the
 * end. The last case runs in a child process, because the crash exit ends the program.
 */
#include "AppFixture.h"

#include "kernel/gui/GuiServices.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>

#include <stdexcept>

using namespace clf;

namespace {

Qt::LayoutDirection afterLanguageChange(const QString& language)
{
    Settings::instance()->setLanguage(language);
    // Starting from left-to-right makes a right-to-left result the work of the event, not a
    // leftover of the previous call.
    QApplication::setLayoutDirection(Qt::LeftToRight);
    QEvent change(QEvent::LanguageChange);
    QCoreApplication::sendEvent(QCoreApplication::instance(), &change);
    return QApplication::layoutDirection();
}

} // namespace

TEST_F(AppTest, ArabicAloneTurnsLayoutRightToLeft)
{
    EXPECT_EQ(afterLanguageChange(QStringLiteral("ar")), Qt::RightToLeft);
    // The code is matched exactly: other case, a country suffix and an empty language leave the
    // layout left-to-right.
    for (const char* language : {"AR", "ar_SA", "en", ""})
        EXPECT_EQ(afterLanguageChange(QString::fromLatin1(language)), Qt::LeftToRight) << language;
    Settings::instance()->setLanguage(QStringLiteral("en"));
}

TEST_F(AppTest, UpdateLayoutDirectionTurnsEveryWidget)
{
    installGuiServices();
    guiHooks().messageBox = nullptr;
    guiHooks().messageBoxButtons = nullptr;
    guiHooks().askYesNo = nullptr;
    Application* app = start();
    QWidget widget;
    app->setLayoutDirection(Qt::LeftToRight);
    Settings::instance()->setLanguage(QStringLiteral("ar"));
    app->updateLayoutDirection();
    EXPECT_TRUE(app->isRightToLeft());
    EXPECT_EQ(widget.layoutDirection(), Qt::RightToLeft);
    Settings::instance()->setLanguage(QStringLiteral("en"));
    app->updateLayoutDirection();
    EXPECT_TRUE(app->isLeftToRight());
    EXPECT_EQ(widget.layoutDirection(), Qt::LeftToRight);
}

namespace {

class ThrowingObject : public QObject {
public:
    bool event(QEvent*) override { throw std::runtime_error("event handler failed"); }
};

} // namespace

TEST_F(AppTest, ExceptionInEventDeliveryEndsInTheCrashExit)
{
    // The exit(0) in the child is reached only if sendEvent() returns; its code differs from 70,
    // so a swallowed exception fails the case.
    EXPECT_EXIT(
        {
            Application::setBatchMode(true);
            start();
            ThrowingObject object;
            QEvent event(QEvent::User);
            QCoreApplication::sendEvent(&object, &event);
            std::exit(0);
        },
        testing::ExitedWithCode(70), "");
}

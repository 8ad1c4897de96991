// The main window's software-update commands and notices.
#include "clv/window/Form.h"

#include "clv/window/QForm.h"
#include "kernel/Application.h"
#include "kernel/AutoUpdate.h"
#include "kernel/Settings.h"

#include <QApplication>
#include <QDir>
#include <QMessageBox>
#include <QPushButton>
#include <QSystemTrayIcon>

namespace clv {

namespace {

// Milliseconds, so ten seconds; the tray balloon and the window's own message use the same time.
constexpr int kTrayMessageTime = 10000;

QString displayName()
{
    clf::Application* application = clf::Application::instance();
    return application ? application->displayName() : QString();
}

// Without an application object the text is dropped, so callers need no test of their own.
void information(const QString& text)
{
    if (clf::Application* application = clf::Application::instance())
        application->messageBox(text, clf::Application::Information, clf::Application::Ok);
}

} // namespace

void Form::checkUpdate()
{
    // Set before the check starts, so that an answer arriving during the call already finds it.
    // The other checkUpdate reads it to tell a user's request from an automatic check.
    updateRequested = true;
    information(tr("An update file will now be retrieved, if one is available. You will be informed "
                   "when the file is downloaded and ready for use."));
    clf::AutoUpdate::instance()->check();
}

// Takes the result of a check. When a download starts, the pending flag is left alone here;
// showTrayMessage sets it once there is a notice to show.
void Form::checkUpdate(bool needsUpdate)
{
    clf::AutoUpdate* checker = clf::AutoUpdate::instance();
    if (needsUpdate) {
        checker->startDownload();
        return;
    }
    // Only the user who asked hears that there is nothing new.
    if (updateRequested) {
        information(tr("No updates available at the present time."));
        // Cleared after one answer, so a later automatic check that finds nothing stays quiet.
        updateRequested = false;
    }
    checker->setCheckPending(true);
}

// A finished download replaces the status with a text containing "click", and that word is what
// makes showTrayMessage open the update question on a click. An unfinished one passes its status
// on unchanged.
void Form::startUpdate(bool done, QString downloadStatus)
{
    if (done)
        downloadStatus = tr("An update is available, click here for more details.");
    showTrayMessage(downloadStatus);
}

void Form::showTrayMessage(const QString& text)
{
    // The text is lowered before the search, so a translation of "click" must be lower case and
    // occur in the translated notice, or the notice cannot be clicked.
    const bool clickable = text.toLower().contains(tr("click"));
    if (trayIcon) {
        // Old connections go first: a second notice would otherwise open the question twice for
        // one click, and a plain status text would still open it.
        disconnect(trayIcon, &QSystemTrayIcon::messageClicked, this, &Form::showTrayUpdateMessage);
        disconnect(trayIcon, &QSystemTrayIcon::activated, this, &Form::showTrayUpdateMessage);
        if (clickable) {
            connect(trayIcon, &QSystemTrayIcon::messageClicked, this, &Form::showTrayUpdateMessage);
            connect(trayIcon, &QSystemTrayIcon::activated, this, &Form::showTrayUpdateMessage);
        }
    }
    const QString title = displayName() + tr(" Auto Update");
    if (trayIcon && QSystemTrayIcon::isSystemTrayAvailable()) {
        // Qt shows no balloon for a hidden tray icon, so it is made visible first.
        trayIcon->setVisible(true);
        trayIcon->showMessage(title, text, QSystemTrayIcon::Information, kTrayMessageTime);
    } else {
        // No tray on this desktop: the notice must still reach the user.
        showMessage(text, kTrayMessageTime);
        if (clf::Application* application = clf::Application::instance())
            application->output(title + QStringLiteral(": ") + text);
    }
    clf::AutoUpdate::instance()->setCheckPending(true);
}

void Form::showTrayUpdateMessage()
{
    clf::AutoUpdate* checker = clf::AutoUpdate::instance();
    QMessageBox box(QMessageBox::Question, tr("Software Update"),
                    displayName()
                        + tr(" has downloaded the latest update. What do you want to do?\n"
                             "- Select 'Now' to install the update now, the program will close "
                             "and the installer will run.\n"
                             "- Select 'Later' to remind you next time the program restarts.\n"
                             "- Select 'Ignore' to deactivate this update."),
                    QMessageBox::NoButton, QForm::mainWindow);
    box.setDetailedText(tr("An installer for the most recent version of the software has been "
                           "downloaded. If you prefer to run it manually, or need to run it as "
                           "Administrator, it can be found at ")
                        + checker->installerPath());
    // All three buttons have the same role, so the choice is read by comparing clickedButton with
    // these pointers, not from the result of exec.
    QPushButton* now = box.addButton(tr("Install &Now"), QMessageBox::ActionRole);
    QPushButton* later = box.addButton(tr("Install &Later"), QMessageBox::ActionRole);
    QPushButton* ignore = box.addButton(tr("&Ignore"), QMessageBox::ActionRole);
    box.exec();

    clf::Settings* settings = clf::Settings::instance();
    if (box.clickedButton() == now) {
        // The checker starts no installer (nothing downloaded is run unseen):
        // the user runs it, and the project stays open meanwhile.
        if (!checker->runInstaller()) {
            // Both values go into one arg call, so a percent sign in the name or path is not taken
            // for a place marker.
            information(tr("The update was not installed. To install it, close %1 and run the installer at %2")
                            .arg(displayName(), QDir::toNativeSeparators(checker->installerPath())));
        } else if (closeProject()) {
            // Reached only when the project did close. If closeProject returns false, the settings
            // keep their state and the windows stay open.
            if (settings) {
                settings->setIsUpdateAvailable(false);
                settings->storeUpdateDate();
            }
            QApplication::closeAllWindows();
        }
    } else if (box.clickedButton() == later) {
        // The flag stays set so that the update can be offered again; no date is stored, unlike
        // with the other two choices.
        if (settings)
            settings->setIsUpdateAvailable(true);
    } else if (box.clickedButton() == ignore) {
        if (trayIcon)
            trayIcon->hide();
        if (settings) {
            settings->setIsUpdateAvailable(false);
            settings->storeUpdateDate();
        }
    }
    // Each of the choices ends here, whether or not the update was installed.
    checker->setCheckPending(true);
}

} // namespace clv

/*
 * Implements the widget side of the GuiHooks table: message boxes, colour choice, splash window,
 * link handlers, cursors and styles. installGuiServices fills the table, after which callers reach
 * these functions through it. The splash functions share a pointer, an image path and a text:
 * createSplash stores the last two, and showSplash can build the window from them later. The
 * cursor hooks work on Qt's stack of override cursors, so pushes and pops have to balance.
 */
#include "kernel/gui/GuiServices.h"

#include "kernel/GuiHooks.h"
#include "kernel/gui/CLFApplication.h"

#include <QBitmap>
#include <QColorDialog>
#include <QCursor>
#include <QDesktopServices>
#include <QGLFormat>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QSplashScreen>
#include <QStyle>
#include <QTimer>

namespace clf {

namespace {

// Turns null if the window is deleted, and showSplash then builds a new one. Closing only hides
// the window, so the pointer stays valid.
QPointer<QSplashScreen> splash;

QMessageBox::Icon iconOf(int type)
{
    switch (type) {
    case 0:
        return QMessageBox::Warning;
    case 1:
        return QMessageBox::Critical;
    case 2:
        return QMessageBox::Question;
    default:
        return QMessageBox::Information;
    }
}

// buttons and defaultButton hold Qt's own StandardButton values, and the result is the value of
// the button pressed.
int messageBox(QWidget* parent, const QString& title, const QString& text, int type, int buttons, int defaultButton)
{
    QMessageBox box(iconOf(type), title, text, QMessageBox::StandardButtons(buttons), parent);
    box.setDefaultButton(QMessageBox::StandardButton(defaultButton));
    return box.exec();
}

// Empty labels make no button, and the default, escape and result numbers count only the buttons
// made: with "Save", "" and "Cancel", Cancel is number 1.
int messageBoxButtons(QWidget* parent, const QString& title, const QString& text, int type, const QString& button0,
                      const QString& button1, const QString& button2, int defaultButtonNumber, int escapeButtonNumber)
{
    QMessageBox box(iconOf(type), title, text, QMessageBox::NoButton, parent);
    QList<QPushButton*> buttons;
    for (const QString& label : {button0, button1, button2})
        if (!label.isEmpty())
            buttons << box.addButton(label, QMessageBox::ActionRole);
    if (defaultButtonNumber >= 0 && defaultButtonNumber < buttons.size())
        box.setDefaultButton(buttons[defaultButtonNumber]);
    if (escapeButtonNumber >= 0 && escapeButtonNumber < buttons.size())
        box.setEscapeButton(buttons[escapeButtonNumber]);
    box.exec();
    // When none of these buttons was clicked, indexOf gives -1 and the escape number is returned
    // as it came.
    const int chosen = buttons.indexOf(static_cast<QPushButton*>(box.clickedButton()));
    return chosen < 0 ? escapeButtonNumber : chosen;
}

bool askYesNo(const QString& title, const QString& text)
{
    QMessageBox box(QMessageBox::Question, title, text, QMessageBox::Yes | QMessageBox::No, nullptr,
                    Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowStaysOnTopHint);
    // Enter lands on No, and closing the box counts as No too, so only a deliberate Yes gives
    // true.
    box.setDefaultButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

// A splash that is not shown at once (a batch run) is made only when it is
// first asked for: its picture took a twentieth of a batch run's start-up.
QString splashImage;
QString splashText;

void makeSplash(bool closeSoon)
{
    // QPixmap needs the GUI application to exist already. An image that cannot be loaded leaves
    // splash null, which both callers test.
    const QPixmap pixmap(splashImage);
    if (pixmap.isNull())
        return;
    splash = new QSplashScreen(pixmap, Qt::WindowStaysOnTopHint);
    splash->setFixedSize(pixmap.size());
    splash->setMask(pixmap.mask());
    // The two seconds run from here, but the timer fires only while events are processed. With the
    // splash as its context it is cancelled if the window is deleted first.
    if (closeSoon)
        QTimer::singleShot(2000, splash.data(), &QSplashScreen::close);
    splash->showMessage(splashText, Qt::AlignHCenter | Qt::AlignBottom, Qt::black);
}

void createSplash(const QString& imageFile, const QString& text, bool show)
{
    splashImage = imageFile;
    splashText = text;
    if (!show)
        return;
    makeSplash(true);
    if (!splash)
        return;
    splash->show();
    // Paints at once, without waiting for the event loop to run.
    splash->repaint();
}

void showSplash()
{
    // Asked for later, it stays until clicked, as one made at start-up
    // and closed by its timer does when shown again.
    if (!splash && !splashImage.isEmpty())
        makeSplash(false);
    if (splash)
        splash->show();
}

void setOpenGLFormat(bool directRendering)
{
    QGLFormat format = QGLFormat::defaultFormat();
    // True keeps the default format's setting and does not force direct rendering on.
    if (!directRendering)
        format.setDirectRendering(false);
    format.setDoubleBuffer(false);
    format.setDepth(false);
    format.setRgba(false);
    QGLFormat::setDefaultFormat(format);
}

void setUrlHandlers(QObject* receiver)
{
    // Qt finds the receiver's slots by these names at run time, so a renamed slot fails without a
    // compile error. Each must take a QUrl.
    QDesktopServices::setUrlHandler(QStringLiteral("sec"), receiver, "helpLinkActivated");
    QDesktopServices::setUrlHandler(QStringLiteral("file"), receiver, "fileLinkActivated");
}

void unsetUrlHandlers()
{
    QDesktopServices::unsetUrlHandler(QString());
    QDesktopServices::unsetUrlHandler(QStringLiteral("sec"));
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
}

// Null only when there is no screen at all; the size hooks then use fixed numbers.
QScreen* screenOf(QWidget* widget)
{
    QScreen* screen = widget ? widget->screen() : QGuiApplication::primaryScreen();
    return screen ? screen : QGuiApplication::primaryScreen();
}

QCoreApplication* createQtApplication(int& argc, char** argv)
{
    // Without a display the program still starts (one-shot options, batch runs).
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY") &&
        qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The platform is chosen while the application is constructed, so the variable has to be set
    // before this.
    return new CLFApplication(argc, argv);
}

} // namespace

void installGuiServices()
{
    GuiHooks& hooks = guiHooks();
    hooks.createQtApplication = createQtApplication;
    hooks.messageBox = messageBox;
    hooks.messageBoxButtons = messageBoxButtons;
    hooks.askYesNo = askYesNo;
    hooks.chooseColor = [](int& red, int& green, int& blue, int& alpha) {
        const QColor chosen = QColorDialog::getColor(QColor(red, green, blue, alpha), nullptr, QString());
        // A cancelled dialogue gives an invalid colour, and the caller's four values stay
        // untouched.
        if (!chosen.isValid())
            return false;
        chosen.getRgb(&red, &green, &blue, &alpha);
        return true;
    };
    hooks.createSplash = createSplash;
    hooks.showSplash = showSplash;
    hooks.setOpenGLFormat = setOpenGLFormat;
    hooks.setUrlHandlers = setUrlHandlers;
    hooks.unsetUrlHandlers = unsetUrlHandlers;
    hooks.setLayoutDirection = [](Qt::LayoutDirection direction) { QApplication::setLayoutDirection(direction); };
    hooks.layoutDirection = [] { return QApplication::layoutDirection(); };
    hooks.allWidgets = [] { return QApplication::allWidgets(); };
    hooks.setWidgetLayoutDirection = [](QWidget* widget, Qt::LayoutDirection direction) {
        widget->setLayoutDirection(direction);
    };
    hooks.setStyle = [](const QString& name) { QApplication::setStyle(name); };
    hooks.currentStyleName = [] { return QApplication::style() ? QApplication::style()->objectName() : QString(); };
    hooks.beep = [] { QApplication::beep(); };
    hooks.pushArrowCursor = [] {
        // The arrow goes only on top of an existing override, such as the wait cursor. False means
        // nothing was pushed, so no popCursor is due.
        if (!QApplication::overrideCursor())
            return false;
        QApplication::setOverrideCursor(QCursor(Qt::ArrowCursor));
        return true;
    };
    hooks.popCursor = [] { QApplication::restoreOverrideCursor(); };
    hooks.removeOverrideCursor = [] { QApplication::restoreOverrideCursor(); };
    hooks.setWaitCursor = [] { QApplication::setOverrideCursor(QCursor(Qt::WaitCursor)); };
    hooks.availableHeight = [](QWidget* widget) {
        QScreen* screen = screenOf(widget);
        return screen ? screen->availableGeometry().height() : 768;
    };
    hooks.availableWidth = [](QWidget* widget) {
        QScreen* screen = screenOf(widget);
        return screen ? screen->availableGeometry().width() : 1024;
    };
}

} // namespace clf

#pragma once

#include <QList>
#include <QString>
#include <Qt>

class QCoreApplication;
class QObject;
class QWidget;

namespace clf {

// The widget services of the application. The GUI library fills them when it
// creates the Qt application; without them the application runs headless and
// every message box answers as in batch mode.
struct GuiHooks {
    // Makes the widget application (with its key filters).
    QCoreApplication* (*createQtApplication)(int& argc, char** argv) = nullptr;
    // Standard box of the type (0 warning, 1 critical, 2 question, else
    // information) with standard buttons; answers the clicked button.
    int (*messageBox)(QWidget* parent, const QString& title, const QString& text, int type, int buttons,
                      int defaultButton) = nullptr;
    // Box with up to three button texts; answers the number of the button.
    int (*messageBoxButtons)(QWidget* parent, const QString& title, const QString& text, int type,
                             const QString& button0, const QString& button1, const QString& button2,
                             int defaultButtonNumber, int escapeButtonNumber) = nullptr;
    // Modal Yes/No question on top of every window; true for Yes.
    bool (*askYesNo)(const QString& title, const QString& text) = nullptr;
    // Makes the splash window from an image file; shows it when show is set.
    void (*createSplash)(const QString& imageFile, const QString& text, bool show) = nullptr;
    void (*showSplash)() = nullptr;
    void (*setOpenGLFormat)(bool directRendering) = nullptr;
    void (*setUrlHandlers)(QObject* receiver) = nullptr;
    void (*unsetUrlHandlers)() = nullptr;
    void (*setLayoutDirection)(Qt::LayoutDirection direction) = nullptr;
    Qt::LayoutDirection (*layoutDirection)() = nullptr;
    QList<QWidget*> (*allWidgets)() = nullptr;
    void (*setWidgetLayoutDirection)(QWidget* widget, Qt::LayoutDirection direction) = nullptr;
    void (*setStyle)(const QString& name) = nullptr;
    QString (*currentStyleName)() = nullptr;
    void (*beep)() = nullptr;
    // Pushes an arrow cursor over a busy cursor (true when it did) and pops it.
    bool (*pushArrowCursor)() = nullptr;
    void (*popCursor)() = nullptr;
    void (*removeOverrideCursor)() = nullptr;
    // Sets the wait cursor over everything until removeOverrideCursor.
    void (*setWaitCursor)() = nullptr;
    // Available height and width of the screen of the given widget.
    int (*availableHeight)(QWidget* widget) = nullptr;
    int (*availableWidth)(QWidget* widget) = nullptr;
    // The colour dialog (no parent, empty title, no options) started from the
    // four components, which it sets to the chosen colour; false when
    // cancelled. Without it (headless) every dialog is cancelled.
    bool (*chooseColor)(int& red, int& green, int& blue, int& alpha) = nullptr;
};

// The hooks in use (all null until the GUI library installs its own).
GuiHooks& guiHooks();

} // namespace clf

#pragma once

#include "clfbase/String.h"
#include "kernel/FormInterface.h"

#include <QByteArray>
#include <QString>
#include <Qt>

class QEvent;
class QMenuBar;
class QToolBar;

namespace clv {

class QForm;

// The window side of the main form: owns the main window, keeps the title
// and the project's file name, composes the window title from them, restores
// the window from the settings store and forwards status-bar and toolbar
// requests to the window.
class BaseForm : public clf::FormInterface {
public:
    // The flags of show(): what is restored from the settings store.
    enum RETRIEVE { RETRIEVE_GEOMETRY = 1, RETRIEVE_STATE = 2, RETRIEVE_STYLE = 4 };

    // The project file extension without the dot ("non" until a product sets it).
    static clf::String projectExtension;
    // The name of a new project; nextDefaultFileName turns it into a free path.
    static clf::String defaultProjectFile;

    BaseForm();
    ~BaseForm() override;

    // Escape pressed in the main window reaches the application's cancel and
    // goes no further.
    virtual bool filterEscape(QEvent* event);
    virtual void show(int flags);
    virtual QByteArray saveState();
    virtual int x() const;
    virtual int y() const;
    virtual int height() const;
    virtual int width() const;
    virtual void setStatusTip(const QString& tip);
    virtual QString statusTip() const;
    virtual void setToolTip(const QString& tip);
    virtual QString toolTip() const;
    virtual void setWhatsThis(const QString& text);
    virtual QString whatsThis() const;
    virtual void setIcon(const char* const* xpm);
    virtual void setIconText(const QString& text);
    virtual QString iconText() const;
    virtual void setCursor(const char* const* xpm);
    virtual void unsetCursor();
    // Sets the modified mark; only while a file name is set.
    virtual void modified(bool isModified);
    virtual bool isModified() const;
    virtual QString title() const;
    virtual void setTitle(const QString& title);
    // Puts the file first in the recent files, unless it is the auto-save file.
    virtual void addRecentFile(const QString& file);
    QString fileName() const override;
    // An empty name clears the file name and leaves the title.
    virtual void setFileName(const QString& file);
    // x and y in metres, shown in the current length unit.
    virtual void showCursorPosition(double x, double y);
    virtual void showProblemSize(const QString& size);
    // An empty text clears the status-bar message.
    virtual void showMessage(const QString& text, int timeout);
    virtual void setStatusLabel(const QString& text);
    virtual QMenuBar* menuBar();
    virtual void addToolBar(Qt::ToolBarArea area, QToolBar* toolBar);
    virtual void addToolBar(QToolBar* toolBar);
    virtual QToolBar* addToolBar(const QString& title);
    virtual void insertToolBar(QToolBar* before, QToolBar* toolBar);
    virtual void addToolBarBreak(Qt::ToolBarArea area);
    // "Project1.zelk - Clf Window" without a file name, else the file's
    // name, the title and the modified mark's place.
    virtual void updateTitle();

    // The title alone, without file name or mark.
    void showPlainTitle();
    // The short form of a path for menus: at most about 40 characters, the
    // middle folders replaced by "...".
    static QString abbreviatePath(const QString& path);
    // Makes defaultProjectFile a path in the home folder that no file has yet.
    static void nextDefaultFileName();

    QForm* window() const { return window_; }

private:
    QForm* window_;
    QString title_;
    QString fileName_;
};

} // namespace clv

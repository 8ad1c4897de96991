/*
 * Sets up the main window around the form that owns it and registers it as the process's main
 * window, in its own static pointer and in the application. Events run through the owner's escape
 * filter before Qt sees them. Closing first asks the form about unsaved work and only then writes
 * position, size, style and dock layout to the settings.
 */
#include "clv/window/QForm.h"

#include "clv/window/BaseForm.h"
#include "clv/window/Form.h"
#include "kernel/Application.h"
#include "kernel/Settings.h"
#include "kernelObj/Product.h"

#include <Inventor/Qt/SoQt.h>

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QLabel>
#include <QSettings>
#include <QStatusBar>
#include <QToolBar>

namespace clv {

QForm* QForm::mainWindow = nullptr;

namespace {

// Each indicator starts hidden, so adding it to the toolbar shows nothing until its action is made
// visible.
QAction* indicator(QWidget* window, const QString& text, const QString& tip, bool checked)
{
    auto* action = new QAction(text, window);
    action->setCheckable(true);
    action->setChecked(checked);
    action->setToolTip(tip);
    action->setVisible(false);
    return action;
}

// The fixed size keeps the toolbar from shifting as the coordinates gain or lose digits.
QLabel* coordinateLabel(QStatusBar* bar, const QString& text)
{
    auto* label = new QLabel(text, bar);
    label->setFrameShape(QFrame::NoFrame);
    label->setFixedSize(100, 26);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

} // namespace

QForm::QForm(BaseForm* owner)
    : owner_(owner)
{
    mainWindow = this;
    clf::Application::setMainWindowWidget(this);
    // The 3D toolkit once per process, on the first main window.
    static bool toolkitReady = false;
    if (!toolkitReady) {
        SoQt::init(this);
        toolkitReady = true;
    }
    // The side docks take the bottom corners, so a dock at the bottom spans only the width between
    // them.
    setCorner(Qt::BottomLeftCorner, Qt::LeftDockWidgetArea);
    setCorner(Qt::BottomRightCorner, Qt::RightDockWidgetArea);
    setAccessibleName(QStringLiteral("clf form"));
    setAccessibleDescription(QStringLiteral("clf form"));

    QStatusBar* bar = statusBar();
    bar->showMessage(tr("Ready"), 3000);
    bar->setFixedHeight(35);

    statusLabel_ = new QLabel(bar);
    statusLabel_->setFrameShape(QFrame::NoFrame);
    statusLabel_->setFixedHeight(32);
    statusLabel_->hide();

    dragLockToolBar_ = new QToolBar(tr("Drag Lock"), this);
    dragLockToolBar_->setObjectName(QStringLiteral("dragLockToolBar"));
    dragLockToolBar_->setFixedHeight(32);
    bar->addPermanentWidget(dragLockToolBar_, 0);

    trackAction_ = indicator(this, tr("TRACK"), tr("Auto-zoom on objects selected in explorers."), true);
    dragAction_ = indicator(this, tr("DRAG"), tr("Allow objects to be dragged."), true);
    orthoAction_ = indicator(this, tr("ORTHO"), tr("Constrain object movement to the Cartesian axes."), false);
    orthoAction_->setShortcut(QKeySequence(tr("f8")));
    snapAction_ = indicator(this, tr("SNAP"), tr("Toggle object snap."), false);
    snapAction_->setShortcut(QKeySequence(tr("f3")));
    // The four actions exist in any case, so their accessors are never null; the product setting
    // decides only whether the toolbar holds them.
    if (clf::product().dragIndicators) {
        dragLockToolBar_->addAction(trackAction_);
        dragLockToolBar_->addAction(dragAction_);
        dragLockToolBar_->addAction(orthoAction_);
        dragLockToolBar_->addAction(snapAction_);
        dragLockToolBar_->addSeparator();
    }

    xLabel_ = coordinateLabel(bar, tr("x: %1").arg(0));
    yLabel_ = coordinateLabel(bar, tr("y: %1").arg(0));
    dragLockToolBar_->addWidget(xLabel_);
    dragLockToolBar_->addWidget(yLabel_);
    setIconSize(QSize(32, 32));
}

QForm::~QForm()
{
    // Both registrations are withdrawn only while they still name this window, so that destroying
    // an old window does not unregister a newer one.
    if (mainWindow == this)
        mainWindow = nullptr;
    if (clf::Application::mainWindowWidget() == this)
        clf::Application::setMainWindowWidget(nullptr);
}

// When the owner reports the event as handled, QMainWindow does not get it at all.
bool QForm::event(QEvent* event)
{
    if (owner_ && owner_->filterEscape(event))
        return true;
    return QMainWindow::event(event);
}

void QForm::closeEvent(QCloseEvent* event)
{
    // The owner may be null or a BaseForm that is no Form; the cast then gives null and the window
    // closes without a question.
    auto* form = dynamic_cast<Form*>(owner_);
    // A refusal keeps the window open and leaves the stored settings untouched.
    if (form && !form->maybeSave()) {
        event->ignore();
        return;
    }
    // pos() counts the window frame while width() and height() leave it out, which is how move()
    // and resize() take them back.
    const QPoint position = pos();
    QSettings* store = clf::Settings::qSettings();
    const QString style = clf::Application::exists() ? clf::Application::instance()->style() : QString();
    store->setValue(clf::Settings::key("Style"), style);
    store->setValue(clf::Settings::key("isMaximized"), isMaximized());
    store->setValue(clf::Settings::key("FormX"), position.x());
    // A title bar above the screen would be out of reach at the next start.
    store->setValue(clf::Settings::key("FormY"), qMax(0, position.y()));
    store->setValue(clf::Settings::key("FormH"), height());
    store->setValue(clf::Settings::key("FormW"), width());
    // The 0 is a version number: restoreState refuses the data unless it is called with the same
    // one.
    store->setValue(clf::Settings::key("formState"), QMainWindow::saveState(0));
    store->setValue(clf::Settings::key("viewersState"), owner_ ? owner_->saveState() : QByteArray());
    QMainWindow::closeEvent(event);
}

} // namespace clv

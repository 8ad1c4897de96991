/*
 * Drives one QForm, made in the constructor and deleted in the destructor, and passes most calls
 * straight on to it. The state kept here is title_ and fileName_, from which updateTitle composes
 * the caption; the modified mark lives in the window itself. show reads style, layout, size and
 * position from the settings store and does nothing without a clf::Settings instance. The static
 * defaultProjectFile is shared by all forms: nextDefaultFileName rewrites it, and the caption
 * follows at the next updateTitle or setFileName.
 */
#include "clv/window/BaseForm.h"

#include "clfbase/InternalError.h"
#include "clv/window/QForm.h"
#include "clv/window/RecentFiles.h"
#include "kernel/Application.h"
#include "kernel/RecoveryFile.h"
#include "kernel/Settings.h"
#include "kernelObj/UnitTable.h"

#include <QApplication>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QPixmap>
#include <QRegularExpression>
#include <QScreen>
#include <QSettings>
#include <QSplashScreen>
#include <QStatusBar>
#include <QToolBar>

namespace clv {

clf::String BaseForm::projectExtension(QStringLiteral("non"));
clf::String BaseForm::defaultProjectFile(QStringLiteral("Problem1.non"));

namespace {

// Stops the search for a free default name on a folder that has them all.
constexpr int maximumDefaultNames = 100000;

// A stored window size; unreadable or not positive gives the default.
int storedSize(const char* name, int fallback)
{
    bool ok = false;
    // A missing key gives an invalid QVariant, whose toInt sets ok to false, so it ends in the
    // default just as unreadable text does.
    const int value = clf::Settings::qSettings()->value(clf::Settings::key(name)).toInt(&ok);
    return ok && value > 0 ? value : fallback;
}

// Zero and negative values are kept, unlike in storedSize: a screen to the left of the primary one
// has negative coordinates.
int storedPosition(const char* name, int fallback)
{
    bool ok = false;
    const int value = clf::Settings::qSettings()->value(clf::Settings::key(name), fallback).toInt(&ok);
    return ok ? value : fallback;
}

} // namespace

BaseForm::BaseForm()
    : window_(new QForm(this))
{
    QApplication::setActiveWindow(window_);
    title_ = QStringLiteral("Clf Window");
    // fileName_ is still empty, so the caption starts with defaultProjectFile. Called from a
    // constructor, this runs BaseForm's version even if a subclass overrides it.
    updateTitle();
}

BaseForm::~BaseForm()
{
    // A subclass destructor has finished by now, so it could still use the window.
    delete window_;
}

// True means the event is used up; other events and keys give false and go on their normal way.
// Escape is used up even when there is no application to cancel.
bool BaseForm::filterEscape(QEvent* event)
{
    if (event->type() != QEvent::KeyPress || static_cast<QKeyEvent*>(event)->key() != Qt::Key_Escape)
        return false;
    if (clf::Application::exists())
        clf::Application::instance()->cancel();
    return true;
}

// Style and layout are restored before the window appears, size and position after them. Without
// RETRIEVE_GEOMETRY the stored size is ignored and the window opens maximised.
void BaseForm::show(int flags)
{
    clf::Settings* settings = clf::Settings::instance();
    if (!settings)
        return;
    // A splash still up when the window first paints leaves its picture in
    // the 3D view until something redraws it.
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* splash = qobject_cast<QSplashScreen*>(widget); splash && splash->isVisible())
            splash->close();
    if (flags & RETRIEVE_STYLE) {
        const QString style = settings->style();
        if (!style.isEmpty() && clf::Application::exists())
            clf::Application::instance()->setStyle(style);
    }
    if (flags & RETRIEVE_STATE) {
        const QByteArray state = settings->formState();
        // Bytes that do not describe a layout leave the layout as built.
        if (!state.isEmpty())
            window_->restoreState(state, 0);
    }
    if (!(flags & RETRIEVE_GEOMETRY)) {
        window_->showMaximized();
        return;
    }
    QScreen* screen = window_->screen() ? window_->screen() : QGuiApplication::primaryScreen();
    const QRect available = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
    const int margin = 2 * clf::Settings::windowMargin;
    // With nothing stored, a 1920 by 1040 area and a margin of 10 give 1900 by 1020. Placed at
    // (10, 10), that leaves the margin on every side.
    window_->resize(storedSize("FormW", available.width() - margin), storedSize("FormH", available.height() - margin));
    QPoint position(storedPosition("FormX", clf::Settings::windowMargin),
                    storedPosition("FormY", clf::Settings::windowMargin));
    // Tests the top left corner alone. A position stored for a screen that is gone, or one under a
    // task bar, falls back to the origin.
    QScreen* holder = QGuiApplication::screenAt(position);
    if (!holder || !holder->availableGeometry().contains(position))
        position = QPoint(0, 0);
    window_->show();
    window_->move(position);
    // Maximising comes after the resize and move, so that leaving the maximised state returns to
    // the stored geometry.
    if (settings->isMaximized())
        window_->showMaximized();
    else
        window_->showNormal();
}

QByteArray BaseForm::saveState()
{
    return QByteArray();
}

int BaseForm::x() const
{
    return window_->x();
}

int BaseForm::y() const
{
    return window_->y();
}

int BaseForm::height() const
{
    return window_->height();
}

int BaseForm::width() const
{
    return window_->width();
}

void BaseForm::setStatusTip(const QString& tip)
{
    window_->setStatusTip(tip);
}

QString BaseForm::statusTip() const
{
    return window_->statusTip();
}

void BaseForm::setToolTip(const QString& tip)
{
    window_->setToolTip(tip);
}

QString BaseForm::toolTip() const
{
    return window_->toolTip();
}

void BaseForm::setWhatsThis(const QString& text)
{
    window_->setWhatsThis(text);
}

QString BaseForm::whatsThis() const
{
    return window_->whatsThis();
}

void BaseForm::setIcon(const char* const* xpm)
{
    window_->setWindowIcon(QIcon(QPixmap(xpm)));
}

void BaseForm::setIconText(const QString& text)
{
    window_->setWindowIconText(text);
}

QString BaseForm::iconText() const
{
    return window_->windowIconText();
}

void BaseForm::setCursor(const char* const* xpm)
{
    const QPixmap pixmap(xpm);
    // The hot spot is the middle of the picture: (16, 16) for one of 32 by 32 pixels.
    window_->setCursor(QCursor(pixmap, pixmap.width() / 2, pixmap.height() / 2));
}

void BaseForm::unsetCursor()
{
    window_->unsetCursor();
}

void BaseForm::modified(bool isModified)
{
    // Without a file name the caption has no [*] place, so the mark would have nowhere to show.
    if (!fileName_.isEmpty())
        window_->setWindowModified(isModified);
}

bool BaseForm::isModified() const
{
    return window_->isWindowModified();
}

QString BaseForm::title() const
{
    return title_;
}

void BaseForm::setTitle(const QString& title)
{
    title_ = title;
    updateTitle();
}

void BaseForm::addRecentFile(const QString& file)
{
    if (clf::RecoveryFile::exists() && file == clf::RecoveryFile::instance()->path())
        return;
    RecentFiles::add(file);
    updateRecentFiles();
}

QString BaseForm::fileName() const
{
    return fileName_;
}

void BaseForm::setFileName(const QString& file)
{
    // The old caption stays up here; Form::closeProject follows with showPlainTitle to replace it.
    if (file.isEmpty()) {
        fileName_.clear();
        return;
    }
    fileName_ = QDir::toNativeSeparators(file);
    updateTitle();
}

void BaseForm::showCursorPosition(double x, double y)
{
    const clf::UnitTable& units = clf::UnitTable::instance();
    // The default locale chooses the decimal sign: a converted 1.5 reads 1.50000 in English and
    // 1,50000 in German.
    const QLocale locale;
    window_->xLabel()->setText(QForm::tr("x: %1").arg(locale.toString(units.fromBase(x, 0), 'f', 5)));
    window_->yLabel()->setText(QForm::tr("y: %1").arg(locale.toString(units.fromBase(y, 0), 'f', 5)));
}

void BaseForm::showProblemSize(const QString&)
{
}

// The timeout is in milliseconds; 0 keeps the message until another replaces it or it is cleared.
void BaseForm::showMessage(const QString& text, int timeout)
{
    if (text.isEmpty())
        window_->statusBar()->clearMessage();
    else
        window_->statusBar()->showMessage(text, timeout);
}

void BaseForm::setStatusLabel(const QString& text)
{
    window_->statusLabel()->setText(text);
    // Hidden when empty, so that it takes no room in the status bar.
    window_->statusLabel()->setVisible(!text.isEmpty());
}

QMenuBar* BaseForm::menuBar()
{
    return window_->menuBar();
}

void BaseForm::addToolBar(Qt::ToolBarArea area, QToolBar* toolBar)
{
    window_->addToolBar(area, toolBar);
}

void BaseForm::addToolBar(QToolBar* toolBar)
{
    window_->addToolBar(toolBar);
}

QToolBar* BaseForm::addToolBar(const QString& title)
{
    return window_->addToolBar(title);
}

void BaseForm::insertToolBar(QToolBar* before, QToolBar* toolBar)
{
    window_->insertToolBar(before, toolBar);
}

void BaseForm::addToolBarBreak(Qt::ToolBarArea area)
{
    window_->addToolBarBreak(area);
}

void BaseForm::updateTitle()
{
    if (fileName_.isEmpty()) {
        window_->setWindowTitle(defaultProjectFile.toQString() + QStringLiteral(" - ") + title_);
        return;
    }
    // For C:\Jobs\wall.non and the title "Clf Window" this gives "wall.non - Clf Window[*]". Qt
    // shows the modified mark in place of [*], or removes it.
    window_->setWindowTitle(QFileInfo(QDir::fromNativeSeparators(fileName_)).fileName() + QStringLiteral(" - ") +
                            title_ + QStringLiteral("[*]"));
}

void BaseForm::showPlainTitle()
{
    window_->setWindowTitle(title_);
}

QString BaseForm::abbreviatePath(const QString& path)
{
    constexpr int limit = 40;
    const QString ellipsis = QStringLiteral("...");
    const QChar separator = QDir::separator();
    const QString native = QDir::toNativeSeparators(path);
    // A path that fits comes back exactly as passed in, without the change of separators.
    if (native.size() <= limit)
        return path;
    const QStringList components = native.split(separator);
    QString name = components.last();
    QString head = components.first() + separator;
    for (int i = 1; i < components.size(); ++i) {
        // Whole folders are kept while they fit. With C:\Projects\Retaining walls\North
        // section\Phase 2\wall.non the sums are 19, 35 and 49, so the third folder stops the loop
        // and the result is C:\Projects\Retaining walls\...\wall.non. The file name itself is
        // never added as a folder: by then head and name already exceed the limit.
        if (name.size() + components[i].size() + head.size() >= limit) {
            head += ellipsis + separator;
            break;
        }
        head += components[i] + separator;
    }
    const int excess = name.size() + head.size() - 43;
    if (excess > 0)
        name = name.left(name.size() - excess) + ellipsis;
    return head + name;
}

void BaseForm::nextDefaultFileName()
{
    clf::Settings* settings = clf::Settings::instance();
    const QString folder = settings ? settings->homePath() : QString();
    const QString separator = QDir::separator();
    QString name = QDir::toNativeSeparators(defaultProjectFile.toQString());
    // Drops the folder that an earlier call put in front, so that repeated calls do not pile up
    // paths.
    name = name.mid(name.lastIndexOf(separator) + 1);
    // An empty home path tests the working directory.
    auto taken = [&folder](const QString& candidate) {
        return QFileInfo::exists(folder.isEmpty() ? candidate : folder + QLatin1Char('/') + candidate);
    };
    int tried = 0;
    while (taken(name)) {
        if (++tried > maximumDefaultNames) {
            CLF_INTERNAL_ERROR(QStringLiteral("No free default project name was found"));
            break;
        }
        // The last dot counts: wall.v2.non has the stem wall.v2.
        const int dot = name.lastIndexOf(QLatin1Char('.'));
        QString stem = dot < 0 ? name : name.left(dot);
        // A name without a digit would never change: it gets a number first.
        if (!stem.contains(QRegularExpression(QStringLiteral("\\d"))))
            stem += QLatin1Char('1');
        else
            stem = clf::String(stem).incremented().toQString();
        name = stem + QLatin1Char('.') + projectExtension.toQString();
    }
    defaultProjectFile = clf::String(QDir::toNativeSeparators(folder + separator + name));
}

} // namespace clv

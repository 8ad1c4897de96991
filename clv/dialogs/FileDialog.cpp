/*
 * Runs the platform's open and save dialogs and keeps what was chosen: path, file name, filter and
 * its suffix. The dialog functions come from one table shared by all objects, whose empty entries
 * fall back to Qt's static dialogs. Answers arrive with "/" separators, so name and folder are cut
 * out of that form and native separators are made for the result alone. A chosen folder feeds the
 * next start folder and the home path; a save may also add the filter's suffix and then ask before
 * replacing a file.
 */
#include "clv/dialogs/FileDialog.h"

#include "clv/window/BaseForm.h"
#include "clv/window/QForm.h"
#include "kernel/Application.h"
#include "kernel/Settings.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QRegularExpression>

namespace clv {

namespace {

QString qtOpenFileName(QWidget* parent, const QString& caption, const QString& directory, const QString& filter,
                       QString* selectedFilter)
{
    return QFileDialog::getOpenFileName(parent, caption, directory, filter, selectedFilter);
}

QString qtSaveFileName(QWidget* parent, const QString& caption, const QString& directory, const QString& filter,
                       QString* selectedFilter)
{
    return QFileDialog::getSaveFileName(parent, caption, directory, filter, selectedFilter);
}

FileDialog::Platform platform;

// A null text gives the fallback; either one is looked up in the "QFileDialog" translation
// context.
QString translated(const char* text, const char* fallback)
{
    return QCoreApplication::translate("QFileDialog", text ? text : fallback);
}

} // namespace

FileDialog::FileDialog(BaseForm* owner, const char* caption, const char* filter, const char* directory)
    : owner_(owner)
    , parentWidget_(owner ? owner->window() : nullptr)
    , caption_(translated(caption, "File Dialog"))
    , filter_(translated(filter, "All files (*.*)"))
{
    // A null directory asks for the home path, while an empty string is kept as it is. Without
    // settings the start folder stays empty.
    if (directory)
        directory_ = QString::fromUtf8(directory);
    else if (clf::Settings* settings = clf::Settings::instance())
        directory_ = settings->homePath();
}

void FileDialog::setCaption(const QString& caption)
{
    caption_ = QCoreApplication::translate("QFileDialog", caption.toUtf8().constData());
}

void FileDialog::setFilter(const QString& filter)
{
    filter_ = QCoreApplication::translate("QFileDialog", filter.toUtf8().constData());
}

QString FileDialog::suffixFromFilter(const QString& filter)
{
    // Without a bracket the whole text is searched. "Images (*.png *.jpg)" is cut to "(*.png
    // *.jpg)" and splits at "*" into "(", ".png " and ".jpg)"; the first part with a dot gives
    // "png". For "(*.*)" that part is a lone dot, nothing is left of it, and a save then adds no
    // suffix.
    const int open = filter.indexOf(QLatin1Char('('));
    const QString patterns = (open < 0 ? filter : filter.mid(open)).toLower();
    for (QString part : patterns.split(QLatin1Char('*'))) {
        if (!part.contains(QLatin1Char('.')))
            continue;
        part.remove(QRegularExpression(QStringLiteral("[.()]")));
        // "(*.png *.jpg)" leaves the blank between the patterns.
        return part.trimmed();
    }
    return QString();
}

void FileDialog::setPlatform(const Platform& replacement)
{
    platform = replacement;
}

void FileDialog::rememberFolder(const QString& path)
{
    if (rememberDirectory_) {
        // "C:/work/plan.txt" gives "C:/work"; a path without a slash gives an empty folder.
        const int slash = path.lastIndexOf(QLatin1Char('/'));
        directory_ = slash < 0 ? QString() : path.left(slash);
    }
    if (clf::Settings* settings = clf::Settings::instance()) {
        settings->setHomePath(directory_);
        settings->saveHomePath();
    }
}

QString FileDialog::getOpenFileName()
{
    auto* ask = platform.getOpenFileName ? platform.getOpenFileName : qtOpenFileName;
    QString chosenFilter;
    const QString path = ask(parentWidget_, caption_, directory_, filter_, &chosenFilter);
    // A cancelled dialog chose no filter either.
    selectedFilter_ = path.isEmpty() ? QString() : chosenFilter;
    selectedSuffix_ = suffixFromFilter(selectedFilter_);
    if (!path.isEmpty())
        rememberFolder(path);
    // Without a slash lastIndexOf() gives -1, so the cut starts at 0 and takes the whole path. The
    // search needs the "/" form, hence path and not filePath_.
    fileName_ = path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
    filePath_ = QDir::toNativeSeparators(path);
    return filePath_;
}

QString FileDialog::platformSaveFileName(QWidget* parent, const QString& caption, const QString& directory,
                                         const QString& filter)
{
    auto* ask = platform.getSaveFileName ? platform.getSaveFileName : qtSaveFileName;
    QString chosenFilter;
    return ask(parent, caption, directory, filter, &chosenFilter);
}

QString FileDialog::getSaveFileName(const QString& proposedName, bool useProposedName)
{
    if (useProposedName)
        directory_ = proposedName;
    auto* ask = platform.getSaveFileName ? platform.getSaveFileName : qtSaveFileName;
    QString chosenFilter;
    const QString path = ask(parentWidget_, caption_, directory_, filter_, &chosenFilter);
    selectedFilter_ = path.isEmpty() ? QString() : chosenFilter;
    selectedSuffix_ = suffixFromFilter(selectedFilter_);
    fileName_ = path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
    if (path.isEmpty()) {
        filePath_.clear();
        return filePath_;
    }
    // With the filter "(*.png)" the name "plan" becomes "plan.png", while "plan.png" stays as
    // typed.
    QString full = path;
    if (!selectedSuffix_.isEmpty() && !full.endsWith(selectedSuffix_, Qt::CaseSensitive))
        full += QLatin1Char('.') + selectedSuffix_;
    // The platform dialog asked about the name it was given; a name changed
    // by the suffix may hit another file that nobody confirmed.
    if (full != path && QFileInfo::exists(full)) {
        // Without an application object nobody can be asked, and the answer counts as No.
        const int answer = clf::Application::exists()
                               ? clf::Application::instance()->messageBox(
                                     QCoreApplication::translate("QFileDialog",
                                                                 "%1 already exists.\nDo you want to replace it?")
                                         .arg(QDir::toNativeSeparators(full)),
                                     clf::Application::Warning, clf::Application::Yes | clf::Application::No,
                                     clf::Application::No, clf::Application::Yes)
                               : clf::Application::No;
        if (answer != clf::Application::Yes) {
            // A refused replacement is reported like a cancel, with an empty path, and leaves
            // before the folder is remembered.
            selectedFilter_.clear();
            selectedSuffix_.clear();
            filePath_.clear();
            return filePath_;
        }
    }
    // The suffix changes the name but not the folder, so the path as answered serves here.
    rememberFolder(path);
    filePath_ = QDir::toNativeSeparators(full);
    return filePath_;
}

} // namespace clv

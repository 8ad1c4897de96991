/*
 * Keeps no list in memory: each change reads the normalised list through files(), edits it and
 * writes it back whole.
 */
#include "clv/window/RecentFiles.h"

#include "kernel/Settings.h"

#include <QDir>

namespace clv {

namespace {
// Without a settings object nothing is stored, and files() likewise answers with an empty list.
void store(const QStringList& files)
{
    if (clf::Settings* settings = clf::Settings::instance())
        settings->setPhysicalRecentFiles(files);
}
} // namespace

QStringList RecentFiles::files()
{
    clf::Settings* settings = clf::Settings::instance();
    const QStringList stored = settings ? settings->physicalRecentFiles() : QStringList();
    QStringList list;
    // A settings file edited by hand may hold any number of entries: only
    // as many as the store keeps are looked at.
    for (const QString& entry : stored) {
        // The limit counts accepted entries, not blanks or repeats: of 25 different files the
        // first 20 are returned.
        if (list.size() == maxStored)
            break;
        const QString native = QDir::toNativeSeparators(entry);
        if (!native.isEmpty() && !list.contains(native))
            list << native;
    }
    return list;
}

int RecentFiles::count()
{
    return static_cast<int>(files().size());
}

int RecentFiles::shownCount()
{
    return qMin(count(), maxShown);
}

void RecentFiles::add(const QString& file)
{
    if (file.isEmpty())
        return;
    const QString native = QDir::toNativeSeparators(file);
    // Prepending a new name to 20 files hands 21 to the store; the next files() again returns no
    // more than 20, without the oldest.
    QStringList list = files();
    list.removeAll(native);
    list.prepend(native);
    store(list);
}

void RecentFiles::remove(const QString& file)
{
    QStringList list = files();
    list.removeAll(QDir::toNativeSeparators(file));
    store(list);
}

void RecentFiles::clear()
{
    store(QStringList());
}

} // namespace clv

/*
 * Keeps the recent-files list in the settings store, with no copy in memory: each call reads the
 * list, and add and remove write it back whole. The free functions at the end forward to the
 * class. Without a settings object the list is empty and changes are dropped.
 */
#include "clv/RecentFiles.h"

#include "kernel/Settings.h"

#include <QDir>

namespace clv {

QStringList RecentFiles::files()
{
    clf::Settings* settings = clf::Settings::instance();
    QStringList list = settings ? settings->physicalRecentFiles() : QStringList();
    list.removeAll(QString());
    // Keeps the first of equal entries, which is the newest: b, a, b becomes b, a.
    list.removeDuplicates();
    return list;
}

int RecentFiles::shownCount()
{
    // Limits the count, not the store: with seven files stored this gives 5.
    return qMin(static_cast<int>(files().size()), shownLimit);
}

void RecentFiles::add(const QString& file)
{
    clf::Settings* settings = clf::Settings::instance();
    if (!settings || file.isEmpty())
        return;
    const QString native = QDir::toNativeSeparators(file);
    QStringList list = files();
    // Removing before prepending moves a known file to the front: adding c to a, b, c gives c, a,
    // b.
    list.removeAll(native);
    list.prepend(native);
    settings->setPhysicalRecentFiles(list);
}

void RecentFiles::remove(const QString& file)
{
    clf::Settings* settings = clf::Settings::instance();
    if (!settings)
        return;
    QStringList list = files();
    list.removeAll(file);
    // Entries are matched as exact text, so both the given and the native spelling are removed.
    list.removeAll(QDir::toNativeSeparators(file));
    settings->setPhysicalRecentFiles(list);
}

void pushRecentFile(const QString& file)
{
    RecentFiles::add(file);
}

QStringList recentFileList()
{
    return RecentFiles::files();
}

int recentFileCount()
{
    return RecentFiles::shownCount();
}

void removeRecentFile(const QString& file)
{
    RecentFiles::remove(file);
}

} // namespace clv

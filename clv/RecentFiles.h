#pragma once

#include <QString>
#include <QStringList>

namespace clv {

// The recent-files list of the File menu, kept in the settings store
// ("physicalRecentFiles"), newest first, each file once.
class RecentFiles {
public:
    // At most this many are shown in the menu.
    static constexpr int shownLimit = 5;

    // Every stored file, newest first.
    static QStringList files();
    // How many the menu shows: the stored ones, at most five.
    static int shownCount();
    // Puts the file first (native separators), dropping its older entries;
    // an empty name changes nothing.
    static void add(const QString& file);
    static void remove(const QString& file);
};

// The recent-files operations under the names the window code uses.
void pushRecentFile(const QString& file);
QStringList recentFileList();
int recentFileCount();
void removeRecentFile(const QString& file);

} // namespace clv

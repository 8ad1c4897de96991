#pragma once

#include <QString>
#include <QStringList>

namespace clv {

// The recent-files list of the File menu and the welcome dialog, kept only
// in the settings store ("physicalRecentFiles"), newest first, each file
// once, with native separators, at most 20 entries.
class RecentFiles {
public:
    // The File menu shows at most this many.
    static constexpr int maxShown = 5;
    // The store keeps at most this many.
    static constexpr int maxStored = 20;

    // Every stored file, newest first, normalised: native separators, no
    // empty entries, no repeats, at most maxStored.
    static QStringList files();
    static int count();
    // How many the menu shows: count, at most maxShown.
    static int shownCount();
    // Puts the file first (native separators), dropping its older entries;
    // an empty name changes nothing.
    static void add(const QString& file);
    // Stores the list without the file (the normalised list when the file
    // was not listed).
    static void remove(const QString& file);
    static void clear();
};

} // namespace clv

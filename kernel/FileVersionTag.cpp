/*
 * Cuts a project file's root tag into its parts on demand and ranks tags by version. A tag without
 * the expected marks yields a fallback, not an error. Ordering looks at the version part alone, so
 * tags of different products count as equal when their versions match.
 */
#include "kernel/FileVersionTag.h"

#include <QStringList>

namespace clf {

FileVersionTag::FileVersionTag(const QString& tag) : tag_(tag) {}

QString FileVersionTag::product() const
{
    const int underscore = tag_.indexOf(QLatin1Char('_'));
    return underscore < 0 ? tag_ : tag_.left(underscore);
}

QString FileVersionTag::version() const
{
    const int start = tag_.indexOf(QLatin1String("V_"));
    return start < 0 ? QString() : tag_.mid(start + 2);
}

QString FileVersionTag::shownVersion() const
{
    QString shown = version();
    return shown.replace(QLatin1Char('_'), QLatin1Char('.'));
}

QString FileVersionTag::minorVersion() const
{
    const QString full = version();
    const int last = full.lastIndexOf(QLatin1Char('_'));
    // For "2_3_1" this keeps "2_3" and adds "_0"; a version without "_", even an empty one, gives
    // "0".
    return last < 0 ? QStringLiteral("0") : full.left(last) + QStringLiteral("_0");
}

bool FileVersionTag::isOlderThan(const FileVersionTag& other) const
{
    return compareVersions(version(), other.version()) < 0;
}

int FileVersionTag::compareVersions(const QString& a, const QString& b)
{
    const QStringList left = a.split(QLatin1Char('_'));
    const QStringList right = b.split(QLatin1Char('_'));
    const int fields = qMax(left.size(), right.size());
    for (int i = 0; i < fields; ++i) {
        // Padding with "0" makes "2_3" equal to "2_3_0".
        const QString l = i < left.size() ? left.at(i) : QStringLiteral("0");
        const QString r = i < right.size() ? right.at(i) : QStringLiteral("0");
        bool lNumber = false;
        bool rNumber = false;
        const qulonglong lValue = l.toULongLong(&lNumber);
        const qulonglong rValue = r.toULongLong(&rNumber);
        if (lNumber && rNumber) {
            if (lValue != rValue)
                return lValue < rValue ? -1 : 1;
            continue;
        }
        // An empty version splits into one empty field, which is no number and sorts here as text
        // before "2", so it counts as older.
        const int text = QString::compare(l, r, Qt::CaseSensitive);
        if (text != 0)
            return text < 0 ? -1 : 1;
    }
    return 0;
}

} // namespace clf

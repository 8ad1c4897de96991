/*
 * Rebuilds the search paths from the folders on disk at each call, the format folder first, so
 * that its file wins over one of the same name deeper down.
 */
#include "clv/window/ReportViewTextEdit.h"

#include "report/ReportData.h"

#include <QDir>
#include <QDirIterator>

namespace clv {

ReportViewTextEdit::ReportViewTextEdit(QWidget* parent)
    : QTextBrowser(parent)
{
}

void ReportViewTextEdit::setFormatSearchPaths()
{
    const QString folder = clf::ReportData::formatFolder();
    QStringList paths{folder};
    for (QDirIterator it(folder, QDir::Dirs | QDir::NoDotAndDotDot, QDirIterator::Subdirectories); it.hasNext();)
        paths << it.next();
    setSearchPaths(paths);
}

} // namespace clv

/*
 * Works on path text only, unifying the separators first so that one search finds where the folder
 * ends.
 */
#include "kernel/PathFunctions.h"

#include "kernel/Application.h"

#include <QDir>

namespace clf {

void nativePath(QString& path)
{
    path = QDir::toNativeSeparators(path);
}

QString folderOfPath(const QString& path)
{
    QString native = path;
    nativePath(native);
    const int cut = native.lastIndexOf(QDir::separator());
    // Without a separator the cut is -1, so left(0) gives an empty folder.
    return native.left(cut + 1);
}

QString defaultAnimationPath()
{
    const QString file = Application::exists() ? Application::instance()->currentFileName() : QString();
    return folderOfPath(file) + QStringLiteral("MyAnimation.gif");
}

} // namespace clf

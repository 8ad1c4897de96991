#pragma once

#include <QString>

namespace clf {

// The path with the platform's separators (the result replaces the argument).
void nativePath(QString& path);
// The folder part of the path, ending in its separator.
QString folderOfPath(const QString& path);
// "MyAnimation.gif" in the folder of the main window's current file.
QString defaultAnimationPath();

} // namespace clf

#pragma once

#include <QByteArray>
#include <QString>

// Writing output files so that a failure is seen and loses nothing.
namespace platform {

// Writes bytes as the whole content of path. A regular file (or a new one)
// is replaced atomically: the bytes go to a temporary file in the same
// folder, are flushed to the disk and checked, and only then renamed over
// the target, so a full disk, a size limit or a read-only folder leave the
// old file as it was. A target that exists and is not a regular file (a
// device, a FIFO) is written to as it is and never removed or replaced; a
// FIFO without a reader fails at once instead of blocking. A symbolic link
// is followed. A regular target that the running user may not write is not
// replaced (see isWriteProtected). errorText, when given, receives the
// system's reason.
bool saveFile(const QString& path, const QByteArray& bytes, QString* errorText = nullptr);

// Appends bytes to path so that a failure loses nothing: a regular file is
// extended at its end under an exclusive lock, so that processes appending
// at once each add their bytes, and cut back to its old size when the bytes
// do not all go in; a special file is written to. header is written first
// when the file did not exist or is empty; a line break is written first
// when the file does not end with one.
bool appendToFile(const QString& path, const QByteArray& bytes, const QByteArray& header = QByteArray(),
                  QString* errorText = nullptr);

// Puts a finished file (written beside the target, or anywhere when the
// target is special) in place of target: renamed over a regular target,
// keeping its permissions (a new file gets the usual ones); copied into a
// special one, which stays what it
// is. The finished file is gone afterwards, whatever the outcome.
bool replaceWith(const QString& finished, const QString& target, QString* errorText = nullptr);

// A folder for a finished file of target: the target's own, or the
// temporary folder when the target is special (its folder may be /dev).
QString finishingFolder(const QString& target);

// True when path names an existing regular file (after following links)
// that the running user may not write. Root may write every file: for root
// only a file without any write permission counts.
bool isWriteProtected(const QString& path);

// The reason given for a write-protected target, as a sentence.
QString writeProtectedReason();

// True when both paths name one existing file, after following links (hard
// links included).
bool isSameFile(const QString& first, const QString& second);

// True when path names something that exists and is not a regular file or a
// folder (a device, a FIFO, a socket), after following links.
bool isSpecialFile(const QString& path);

} // namespace platform

#include "platform/system/FileOutput.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

QString systemReason(int code)
{
    return QString::fromLocal8Bit(std::strerror(code));
}

bool fail(QString* errorText, int code)
{
    if (errorText)
        *errorText = systemReason(code);
    return false;
}

// Every byte, across short writes and interruptions.
bool writeAll(int descriptor, const QByteArray& bytes)
{
    const char* data = bytes.constData();
    qint64 left = bytes.size();
    while (left > 0) {
        const ssize_t written = ::write(descriptor, data, static_cast<size_t>(left));
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        if (written == 0) {
            errno = ENOSPC;
            return false;
        }
        data += written;
        left -= written;
    }
    return true;
}

// The target itself, for a link: the file it points at is the one replaced.
QByteArray resolvedPath(const QString& path)
{
    const QFileInfo info(path);
    if (info.isSymLink()) {
        const QString target = info.canonicalFilePath();
        if (!target.isEmpty())
            return QFile::encodeName(target);
    }
    return QFile::encodeName(path);
}

mode_t newFileMode()
{
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

// A regular file the running user may not write is the user's statement
// that it stays: the rename would replace it all the same. Root may write
// every file, so for root only a file that nobody may write counts.
bool protectedFile(const QByteArray& target, const struct stat& status)
{
    if (!S_ISREG(status.st_mode))
        return false;
    if (::geteuid() == 0)
        return (status.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0;
    return ::faccessat(AT_FDCWD, target.constData(), W_OK, AT_EACCESS) != 0 && errno == EACCES;
}

bool failProtected(QString* errorText)
{
    if (errorText)
        *errorText = writeProtectedReason();
    return false;
}

bool writeSpecial(const QByteArray& target, const QByteArray& bytes, QString* errorText)
{
    // Non-blocking open: a FIFO nobody reads fails with ENXIO instead of
    // waiting for ever.
    const int descriptor = ::open(target.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (descriptor < 0)
        return fail(errorText, errno);
    const int flags = ::fcntl(descriptor, F_GETFL);
    if (flags >= 0)
        ::fcntl(descriptor, F_SETFL, flags & ~O_NONBLOCK);
    const bool written = writeAll(descriptor, bytes);
    const int code = errno;
    if (::close(descriptor) != 0 && written)
        return fail(errorText, errno);
    return written || fail(errorText, code);
}

bool replaceRegular(const QByteArray& target, const QByteArray& bytes, QString* errorText)
{
    // A short temporary name: a target whose name is near the file system's
    // limit is still written through it.
    const int slash = target.lastIndexOf('/');
    const QByteArray folder = slash < 0 ? QByteArray(".") : (slash == 0 ? QByteArray("/") : target.left(slash));
    QByteArray pattern = folder + "/.zelk-save-XXXXXX";
    const int descriptor = ::mkostemp(pattern.data(), O_CLOEXEC);
    if (descriptor < 0)
        return fail(errorText, errno);

    // The old file's permissions, else those a new file gets.
    struct stat old {};
    const mode_t mode = ::stat(target.constData(), &old) == 0 ? old.st_mode & 07777 : newFileMode();
    bool ok = writeAll(descriptor, bytes);
    int code = errno;
    // A permission that cannot be set is no reason to lose the content.
    if (ok)
        ::fchmod(descriptor, mode);
    // A full disk may show only at the flush to the device.
    if (ok && ::fsync(descriptor) != 0 && errno != EINVAL && errno != EROFS) {
        ok = false;
        code = errno;
    }
    if (::close(descriptor) != 0 && ok) {
        ok = false;
        code = errno;
    }
    if (ok && ::rename(pattern.constData(), target.constData()) != 0) {
        ok = false;
        code = errno;
    }
    if (!ok) {
        ::unlink(pattern.constData());
        return fail(errorText, code);
    }
    return true;
}

} // namespace

bool isSpecialFile(const QString& path)
{
    struct stat status {};
    if (path.isEmpty() || ::stat(QFile::encodeName(path).constData(), &status) != 0)
        return false;
    return !S_ISREG(status.st_mode) && !S_ISDIR(status.st_mode);
}

bool saveFile(const QString& path, const QByteArray& bytes, QString* errorText)
{
    if (path.isEmpty())
        return fail(errorText, ENOENT);
    const QByteArray target = resolvedPath(path);
    struct stat status {};
    if (::stat(target.constData(), &status) == 0) {
        if (S_ISDIR(status.st_mode))
            return fail(errorText, EISDIR);
        if (!S_ISREG(status.st_mode))
            return writeSpecial(target, bytes, errorText);
        if (protectedFile(target, status))
            return failProtected(errorText);
    }
    return replaceRegular(target, bytes, errorText);
}

bool replaceWith(const QString& finished, const QString& target, QString* errorText)
{
    const QByteArray source = QFile::encodeName(finished);
    if (isSpecialFile(target)) {
        QFile file(finished);
        const bool read = file.open(QIODevice::ReadOnly);
        const QByteArray bytes = read ? file.readAll() : QByteArray();
        file.close();
        ::unlink(source.constData());
        if (!read)
            return fail(errorText, EIO);
        return saveFile(target, bytes, errorText);
    }
    const QByteArray destination = resolvedPath(target);
    struct stat old {};
    const bool existed = ::stat(destination.constData(), &old) == 0;
    if (existed && protectedFile(destination, old)) {
        ::unlink(source.constData());
        return failProtected(errorText);
    }
    if (::rename(source.constData(), destination.constData()) != 0) {
        const int code = errno;
        ::unlink(source.constData());
        return fail(errorText, code);
    }
    // The old file's permissions, else those a new file gets (the finished
    // file may have been made private).
    ::chmod(destination.constData(), existed ? old.st_mode & 07777 : newFileMode());
    return true;
}

QString finishingFolder(const QString& target)
{
    return isSpecialFile(target) ? QDir::tempPath() : QFileInfo(target).absolutePath();
}

bool isWriteProtected(const QString& path)
{
    struct stat status {};
    const QByteArray target = QFile::encodeName(path);
    return !path.isEmpty() && ::stat(target.constData(), &status) == 0 && protectedFile(target, status);
}

QString writeProtectedReason()
{
    return QStringLiteral("The file is write-protected.");
}

bool isSameFile(const QString& first, const QString& second)
{
    struct stat one {};
    struct stat other {};
    return !first.isEmpty() && !second.isEmpty() && ::stat(QFile::encodeName(first).constData(), &one) == 0 &&
           ::stat(QFile::encodeName(second).constData(), &other) == 0 && one.st_dev == other.st_dev &&
           one.st_ino == other.st_ino;
}

namespace {

// The file at path, opened for appending and locked against every other
// appender; made (empty) when it does not exist. The lock is on the file
// itself: once a lock is held, path must still name that file, or a writer
// that renamed a new file over it came first and the lock is taken again on
// the new one.
int lockedFile(const QByteArray& path, bool& created)
{
    constexpr int mode = O_RDWR | O_APPEND | O_CLOEXEC | O_NOCTTY;
    for (;;) {
        created = false;
        int descriptor = ::open(path.constData(), mode);
        if (descriptor < 0 && errno == ENOENT) {
            descriptor = ::open(path.constData(), mode | O_CREAT | O_EXCL, newFileMode());
            struct stat link {};
            if (descriptor < 0 && errno == EEXIST && ::lstat(path.constData(), &link) == 0 && S_ISLNK(link.st_mode))
                // A link to nothing: the file it names is made.
                descriptor = ::open(path.constData(), mode | O_CREAT, newFileMode());
            else if (descriptor < 0 && errno == EEXIST)
                continue;
            created = descriptor >= 0;
        }
        if (descriptor < 0)
            return -1;
        int locked;
        do
            locked = ::flock(descriptor, LOCK_EX);
        while (locked != 0 && errno == EINTR);
        struct stat held {};
        struct stat named {};
        if (locked == 0 && ::fstat(descriptor, &held) == 0 && ::stat(path.constData(), &named) == 0 &&
            held.st_dev == named.st_dev && held.st_ino == named.st_ino)
            return descriptor;
        const int code = errno;
        ::close(descriptor);
        if (locked != 0) {
            errno = code;
            return -1;
        }
    }
}

// What goes before bytes at the end of a file of size bytes: the header in
// an empty file, a line break after a last line that lacks one (the new line
// would be glued onto it), else nothing.
bool leadingBytes(int descriptor, off_t size, const QByteArray& header, QByteArray& leading)
{
    if (size == 0) {
        leading = header;
        return true;
    }
    char last = 0;
    ssize_t count;
    do
        count = ::pread(descriptor, &last, 1, size - 1);
    while (count < 0 && errno == EINTR);
    if (count != 1)
        return false;
    leading = last == '\n' ? QByteArray() : QByteArray("\n");
    return true;
}

} // namespace

bool appendToFile(const QString& path, const QByteArray& bytes, const QByteArray& header, QString* errorText)
{
    if (path.isEmpty())
        return fail(errorText, ENOENT);
    if (isSpecialFile(path))
        return saveFile(path, bytes, errorText);
    const QByteArray target = resolvedPath(path);
    struct stat status {};
    if (::stat(target.constData(), &status) == 0 && protectedFile(target, status))
        return failProtected(errorText);
    // Added at the end under one lock, so that runs appending at once each
    // keep their line; the file is never read whole, whatever its size.
    bool created = false;
    const int descriptor = lockedFile(target, created);
    if (descriptor < 0)
        return fail(errorText, errno);
    struct stat held {};
    if (::fstat(descriptor, &held) != 0) {
        const int code = errno;
        ::close(descriptor);
        return fail(errorText, code);
    }
    QByteArray leading;
    bool ok = leadingBytes(descriptor, held.st_size, header, leading) && writeAll(descriptor, leading + bytes);
    int code = errno;
    // A full disk may show only at the flush to the device.
    if (ok && ::fsync(descriptor) != 0 && errno != EINVAL && errno != EROFS) {
        ok = false;
        code = errno;
    }
    // Earlier lines stay as they were: a part written is cut off again, and
    // a file made for the lock and not written leaves nothing behind.
    if (!ok && created)
        ::unlink(target.constData());
    else if (!ok) {
        [[maybe_unused]] const int cut = ::ftruncate(descriptor, held.st_size);
    }
    // Closing the descriptor releases the lock.
    if (::close(descriptor) != 0 && ok) {
        ok = false;
        code = errno;
    }
    return ok || fail(errorText, code);
}

} // namespace platform

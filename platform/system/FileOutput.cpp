#include "platform/system/FileOutput.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include <fcntl.h>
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

bool appendToFile(const QString& path, const QByteArray& bytes, const QByteArray& header, QString* errorText)
{
    if (path.isEmpty())
        return fail(errorText, ENOENT);
    if (isSpecialFile(path))
        return saveFile(path, bytes, errorText);
    QByteArray content;
    QFile old(path);
    if (old.exists()) {
        if (!old.open(QIODevice::ReadOnly))
            return fail(errorText, EACCES);
        content = old.readAll();
        if (old.error() != QFileDevice::NoError)
            return fail(errorText, EIO);
    } else {
        content = header;
    }
    return saveFile(path, content + bytes, errorText);
}

} // namespace platform

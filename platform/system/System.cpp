/*
 * Gives the rest of the program its Linux services: a one-instance lock, console output, processor
 * and memory figures, and lookup of loaded libraries. The functions mostly stand alone and ask the
 * system afresh at each call. The lock builds on the runtime folder, and its descriptor is kept
 * for the life of the process, as is the registry reader. Where the system gives no answer, most
 * fall back to a usable value instead of reporting an error.
 */
#include "platform/system/System.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QThread>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include <fcntl.h>
#include <link.h>
#include <malloc.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

// Descriptor of the lock this process holds; never closed, so the lock
// lasts as long as the process.
int heldLockDescriptor = -1;

// The user's runtime folder; the shared temporary folder (with the user's id
// in the name) when there is none.
QString lockFileName(const QString& name)
{
    // Distinct names can share a lock: "a.b" and "a-b" both become "a_b".
    QString safe;
    for (const QChar c : name)
        safe += (c.isLetterOrNumber() || c == QLatin1Char('_')) ? c : QLatin1Char('_');
    const QString runtime = runtimeFolder();
    if (!runtime.isEmpty())
        return runtime + QLatin1Char('/') + safe + QStringLiteral(".lock");
    return QDir::tempPath() + QLatin1Char('/') + safe + QLatin1Char('-') + QString::number(::getuid()) +
           QStringLiteral(".lock");
}

struct ModuleSearch {
    QString prefix;
    QString path;
};

int findModule(struct dl_phdr_info* info, size_t, void* data)
{
    auto* search = static_cast<ModuleSearch*>(data);
    // The main program is listed with an empty name; returning 0 goes on to the next module.
    if (!info->dlpi_name || !*info->dlpi_name)
        return 0;
    const QString path = QString::fromLocal8Bit(info->dlpi_name);
    if (QFileInfo(path).fileName().startsWith(search->prefix)) {
        search->path = path;
        // A non-zero result ends dl_iterate_phdr, so the first match in load order wins.
        return 1;
    }
    return 0;
}

} // namespace

QString runtimeFolder()
{
    const QString session = QString::fromLocal8Bit(qgetenv("XDG_RUNTIME_DIR"));
    if (!session.isEmpty() && QFileInfo(session).isDir())
        return session;
    const QString folder = QDir::tempPath() + QStringLiteral("/runtime-") + QString::number(::getuid());
    const QByteArray path = QFile::encodeName(folder);
    ::mkdir(path.constData(), 0700);
    // Another user could have made it first, or put a link there.
    struct stat status {};
    // The mkdir result is not looked at, since the folder may exist from an earlier run; this
    // check decides. Mode 0755 leaves 0055 under the mask and is refused, and lockFileName then
    // uses the temporary folder.
    if (::lstat(path.constData(), &status) != 0 || !S_ISDIR(status.st_mode) || status.st_uid != ::getuid()
        || (status.st_mode & 0077) != 0)
        return QString();
    return folder;
}

bool createRunningMutex(const QString& name)
{
    // One lock per process: a later call succeeds whatever name it gives.
    if (heldLockDescriptor >= 0)
        return true;
    const QByteArray file = QFile::encodeName(lockFileName(name));
    // Close-on-exec: child processes must not keep the lock alive.
    const int descriptor = ::open(file.constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    // A lock file that cannot be opened does not stop the program from starting; false comes only
    // from a failed flock.
    if (descriptor < 0)
        return true;
    if (::flock(descriptor, LOCK_EX | LOCK_NB) != 0) {
        ::close(descriptor);
        return false;
    }
    heldLockDescriptor = descriptor;
    return true;
}

void writeConsole(const QByteArray& bytes)
{
    std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stdout);
    std::fflush(stdout);
}

void addNoGpFaultErrorMode()
{
}

QString userAppDataPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
}

bool openWithSystemViewer(const QString& path)
{
    const QString opener = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (opener.isEmpty())
        return false;
    // True means that the opener was started, not that a viewer showed the file.
    return QProcess::startDetached(opener, {QFileInfo(path).absoluteFilePath()});
}

int processorCount()
{
    const int count = QThread::idealThreadCount();
    return count < 1 ? 1 : count;
}

int idleProcessors()
{
    double load = 0.0;
    if (::getloadavg(&load, 1) != 1 || !std::isfinite(load) || load < 0.0)
        return processorCount();
    // The load is rounded up: with 8 processors, a load of 5.2 counts as 6 and leaves 2, and a
    // load of 9 gives 0.
    return std::max(0, processorCount() - static_cast<int>(std::ceil(load)));
}

void lowerThreadPriority()
{
    // On Linux a thread's own id names it alone.
    setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), 19);
}

qint64 availableMemoryBytes()
{
    // Stays at the maximum when neither source gives a figure, so callers must allow for it.
    qint64 available = std::numeric_limits<qint64>::max();
    QFile memory(QStringLiteral("/proc/meminfo"));
    if (memory.open(QIODevice::ReadOnly)) {
        for (const QByteArray& line : memory.readAll().split('\n'))
            if (line.startsWith("MemAvailable:"))
                available = line.mid(13).trimmed().split(' ').value(0).toLongLong() * 1024;
    }
    struct rlimit limit {};
    if (::getrlimit(RLIMIT_AS, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY) {
        // What the limit leaves above the address space already mapped.
        qint64 mapped = 0;
        QFile status(QStringLiteral("/proc/self/status"));
        if (status.open(QIODevice::ReadOnly))
            for (const QByteArray& line : status.readAll().split('\n'))
                if (line.startsWith("VmSize:"))
                    mapped = line.mid(7).trimmed().split(' ').value(0).toLongLong() * 1024;
        // With a limit of 4 GiB and 1 GiB mapped, at most 3 GiB is reported; a limit already
        // passed gives 0.
        available = std::min(available, std::max<qint64>(0, static_cast<qint64>(limit.rlim_cur) - mapped));
    }
    return available;
}

void shareAllocationArenaUnderLimit()
{
    struct rlimit limit {};
    // Each further glibc arena reserves address space, which counts against this limit even while
    // unused. Call it before threads start, as arenas already made remain.
    if (::getrlimit(RLIMIT_AS, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY)
        ::mallopt(M_ARENA_MAX, 1);
}

QString loadedModulePath(const QString& fileNamePrefix, bool* found)
{
    if (found)
        *found = false;
    if (fileNamePrefix.isEmpty())
        return QString();
    ModuleSearch search{fileNamePrefix, QString()};
    dl_iterate_phdr(findModule, &search);
    // Set before the length check: an overlong path gives true with an empty result.
    if (found)
        *found = !search.path.isEmpty();
    return search.path.size() > maximumModulePath ? QString() : search.path;
}

} // namespace platform

namespace platform {

namespace {

// A plain pointer without a lock: set it before other threads call registryValue.
QString (*registryReader)(const QString&, const QString&) = nullptr;

} // namespace

QString registryValue(const QString& key, const QString& name)
{
    // No registry on this platform.
    return registryReader ? registryReader(key, name) : QString();
}

void setRegistryReader(QString (*reader)(const QString& key, const QString& name))
{
    registryReader = reader;
}

} // namespace platform

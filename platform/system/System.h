#pragma once

#include <QByteArray>
#include <QString>

// Operating-system services of the application, behind one small header.
namespace platform {

// Creates the named process-wide lock and holds it until the process ends;
// the operating system releases it when its holder dies, however it ends.
// Answers true when this process now holds it, false when another process
// does. A lock that cannot be made at all counts as not held elsewhere.
bool createRunningMutex(const QString& name);

// The user's private folder for runtime files (locks, sockets): the session's
// XDG_RUNTIME_DIR when it names a folder, else "runtime-" and the user id in
// the temporary folder, made when missing and used only when it is a real
// folder of this user that no one else may enter. Empty when there is none.
QString runtimeFolder();

// Writes bytes to the process's standard output and flushes them.
void writeConsole(const QByteArray& bytes);

// Asks the system not to show its own dialogue when the process crashes
// (nothing to do here: no such dialogue exists on this platform).
void addNoGpFaultErrorMode();

// The per-user folder for application data; empty when it is unknown.
QString userAppDataPath();

// Hands the file to the desktop's own application for its type (xdg-open),
// never to this program's link handlers; false, doing nothing, when the
// system has no such opener or it cannot be started.
bool openWithSystemViewer(const QString& path);

// Number of processors, at least 1.
int processorCount();

// Processors the rest of the system leaves idle: processorCount() less the
// one-minute load average (rounded up), at least 0; processorCount() where
// the load cannot be read.
int idleProcessors();

// Lowers the calling thread's scheduling priority (its nice value, to 19),
// for work that other threads of the process may wait on less than on their
// own; it is never raised again. Nothing happens where that is refused.
void lowerThreadPriority();

// Bytes this process may still allocate: the smaller of the memory the
// system has available and what the process's address-space limit leaves.
qint64 availableMemoryBytes();
// Under an address-space limit, every thread allocates from the one shared
// arena: an arena of a thread's own reserves 64 MB of the limit at once, so
// that the workers of a solve took half of a 1 GB limit without using it.
// To be called before a second thread allocates.
void shareAllocationArenaUnderLimit();

// File path of an already loaded shared library whose file name starts with
// fileNamePrefix (for example "libQt5Core"); loads nothing. Empty when no
// such library is loaded, and also when one is but its path is longer than
// a module path may be (maximumModulePath): found tells the two apart.
QString loadedModulePath(const QString& fileNamePrefix, bool* found = nullptr);
constexpr int maximumModulePath = 260;

} // namespace platform

namespace platform {

// The named value under a key of the system registry (Internet settings and
// the like); empty on a platform without a registry, as this one.
QString registryValue(const QString& key, const QString& name);

// Replaces the registry reader (tests script the values); null restores the
// platform's own.
void setRegistryReader(QString (*reader)(const QString& key, const QString& name));

} // namespace platform

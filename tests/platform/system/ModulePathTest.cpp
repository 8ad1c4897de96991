// The loaded-module lookup behind -diagnostic: a loaded library's path, none
// for a library not loaded, and a found library whose path is too long to
// be told.
#include "platform/system/System.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <dlfcn.h>

namespace {

TEST(ModulePath, LoadedMissingAndTooLongToTell)
{
    bool found = false;
    const QString core = platform::loadedModulePath(QStringLiteral("libQt5Core"), &found);
    EXPECT_TRUE(found);
    EXPECT_TRUE(QFile::exists(core)) << core.toStdString();

    EXPECT_TRUE(platform::loadedModulePath(QStringLiteral("libnosuchmodule"), &found).isEmpty());
    EXPECT_FALSE(found);

    // A small system library loaded from a folder deeper than a module path may be.
    const QString source = QStringLiteral("/usr/lib/x86_64-linux-gnu/libcrypt.so.1");
    if (!QFile::exists(source))
        GTEST_SKIP() << "no libcrypt.so.1 to load from a deep folder";
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    QString folder = root.path();
    while (folder.size() <= platform::maximumModulePath)
        folder += QStringLiteral("/deep-folder-of-a-long-module-path");
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString copy = folder + QStringLiteral("/libzelkprobe.so.1");
    ASSERT_TRUE(QFile::copy(source, copy));
    void* handle = dlopen(copy.toLocal8Bit().constData(), RTLD_NOW | RTLD_LOCAL);
    if (!handle)
        GTEST_SKIP() << "the copy did not load: " << dlerror();
    const QString path = platform::loadedModulePath(QStringLiteral("libzelkprobe"), &found);
    dlclose(handle);
    EXPECT_TRUE(found);
    EXPECT_TRUE(path.isEmpty()) << path.toStdString();
}

} // namespace

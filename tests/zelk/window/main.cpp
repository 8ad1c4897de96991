// Starts the product as the program does, with a copy of the sample slab
// named on the command line, on the display given (offscreen without one,
// where the test skips), with settings, data and home in a temporary folder.
#include "kernel/app/TestFolders.h"

#include "zelk/gui/Application.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSettings>

#include <gtest/gtest.h>

namespace zelkwindow {

QString sampleCopy;

} // namespace zelkwindow

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    TestFolders folders;
    const QString home = QDir(folders.config()).absoluteFilePath(QStringLiteral("../home"));
    QDir().mkpath(home);
    qputenv("HOME", QDir::cleanPath(home).toLocal8Bit());
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folders.config());

    zelkwindow::sampleCopy = QDir::cleanPath(home) + QStringLiteral("/slab.zelk");
    QFile::remove(zelkwindow::sampleCopy);
    if (!QFile::copy(QStringLiteral(ZELK_SAMPLE_FILE), zelkwindow::sampleCopy))
        return 71;
    QFile::setPermissions(zelkwindow::sampleCopy, QFileDevice::ReadOwner | QFileDevice::WriteOwner);

    QCoreApplication::setAttribute(Qt::AA_EnableHighDpiScaling);
    static char program[] = "zelk";
    static QByteArray input = zelkwindow::sampleCopy.toLocal8Bit();
    static char* arguments[] = {program, input.data(), nullptr};
    static int count = 2;
    zelk::Application* application = zelk::Application::instance(&count, arguments, false);
    if (!application)
        return 70;
    const int result = RUN_ALL_TESTS();
    // As the program's run ends: the application object goes with its window.
    delete application;
    return result;
}

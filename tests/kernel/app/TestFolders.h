#pragma once

#include <QDir>
#include <QString>
#include <QTemporaryDir>

#include <memory>

// Temporary configuration, data and runtime folders for the whole test
// program, set in the environment before anything reads them. Death-test
// children inherit the folders of their parent through the environment.
class TestFolders {
public:
    TestFolders()
    {
        root_ = QString::fromLocal8Bit(qgetenv("ZELK_APP_TEST_ROOT"));
        if (root_.isEmpty()) {
            directory_ = std::make_unique<QTemporaryDir>();
            root_ = directory_->path();
            qputenv("ZELK_APP_TEST_ROOT", root_.toLocal8Bit());
        }
        QDir(root_).mkpath(QStringLiteral("config"));
        QDir(root_).mkpath(QStringLiteral("data"));
        QDir(root_).mkpath(QStringLiteral("runtime"));
        QFile::setPermissions(runtime(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        qputenv("XDG_CONFIG_HOME", config().toLocal8Bit());
        qputenv("XDG_DATA_HOME", data().toLocal8Bit());
        qputenv("XDG_RUNTIME_DIR", runtime().toLocal8Bit());
    }

    QString config() const { return root_ + QStringLiteral("/config"); }
    QString data() const { return root_ + QStringLiteral("/data"); }
    QString runtime() const { return root_ + QStringLiteral("/runtime"); }

private:
    std::unique_ptr<QTemporaryDir> directory_;
    QString root_;
};

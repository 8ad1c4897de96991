/*
 * Builds a clf::Application from an argument list for each test and supplies a form that logs most
 * of the calls made on it. SetUp points the process-wide Settings at a temporary folder, so it has
 * to run before an application is built. TearDown puts the batch mode, batch log path, hooks and
 * console setting back, because they would otherwise carry over into the next case. The form
 * writes into a QStringList owned by the test, so that list must outlive every call on the form.
 */
#pragma once

#include "kernel/Application.h"
#include "kernel/FormInterface.h"
#include "kernel/GuiHooks.h"
#include "kernel/Settings.h"

#include <QByteArray>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

// A main window that records what the application asks of it.
class RecordingForm : public clf::FormInterface {
public:
    explicit RecordingForm(QStringList* calls)
        : calls_(calls)
    {
    }

    void buildWidgets() override { calls_->append(QStringLiteral("buildWidgets")); }
    void initialise() override { calls_->append(QStringLiteral("initialise")); }
    void updateRecentFiles() override { calls_->append(QStringLiteral("updateRecentFiles")); }
    void showInViewer(clf::Project* project) override { shown = project; }
    void callEnter() override {}
    void callEsc() override {}
    bool openProject(const QString& file) override
    {
        calls_->append(QStringLiteral("open ") + file);
        return true;
    }
    bool closeProject() override
    {
        calls_->append(QStringLiteral("close"));
        return !keepsProject;
    }
    QString fileName() const override { return QStringLiteral("slab.zelk"); }
    void showHelp(const QString& link) override { calls_->append(QStringLiteral("help ") + link); }
    void openRecoveryFile() override { calls_->append(QStringLiteral("recover")); }
    clf::OutputInterface* outputDock() override { return nullptr; }

    // Starts as a value that is neither null nor a project, so that a test can tell
    // showInViewer(nullptr) from no call at all. It must not be dereferenced.
    clf::Project* shown = reinterpret_cast<clf::Project*>(1);
    // The answer Cancel to the question about the open project.
    bool keepsProject = false;

private:
    QStringList* calls_;
};

// Builds application objects from argument lists, with "homePath" in a
// temporary folder, and leaves no process-wide mode behind.
class AppTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(home.isValid());
        clf::Settings::instance()->setHomePath(home.path());
        clf::Settings::instance()->setOutputToConsoleInGUImode(false);
    }

    void TearDown() override
    {
        // The application goes first, while the settings and hooks it ran with are still in place.
        application.reset();
        clf::Application::setBatchMode(false);
        clf::Application::setBatchLogPath(QString());
        clf::guiHooks() = clf::GuiHooks();
        clf::Settings::instance()->setOutputToConsoleInGUImode(false);
    }

    clf::Application* start(QStringList arguments = {})
    {
        arguments.prepend(QStringLiteral("zelk"));
        argumentBytes.clear();
        for (const QString& argument : arguments)
            argumentBytes.push_back(argument.toLocal8Bit());
        // Pointers are taken in a second pass, once argumentBytes has stopped growing. For the
        // arguments "-x" and "a" the array becomes "zelk", "-x", "a", null, and argumentCount is
        // 3.
        argumentPointers.clear();
        for (QByteArray& bytes : argumentBytes)
            argumentPointers.push_back(bytes.data());
        argumentPointers.push_back(nullptr);
        argumentCount = static_cast<int>(arguments.size());
        // The new object is constructed before the assignment destroys an old one, so a test that
        // starts twice resets application in between.
        application = std::make_unique<clf::Application>(argumentCount, argumentPointers.data());
        return application.get();
    }

public:
    // An application object of no arguments, owned by the caller.
    std::unique_ptr<clf::Application> make()
    {
        // Static storage keeps the arguments valid however long the caller holds the object.
        static int count = 1;
        static char program[] = "zelk";
        static char* arguments[] = {program, nullptr};
        return std::make_unique<clf::Application>(count, arguments);
    }

protected:
    QString homeFile(const QString& name) const { return home.path() + QLatin1Char('/') + name; }

    QTemporaryDir home;
    std::unique_ptr<clf::Application> application;
    std::vector<QByteArray> argumentBytes;
    std::vector<char*> argumentPointers;
    int argumentCount = 0;
};

#pragma once

#include "eng/Application.h"
#include "kernel/Project.h"
#include "kernel/Settings.h"
#include "kernel/WindowlessForm.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <exception>
#include <memory>

// A window without widgets that records the status-bar texts.
class StatusForm : public clf::WindowlessForm {
public:
    void showMessage(const QString& text, int timeout) override
    {
        messages << text;
        timeouts << timeout;
    }
    QStringList messages;
    QList<int> timeouts;
};

// An application of a layer above the engine, as the product's will be: it
// names its own settings level after the engine's, and records its output,
// the exceptions it is shown and the critical errors it is told of.
class LayerApplication : public eng::Application {
public:
    LayerApplication(int& argc, char** argv)
        : eng::Application(argc, argv)
    {
        clf::Settings::level = "layer";
    }

    void output(const QString& text) override { lines << text; }
    void showException(const std::exception& exception) override { exceptions << QString::fromUtf8(exception.what()); }
    void criticalError(const char* function, int line) override
    {
        Q_UNUSED(line)
        criticalErrors << QString::fromLatin1(function);
    }

    QStringList lines;
    QStringList exceptions;
    QStringList criticalErrors;
};

// One layer application with a status form and a current project for each
// test; the settings level comes back afterwards.
class EngineAppTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        static int count = 1;
        static char program[] = "zelk";
        static char* arguments[] = {program, nullptr};
        application = std::make_unique<LayerApplication>(count, arguments);
        form = new StatusForm;
        application->form(form);
        project = new clf::Project;
        application->setProject(project);
    }
    void TearDown() override
    {
        application.reset();
        clf::Settings::level = "clf";
    }

    std::unique_ptr<LayerApplication> application;
    StatusForm* form = nullptr;
    clf::Project* project = nullptr;
};

#pragma once

// Helpers of the limit-analysis application tests: a settings class and an
// application deriving the layer's, as the product's will; a form and a
// viewer that record what the layer asks of them; one application with a
// limit-analysis project per test.
#include "kernel/Project.h"
#include "kernel/Settings.h"
#include "kernel/ViewerInterface.h"
#include "kernel/WindowlessForm.h"
#include "ult/Application.h"
#include "ult/Project.h"
#include "ult/Settings.h"

#include <QDomDocument>
#include <QDomElement>
#include <QStringList>

#include <gtest/gtest.h>

#include <memory>

namespace ulttest {

class LayerSettings : public ult::Settings {
public:
    // true registers under "ult"; false makes a fresh object that reads the store.
    explicit LayerSettings(bool registered)
        : ult::Settings(false)
    {
        if (registered)
            registerLevel("ult", this);
    }
};

class LayerApplication : public ult::Application {
public:
    LayerApplication(int& argc, char** argv)
        : ult::Application(argc, argv)
    {
    }
    void output(const QString& text) override { lines << text; }
    QStringList lines;
};

// A window that records the scenario and solve-type notices.
class RecordingForm : public clf::WindowlessForm {
public:
    void updateLoadCaseSpin() override { ++spinUpdates; }
    void showLoadCaseTabBar() override { ++tabBarShows; }
    void updateSolveType() override { ++solveTypeUpdates; }
    int spinUpdates = 0;
    int tabBarShows = 0;
    int solveTypeUpdates = 0;
};

// The current viewer while it lives, doing nothing it is asked.
class QuietViewer : public clf::ViewerInterface {
public:
    QuietViewer() { setCurrent(this); }
    ~QuietViewer() override
    {
        if (current() == this)
            setCurrent(nullptr);
    }
    void zoomSize(const clf::BoundingBox&) override {}
    void zoomAll() override {}
    void frontView() override {}
    void orthographicCamera() override {}
    void deselectAll() override {}
    QStringList cameraDescription() override { return {}; }
    void loadView(const QStringList&) override {}
    QImage renderImage(int, int) override { return {}; }
    void forceRedrawIfVisible() override {}
    void refreshScene() override {}
};

// A viewer whose camera is a text and whose 3D action is a flag.
class RecordingViewer : public QuietViewer {
public:
    QString saveView() override { return camera; }
    void importView(const QString& view) override
    {
        camera = view;
        imported << view;
    }
    bool is3DView() const override { return view3D; }
    void set3DView(bool on) override { view3D = on; }

    QString camera;
    QStringList imported;
    bool view3D = false;
};

// One limit-analysis application per test with a project of the layer
// current, and the helpers of the layers' file tests.
template <class LayerProject>
class LayerAppTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        static int count = 1;
        static char program[] = "zelk";
        static char* arguments[] = {program, nullptr};
        application = std::make_unique<LayerApplication>(count, arguments);
        form = new RecordingForm;
        application->form(form);
        project = new LayerProject(4);
        application->setProject(project);
    }
    void TearDown() override
    {
        application.reset();
        clf::Settings::level = "ult";
    }

    // The object's element, in a root of the document.
    static QDomElement written(clf::Object& object, QDomDocument& document)
    {
        QDomElement root = document.createElement(QStringLiteral("root"));
        document.appendChild(root);
        const QDomElement element = object.writeXml(document, root, false);
        root.appendChild(element);
        return element;
    }

    // A new project current, read from the element as the reader does.
    LayerProject* readBack(const QDomElement& element)
    {
        auto* target = new LayerProject(4);
        application->setProject(target);
        delete project;
        project = target;
        target->prepareReadAll();
        target->readXml(element, true);
        target->readAttributes();
        target->initAfterReadAll();
        target->finishAfterReadAll();
        return target;
    }

    std::unique_ptr<LayerApplication> application;
    RecordingForm* form = nullptr;
    LayerProject* project = nullptr;
};

using UltAppTest = LayerAppTest<ult::Project>;

} // namespace ulttest

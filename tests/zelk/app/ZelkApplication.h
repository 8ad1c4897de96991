#pragma once

// One limit-analysis application per test with a DLO project current, and
// the helpers of the product's file tests.
#include "ult/app/UltApplication.h"

#include "dlo/Project.h"

#include <QDomDocument>
#include <QDomElement>
#include <QString>

#include <functional>

namespace zelktest {

class ZelkAppTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        static int count = 1;
        static char program[] = "zelk";
        static char* arguments[] = {program, nullptr};
        application = std::make_unique<ulttest::LayerApplication>(count, arguments);
        form = new ulttest::RecordingForm;
        application->form(form);
        project = new dlo::Project(4);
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
    dlo::Project* readBack(const QDomElement& element)
    {
        auto* target = new dlo::Project(4);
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

    static QString captured(const std::function<void()>& action)
    {
        testing::internal::CaptureStdout();
        action();
        return QString::fromStdString(testing::internal::GetCapturedStdout());
    }

    std::unique_ptr<ulttest::LayerApplication> application;
    ulttest::RecordingForm* form = nullptr;
    dlo::Project* project = nullptr;
};

} // namespace zelktest

#pragma once

// Stand-ins for what the shapes ask of the layers above them: a scene shape
// and an annotation without Coin, a facet built from given vertices and
// edges, and a fixture whose hooks make scene objects and nodes on request.

#include "shape/ShapeClasses.h"
#include "kernelObj/KernelHooks.h"
#include "kernelObj/List.h"
#include "shape/Node.h"
#include "kernelObj/Prototype.h"
#include "kernelObj/SearchAttributeList.h"
#include "kernelObj/SearchKey.h"
#include "kernelObj/ElementTags.h"
#include "shape/Facet.h"
#include "shape/Line.h"
#include "shape/Point.h"
#include "shape/StraightLine.h"
#include "shape/scene/Annotation.h"

#include <QDomDocument>
#include <QString>

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

namespace shapetest {

class SceneShape : public so::Shape {
public:
    bool isShown() const override { return shown; }
    void update() override { ++updates; }
    void updateTexture() override { ++textureUpdates; }
    bool shown = true;
    int updates = 0;
    int textureUpdates = 0;
};

class Arrow : public so::Annotation {
public:
    Annotation* clone() const override { return new Arrow(*this); }
    bool isShown() const override { return true; }
};

// A loop of vertices and edges; edge k runs from vertex k to vertex k + 1.
class TestFacet : public clf::Facet {
public:
    TestFacet(std::initializer_list<clf::Point*> points, std::initializer_list<clf::Line*> lines)
    {
        for (clf::Point* point : points)
            addPoint(point);
        for (clf::Line* line : lines)
            addLine(line);
        addObserver();
    }
    clf::BoundingBox boundingBox() const override { return clf::BoundingBox(); }
    geometry::Point centroid() const override { return geometry::Point(); }
    double area() const override { return signedArea; }
    bool is2d() const override { return true; }
    void transform(double, double, double, double, double, double, double, double, double) override {}
    void createAllInternalPoints(clf::NodeList&, const geometry::Vector&) override { ++internalPointCalls; }
    void createSceneObject() override { makeSceneObject(); }
    double signedArea = 1.0;
    int internalPointCalls = 0;
};

// A straight line that counts how often it and its scene object are refreshed.
class CountingLine : public clf::StraightLine {
public:
    CountingLine(clf::Point* a, clf::Point* b) : clf::StraightLine(a, b) {}
    void update() override
    {
        ++updates;
        clf::StraightLine::update();
    }
    void updateViewer() override { ++viewerUpdates; }
    void createAllInternalPoints(clf::NodeList& nodes, const geometry::Vector& spacing) override
    {
        lastSpacing = spacing;
        clf::StraightLine::createAllInternalPoints(nodes, spacing);
    }
    int updates = 0;
    int viewerUpdates = 0;
    geometry::Vector lastSpacing;
};

// Keys for new objects, the kernel's classes registered, empty registries;
// scene objects only where a test switches them on.
class ShapeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        clf::KernelHooks::reset();
        clf::installShapeHooks();
        clf::KernelHooks& hooks = clf::kernelHooks();
        hooks.applicationExists = true;
        hooks.isReadingFile = [this] { return reading; };
        hooks.createNode = [](clf::Object*, bool) { return new clf::Node; };
        hooks.createSceneObject = [](clf::Shape*) -> so::Base* { return new SceneShape; };
        clf::registerShapeClasses();
        clf::installShapeHooks();
        clf::List::instance().clear();
        clf::SearchKey::instance().clear();
        clf::SearchAttributeList::instance().clear();
        clf::clearUnrecognizedProperties();
    }
    void TearDown() override
    {
        clf::KernelHooks::reset();
        clf::installShapeHooks();
        clf::clearUnrecognizedProperties();
    }
    void enableSceneObjects() { clf::kernelHooks().sceneObjectsEnabled = [] { return true; }; }
    static SceneShape* sceneOf(clf::Object& object) { return dynamic_cast<SceneShape*>(object.sceneObject()); }

    // The object's element in a fresh document.
    static QDomElement write(QDomDocument& document, clf::Object& object)
    {
        clf::SearchAttributeList::instance().clear();
        QDomElement root = document.createElement("root");
        document.appendChild(root);
        object.prepareWriteAll();
        QDomElement element = object.writeXml(document, root, false);
        root.appendChild(element);
        return element;
    }

    // Reads the elements under root by class name, as the project reader
    // does: elements first (file-reading flag set), then attributes.
    std::vector<clf::Object*> read(const QString& text)
    {
        QDomDocument document;
        EXPECT_TRUE(document.setContent(text));
        clf::SearchAttributeList::instance().clear();
        clf::SearchKey::instance().clear();
        std::vector<clf::Object*> made;
        reading = true;
        for (QDomElement child = document.documentElement().firstChildElement(); !child.isNull();
             child = child.nextSiblingElement()) {
            clf::Object* object
                = clf::Prototype::createByClassName(child.tagName().replace(QLatin1String("_"), QLatin1String("::")));
            if (!object)
                continue;
            object->readXml(child, true);
            made.push_back(object);
        }
        for (clf::Object* object : made)
            object->readAttributes();
        reading = false;
        for (clf::Object* object : made)
            object->initAfterReadAll();
        clf::SearchKey::instance().clear();
        return made;
    }

    bool reading = false;
};

// The lines written to standard output while the call runs.
template <class Call>
std::string outputOf(Call call)
{
    testing::internal::CaptureStdout();
    call();
    return testing::internal::GetCapturedStdout();
}

} // namespace shapetest

#pragma once

#include "ObjFixture.h"

#include "kernel/ProjectServices.h"
#include "obj/GeometryManager.h"
#include "obj/StructuralHooks.h"
#include "shape/Part.h"
#include "shape/Point.h"
#include "shape/Polygon.h"
#include "shape/StraightLine.h"

#include <initializer_list>
#include <memory>
#include <vector>

// A model of one top-level part that the geometry manager collects from,
// with the output lines recorded. Shapes are filed in the part, lines before
// the polygons that use them, as a drawing leaves them.
class GeometryTest : public ObjTest
{
protected:
    void SetUp() override
    {
        ObjTest::SetUp();
        project = std::make_unique<clf::Part>();
        top = new clf::Part;
        project->addPart(top);
        clf::StructuralHooks& hooks = clf::structuralHooks();
        hooks.projectParts = [this] { return project->parts(); };
        hooks.output = [this](const QString& text) { output << text; };
        hooks.removeConstructionLine = [](clf::Shape*) {};
        manager().forgetProjectObjects();
        manager().resolveOverlaps = true;
        manager().logChanges = true;
    }
    void TearDown() override
    {
        manager().deletePending();
        manager().forgetProjectObjects();
        project.reset();
        clf::ProjectServices::reset();
        ObjTest::TearDown();
    }

public:
    // Public, for the model builders of table rows.
    static clf::GeometryManager& manager() { return *clf::GeometryManager::instance(); }

    clf::Point* point(double x, double y, double z = 0.0, clf::Part* part = nullptr)
    {
        auto* made = new clf::Point(x, y, z);
        (part ? part : top)->addShape(made);
        return made;
    }
    clf::StraightLine* line(clf::Point* a, clf::Point* b)
    {
        auto* made = new clf::StraightLine(a, b);
        top->addShape(made);
        return made;
    }
    // Closed over the points; an edge the model lacks is drawn first.
    clf::Polygon* polygon(std::initializer_list<clf::Point*> points)
    {
        const std::vector<clf::Point*> list(points);
        for (std::size_t i = 0; i < list.size(); ++i) {
            clf::Point* a = list[i];
            clf::Point* b = list[(i + 1) % list.size()];
            if (!a->sharedLine(b))
                line(a, b);
        }
        auto* made = new clf::Polygon;
        for (clf::Point* p : list)
            made->addVertex(p);
        made->close();
        top->addShape(made);
        return made;
    }
    clf::Polygon* square(double x, double y, double side)
    {
        return polygon({point(x, y), point(x + side, y), point(x + side, y + side), point(x, y + side)});
    }
    static int liveObjects() { return clf::List::instance().size(); }

    using ObjTest::reading;
    std::unique_ptr<clf::Part> project;
    clf::Part* top = nullptr;
    QStringList output;
};

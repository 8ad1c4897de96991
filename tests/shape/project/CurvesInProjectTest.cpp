// Arcs, multi-arcs, curve lines, poly-lines and circles in a project: a
// snapshot written and read back by the project reader keeps their geometry,
// and closing the project releases each of them once.

#include "kernel/project/ProjectTestSupport.h"

#include "geometry/MultiArc.h"
#include "kernel/ActionsStack.h"
#include "kernel/DefaultAction.h"
#include "kernelObj/List.h"
#include "shape/Circle.h"
#include "shape/CurveLine.h"
#include "shape/MultiArc.h"
#include "shape/Point.h"
#include "shape/PolyLine.h"
#include "shape/SingleArc.h"

#include <cmath>

using namespace projecttest;

namespace {

class CurvesInProject : public ProjectTest {
protected:
    clf::Point* point(clf::Part* part, double x, double y)
    {
        auto* made = new clf::Point(x, y, 0.0);
        part->addShape(made);
        return made;
    }
    // Each shape is given numbers whose radius is easy to work out, and the groups lie about ten
    // units apart along x. The part receives every shape and every point made by the helper.
    void buildModel(clf::Project* project)
    {
        auto* part = new clf::Part;
        project->parts()->add(part);
        auto* arc = new clf::SingleArc;
        part->addShape(arc);
        // The third point lies on the arc between the two ends. From (2, 0) over (1, 1) to (0, 0)
        // is half a circle about (1, 0), hence radius 1 and angle pi.
        arc->setPoints(point(part, 2, 0), point(part, 0, 0), point(part, 1, 1));
        auto* chain = new clf::MultiArc;
        part->addShape(chain);
        std::vector<geometry::Point> places{{10, 0, 0}, {11, 1, 0}, {12, 0, 0}};
        chain->setPoints({&places[0], &places[1], &places[2]});
        // The middle point is the corner where the end tangents meet, not a point on the curve.
        // The quarter circle about (20, 0) has radius 1; a circle through all three points would
        // have about 0.71.
        auto* curve = new clf::CurveLine(point(part, 21, 0), point(part, 21, 1), point(part, 20, 1));
        part->addShape(curve);
        auto* polyLine = new clf::PolyLine;
        part->addShape(polyLine);
        // The curve is now referred to by the part and by the poly-line, so closing the project
        // meets it by two routes.
        polyLine->appendLine(curve);
        auto* circle = new clf::Circle;
        part->addShape(circle);
        circle->setRadius(3.0);
        circle->setCentre(point(part, 30, 0));
    }
    // Searches the part's holders in turn and returns the first shape that casts to Kind, or null.
    // The caller need not know which holder a kind is kept in.
    template <class Kind>
    static Kind* first(clf::Part* part)
    {
        for (Container<clf::Shape>* holder : {part->points(), part->lines(), part->facets(), part->shapes()})
            for (int i = 0; i < holder->count(); ++i)
                if (auto* found = dynamic_cast<Kind*>(holder->at(i)))
                    return found;
        return nullptr;
    }
};

TEST_F(CurvesInProject, SnapshotReadBackKeepsTheCurvesAndClosingReleasesThem)
{
    clf::ActionsStack::destroy();
    clf::ActionsStack* stack = clf::ActionsStack::instance();
    clf::Project* project = freshProject();
    clf::DefaultAction* guard = nullptr;
    clf::startDefaultAction(guard, clf::String(QStringLiteral("Draw")));
    buildModel(project);
    clf::endDefaultAction(guard);
    // Undo takes the model away and redo reads it from the snapshot. Pointers from buildModel are
    // stale afterwards, so the project is asked for again.
    stack->undo();
    stack->redo();
    clf::Project* redone = application()->currentProject();
    ASSERT_NE(redone, nullptr);
    ASSERT_EQ(redone->parts()->count(), 1);
    clf::Part* part = redone->parts()->at(0);

    auto* arc = first<clf::SingleArc>(part);
    ASSERT_NE(arc, nullptr);
    ASSERT_NE(arc->firstPoint(), nullptr);
    EXPECT_NEAR(arc->radius(), 1.0, 1e-9);
    EXPECT_NEAR(arc->angle(), M_PI, 1e-9);
    EXPECT_EQ(arc->firstPoint()->observers()->indexOf(arc), 0);

    auto* chain = first<clf::MultiArc>(part);
    ASSERT_NE(chain, nullptr);
    // Three places make two arcs, one for each gap between neighbours.
    EXPECT_EQ(chain->arcCount(), 2u);
    EXPECT_NEAR(chain->geometryChain()->arc(0)->radius(), 1.0, 1e-9);

    auto* curve = first<clf::CurveLine>(part);
    ASSERT_NE(curve, nullptr);
    EXPECT_EQ(curve->numPoints(), 3);
    EXPECT_NEAR(curve->radius(), 1.0, 1e-9);

    auto* polyLine = first<clf::PolyLine>(part);
    ASSERT_NE(polyLine, nullptr);
    EXPECT_EQ(polyLine->numLines(), 1);

    auto* circle = first<clf::Circle>(part);
    ASSERT_NE(circle, nullptr);
    EXPECT_EQ(circle->radius(), 3.0);
    ASSERT_NE(circle->centre(), nullptr);
    EXPECT_EQ(*circle->centre(), geometry::Point(30, 0, 0));

    // The keys are taken while the shapes exist. After the next freshProject the pointers may not
    // be followed, but a key can still be looked up.
    const int arcKey = arc->key();
    const int circleKey = circle->key();
    freshProject();
    EXPECT_EQ(clf::List::instance().find(arcKey), nullptr);
    EXPECT_EQ(clf::List::instance().find(circleKey), nullptr);
    clf::ActionsStack::destroy();
}

} // namespace

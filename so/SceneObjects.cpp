/*
 * Connects the model layers to the Coin drawing by filling hook slots with small functions that
 * hold no state of their own. Kernel hooks make the drawings of shapes, parts, projects and
 * segments, structural hooks those of supports, load cases and grids, and engine hooks those of
 * loads. Further engine hooks go from a model shape to its existing drawing to show supports or
 * highlighting. The slots must be filled before a model object asks for its drawing. The start-up
 * sizes are set separately, in the two settings objects.
 */
#include "so/SceneObjects.h"
#include "so/ColouredGrid.h"

#include "eng/AttachedLoad.h"
#include "eng/EngineHooks.h"
#include "eng/LineLoad.h"
#include "eng/PointLoad.h"
#include "eng/PressureLoad.h"
#include "kernel/Settings.h"
#include "kernel/ViewerInterface.h"
#include "kernelObj/KernelHooks.h"
#include "shape/Part.h"
#include "obj/BaseSupport.h"
#include "obj/GridValues.h"
#include "obj/StructuralHooks.h"
#include "shape/Circle.h"
#include "shape/ConstructionLine.h"
#include "shape/CurveLine.h"
#include "shape/MultiArc.h"
#include "shape/Point.h"
#include "shape/Polygon.h"
#include "shape/SingleArc.h"
#include "shape/StraightLine.h"
#include "shape/Cylinder.h"
#include "shape/Hexahedron.h"
#include "shape/Quadrilateral.h"
#include "shape/Sphere.h"
#include "shape/Triangle.h"
#include "so/ArrowPoint.h"
#include "so/Circle.h"
#include "so/ConstructionLine.h"
#include "so/CurveLine.h"
#include "so/DrawnArrow.h"
#include "so/DrawnArrowFacet.h"
#include "so/Line.h"
#include "so/LineSegment.h"
#include "so/LoadCase.h"
#include "so/MultiArc.h"
#include "so/Part.h"
#include "so/Point.h"
#include "so/Polygon.h"
#include "so/Project.h"
#include "so/SceneRoot.h"
#include "so/SceneSettings.h"
#include "so/SingleArc.h"
#include "so/Cylinder.h"
#include "so/Hexahedron.h"
#include "so/Quadrilateral.h"
#include "so/Sphere.h"
#include "so/Triangle.h"
#include "so/Support.h"

#include <Inventor/SoDB.h>

namespace so {

void installSceneObjectFactory()
{
    // Coin must be initialised before the first node is made; SceneRoot and SceneNodes call this
    // too, and repeating it does no harm.
    SoDB::init();
    // The first cast that succeeds decides the drawing. Where one model class derives from
    // another, the derived one must therefore be tested first, or it would be drawn as its base
    // class. Keep this in mind when adding a shape or changing the order.
    clf::kernelHooks().createSceneObject = [](clf::Shape* shape) -> Base* {
        if (auto* construction = dynamic_cast<clf::ConstructionLine*>(shape))
            return new ConstructionLine(construction);
        if (auto* line = dynamic_cast<clf::StraightLine*>(shape))
            return new Line(line);
        if (auto* point = dynamic_cast<clf::Point*>(shape))
            return new Point(point);
        if (auto* arc = dynamic_cast<clf::SingleArc*>(shape))
            return new SingleArc(arc);
        if (auto* chain = dynamic_cast<clf::MultiArc*>(shape))
            return new MultiArc(chain);
        if (auto* curve = dynamic_cast<clf::CurveLine*>(shape))
            return new CurveLine(curve);
        if (auto* circle = dynamic_cast<clf::Circle*>(shape))
            return new Circle(circle);
        if (auto* triangle = dynamic_cast<clf::Triangle*>(shape))
            return new Triangle(triangle);
        if (auto* cylinder = dynamic_cast<clf::Cylinder*>(shape))
            return new Cylinder(cylinder);
        if (auto* sphere = dynamic_cast<clf::Sphere*>(shape))
            return new Sphere(sphere);
        // A column draws as the quadrilateral it is.
        if (auto* quadrilateral = dynamic_cast<clf::Quadrilateral*>(shape))
            return new Quadrilateral(quadrilateral);
        if (auto* hexahedron = dynamic_cast<clf::Hexahedron*>(shape))
            return new Hexahedron(hexahedron);
        if (auto* polygon = dynamic_cast<clf::Polygon*>(shape))
            return new Polygon(polygon);
        // A shape of another class, or a null shape, gets no scene object, so callers have to
        // expect null.
        return nullptr;
    };
    // The cast is unchecked, unlike those for shapes: the caller must pass an object that really
    // is a clf::Part.
    clf::kernelHooks().createPartSceneObject = [](clf::Object* part) -> Base* {
        return new Part(static_cast<clf::Part*>(part));
    };
    clf::kernelHooks().createProjectSceneObject = [](clf::Object* project) -> Base* { return new Project(project); };
    clf::kernelHooks().createSegment = [](const geometry::Point& a, const geometry::Point& b) -> Segment* {
        return new LineSegment(a, b);
    };
    // The zone's edges: their ends are the model points the zone ordered.
    eng::engineHooks().drawLineSupport = [](clf::StraightLine* line, clf::BaseSupport* support, int style,
                                            const geometry::Point& first, const geometry::Point& last,
                                            const geometry::Vector& normal, bool singleSolid) {
        // A line that is null or is not drawn by a Line object is passed over silently.
        auto* scene = line ? dynamic_cast<Line*>(line->sceneObject()) : nullptr;
        // The ends arrive as geometry points, but the decoration takes the model points behind
        // them. The casts recover those, and an end that is not a clf::Point gives null, in which
        // case nothing is drawn. The const_cast is needed because the decoration is handed
        // non-const pointers.
        auto* p = dynamic_cast<clf::Point*>(const_cast<geometry::Point*>(&first));
        auto* q = dynamic_cast<clf::Point*>(const_cast<geometry::Point*>(&last));
        if (scene && p && q)
            scene->setSupportDecoration(support, style, p, q, normal, singleSolid);
    };
    eng::engineHooks().createAttachedLoadSceneObject = [](eng::AttachedLoad* load) -> Base* {
        return new DrawnArrow(load);
    };
    eng::engineHooks().createPointLoadSceneObject = [](eng::PointLoad* load) -> Base* {
        return new ArrowPoint(load);
    };
    eng::engineHooks().createLineLoadSceneObject = [](eng::LineLoad* load) -> Base* {
        return new DrawnArrowFacet(load);
    };
    eng::engineHooks().createPressureLoadSceneObject = [](eng::PressureLoad* load) -> Base* {
        return new DrawnArrowFacet(load);
    };
    eng::engineHooks().showPointSupport = [](clf::Point* point, clf::BaseSupport* support) {
        if (auto* scene = point ? dynamic_cast<Point*>(point->sceneObject()) : nullptr)
            scene->hatch(support);
    };
    eng::engineHooks().setHighlightedLook = [](clf::Shape* shape, bool highlighted) {
        // Highlighting needs only the Base interface, so it works for whichever scene class the
        // shape has.
        Base* scene = shape ? shape->sceneObject() : nullptr;
        if (!scene)
            return;
        if (highlighted)
            scene->highlight();
        else
            scene->unhighlight();
    };
    eng::engineHooks().removeFromSelection = [](clf::Shape* shape) {
        // Without a current viewer there is no selection to correct, and the call does nothing.
        if (clf::ViewerInterface* viewer = clf::ViewerInterface::current())
            viewer->removeFromSelection(shape);
    };
    clf::structuralHooks().createSupportSceneObject = [](clf::BaseSupport* support) -> Base* {
        return new Support(support);
    };
    clf::structuralHooks().createLoadCaseSceneObject = [](clf::LoadCase* loadCase) -> Base* {
        return new LoadCase(loadCase);
    };
    clf::structuralHooks().createGridSceneObject = [](clf::GridValues* grid) -> Base* {
        return new ColouredGrid(grid);
    };
}

// The SceneSettings setters replace only the values held in memory and write nothing to the stored
// settings. Each arrow value has to be set before the Arrow::updateAll() that follows it, since
// that redraw is what brings the value to arrows already drawn.
void assignWindowStartUpValues()
{
    clf::Settings& values = settings();
    // SceneRoot clamps widths when it makes a draw style: with its initial limits of 0.5 to 7.5, a
    // width of 0.01 is drawn as 0.5. The point size of 0.01 likewise becomes 0.5.
    values.setLineWidth(0.01);
    values.setPointSize(0.01);
    values.setPointDefaultRadius(0.01);
    values.setNodeDefaultRadius(0.005);
    SceneSettings& scene = sceneSettings();
    scene.setPointIsDot(false);
    // Takes the place of a stored height or of the default of 0.01; the cone radius below likewise
    // goes from a default of 1.5 to 0.03.
    scene.setArrowCylinderHeight(0.75);
    Arrow::updateAll();
    scene.setArrowCylinderRadius(0.003);
    Arrow::updateAll();
    scene.setArrowConeRadius(0.03);
    Arrow::updateAll();
    scene.setArrowConeHeight(0.05);
    Arrow::updateAll();
}

} // namespace so

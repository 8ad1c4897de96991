/*
 * Draws a field of values as coloured triangles with black contour lines, or triangles alone when
 * it gets nodal values. A grid with a model object goes through update(), which makes a function
 * from the object and passes it to setFunction(); a grid from create() has no object and is filled
 * by setNodalValues(). Both ways scale the values to 0..1 and end in addFace(), where colorOf()
 * picks the colours. Faces and contours hang under separate switches, so the faces can be hidden
 * alone.
 */
#include "so/ColouredGrid.h"

#include "area/SpatialFunction.h"
#include "cg/CTDelaunay.h"
#include "cg/ContourLine.h"
#include "cg/DelaunayTriangulation.h"
#include "geometry/StraightLine.h"
#include "kernelObj/KernelHooks.h"
#include "obj/GridValues.h"
#include "shape/Polygon.h"
#include "so/LineSegment.h"

#include <Inventor/nodes/SoBaseColor.h>
#include <Inventor/nodes/SoCoordinate3.h>
#include <Inventor/nodes/SoDrawStyle.h>
#include <Inventor/nodes/SoIndexedFaceSet.h>
#include <Inventor/nodes/SoLineSet.h>
#include <Inventor/nodes/SoMaterial.h>
#include <Inventor/nodes/SoMaterialBinding.h>
#include <Inventor/nodes/SoSeparator.h>
#include <Inventor/nodes/SoShapeHints.h>
#include <Inventor/nodes/SoSwitch.h>

#include <QCoreApplication>

#include <algorithm>
#include <cmath>
#include <exception>

namespace so {

namespace {

// Contours lie a little above the faces and markers higher still, so that neither is hidden by
// what is below it in a plan view.
constexpr double contourHeight = 1.1 * ColouredGrid::faceHeight;
constexpr double markerHeight = 10 * ColouredGrid::faceHeight;
constexpr int contourLevels = 11;

// Maps the range to 0..1: 3 in the range 2 to 6 gives 0.25. A field with one value everywhere
// would divide by zero, so the value is returned as it is and colorOf() clamps it; a constant 5 is
// drawn as 1, a constant -5 as 0.
double normalised(double value, double minimum, double maximum)
{
    return maximum != minimum ? (value - minimum) / (maximum - minimum) : value;
}

} // namespace

ColouredGrid::ColouredGrid(clf::Object* values) : Drawn<Shape>(values)
{
    separator_ = new SoSeparator;
    separator_->ref();
    addNode(separator_);
    setName(clf::String(QStringLiteral("ColouredGrid")));
    applyColor();
    build();
    init();
    minimum_ = 0.0;
    maximum_ = 0.0;
}

ColouredGrid::~ColouredGrid()
{
    // build() took a reference of its own on each of these two separators, and it is given back
    // here.
    if (facesSeparator_) {
        facesSwitch_->removeAllChildren();
        facesSeparator_->removeAllChildren();
        facesSeparator_->unref();
    }
    if (contoursSeparator_) {
        contoursSwitch_->removeAllChildren();
        contoursSeparator_->removeAllChildren();
        contoursSeparator_->unref();
    }
    separator_->removeAllChildren();
    removeNode(separator_);
    separator_->unref();
    segments_.clear();
    // The triangulation holds plain pointers to the nodes in nodes_, so it goes before they do.
    triangulation_.reset();
    // The owner was handed this grid by addDependent() and must still exist here. It may be this
    // very grid, since update() passes itself as owner.
    if (owner_)
        owner_->clearDependents();
    nodes_.clear();
}

ColouredGrid* ColouredGrid::create(const std::vector<Vertex>& points, ColouredGrid* owner,
                                   const std::vector<clf::Facet*>& clipFacets)
{
    // There is no model object, so a later update() of such a grid removes the faces and returns
    // without making new ones.
    auto* grid = new ColouredGrid(nullptr);
    grid->setNodalValues(points, owner, clipFacets);
    return grid;
}

std::array<float, 3> ColouredGrid::colorOf(double value)
{
    const double v = std::isnan(value) ? 0.0 : std::clamp(value, 0.0, 1.0);
    // Walks the hue from 250 degrees at 0 down to red at 1, in sectors of 60 degrees: k is the
    // sector and f the part of it covered. For 0.5, s is 2.083, so k is 2, f is 0.083 and the
    // colour is a green of (0, 1, 0.083). A value that is not a number is coloured like 0.
    const double s = 250.0 * (1.0 - v) / 60.0;
    const int k = static_cast<int>(s);
    const double f = s - k;
    double r = 0, g = 0, b = 0;
    switch (k) {
    case 0: r = 1; g = f; b = 0; break;
    case 1: r = 1 - f; g = 1; b = 0; break;
    case 2: r = 0; g = 1; b = f; break;
    case 3: r = 0; g = 1 - f; b = 1; break;
    default: r = f; g = 0; b = 1; break;
    }
    return {static_cast<float>(r), static_cast<float>(g), static_cast<float>(b)};
}

void ColouredGrid::build()
{
    if (isBuilt())
        return;
    setBuilt();
    facesSeparator_ = new SoSeparator;
    facesSeparator_->ref();
    contoursSeparator_ = new SoSeparator;
    contoursSeparator_->ref();
    separator_->addChild(facesSeparator_);
    separator_->addChild(contoursSeparator_);
    facesSwitch_ = new SoSwitch;
    // A new SoSwitch shows none of its children, so without this nothing would be drawn.
    facesSwitch_->whichChild = SO_SWITCH_ALL;
    contoursSwitch_ = new SoSwitch;
    contoursSwitch_->whichChild = SO_SWITCH_ALL;
    facesSeparator_->addChild(facesSwitch_);
    contoursSeparator_->addChild(contoursSwitch_);
    triangulation_ = std::make_unique<cg::DelaunayTriangulation>();
}

void ColouredGrid::ownerHighlighted()
{
    // The faces are only switched off, not removed, so ownerUnhighlighted() can bring them back;
    // the contours stay visible.
    facesSwitch_->whichChild = SO_SWITCH_NONE;
}

void ColouredGrid::ownerUnhighlighted()
{
    facesSwitch_->whichChild = SO_SWITCH_ALL;
}

// Adds one polygon with a colour at each corner, which Inventor blends across the face. The fourth
// number of a vertex is its value, already scaled to 0..1. An empty list adds nothing and does not
// register the owner.
void ColouredGrid::addFace(const std::vector<Vertex>& vertices, ColouredGrid* owner)
{
    const int n = static_cast<int>(vertices.size());
    if (n == 0)
        return;
    auto* face = new SoSeparator;
    auto* binding = new SoMaterialBinding;
    binding->value = SoMaterialBinding::PER_VERTEX_INDEXED;
    auto* material = new SoMaterial;
    auto* coordinates = new SoCoordinate3;
    material->diffuseColor.setNum(n);
    coordinates->point.setNum(n);
    for (int i = 0; i < n; ++i) {
        const Vertex& v = vertices[i];
        const std::array<float, 3> colour = colorOf(v[3]);
        material->diffuseColor.set1Value(i, colour[0], colour[1], colour[2]);
        coordinates->point.set1Value(i, static_cast<float>(v[0]), static_cast<float>(v[1]), static_cast<float>(v[2]));
    }
    auto* hints = new SoShapeHints;
    hints->vertexOrdering = SoShapeHints::COUNTERCLOCKWISE;
    // A solid with a known vertex order has its back faces left out, which is why the reversed
    // copy of the face below is needed.
    hints->shapeType = SoShapeHints::SOLID;
    hints->faceType = n == 3 ? SoShapeHints::CONVEX : SoShapeHints::UNKNOWN_FACE_TYPE;
    auto* faces = new SoIndexedFaceSet;
    // The face and its reverse: seen from either side.
    std::vector<int32_t> indexes;
    for (int i = 0; i < n; ++i)
        indexes.push_back(i);
    indexes.push_back(-1);
    for (int i = n - 1; i >= 0; --i)
        indexes.push_back(i);
    indexes.push_back(-1);
    faces->coordIndex.setValues(0, static_cast<int>(indexes.size()), indexes.data());
    // Colours are bound per indexed vertex, so this list must match coordIndex entry by entry,
    // including the -1 marks. A triangle gives 0 1 2 -1 2 1 0 -1 in both.
    faces->materialIndex.setValues(0, static_cast<int>(indexes.size()), indexes.data());
    // User data is a void pointer, so code that reads it back must cast it to Base*, the type
    // stored here.
    faces->setUserData(owner ? static_cast<Base*>(owner) : nullptr);
    face->addChild(binding);
    face->addChild(material);
    face->addChild(coordinates);
    face->addChild(hints);
    face->addChild(faces);
    facesSwitch_->addChild(face);
    // This runs for each face, so the owner gets the same grid again and again.
    if (owner) {
        owner_ = owner;
        owner->addDependent(this);
    }
}

void ColouredGrid::addTriangle(Vertex a, Vertex b, Vertex c, ColouredGrid* owner)
{
    addFace({a, b, c}, owner);
}

// Lets the function build the mesh over the region and report its range, samples the function at
// the mesh vertices, then makes the faces and the contour lines from the same samples.
void ColouredGrid::setFunction(clf::Polygon& region, ColouredGrid* owner, const clf::SpatialFunction& function)
{
    facesSwitch_->removeAllChildren();
    // This also removes the markers of showGridPoints(), which hang under the same switch.
    contoursSwitch_->removeAllChildren();
    cg::CTDelaunay mesh;
    double minimum = 0.0, maximum = 0.0;
    function.triangulate(minimum, maximum, region, &mesh);
    minimum_ = minimum;
    maximum_ = maximum;
    std::vector<double> values;
    const unsigned count = mesh.vertexCount();
    // The position in values is the vertex number in the mesh; the corners and the contouring
    // below both rely on that.
    values.reserve(count);
    for (unsigned i = 0; i < count; ++i)
        values.push_back(function.scaledValue(mesh.vertexPoint(i)));
    std::vector<int> ids;
    for (unsigned f = 0; f < mesh.faceCount(); ++f) {
        mesh.faceVertexIds(f, ids);
        if (ids.size() != 3)
            continue;
        std::array<Vertex, 3> corners;
        bool inside = true;
        for (int k = 0; k < 3; ++k) {
            // An id outside the mesh would read past the end of values, so the whole triangle is
            // dropped.
            if (ids[k] < 0 || static_cast<unsigned>(ids[k]) >= count) {
                inside = false;
                break;
            }
            const geometry::Point p = mesh.vertexPoint(static_cast<unsigned>(ids[k]));
            corners[k] = {p.x(), p.y(), faceHeight, normalised(values[ids[k]], minimum_, maximum_)};
        }
        if (inside)
            addTriangle(corners[0], corners[1], corners[2], owner);
    }
    cg::ContourLine line;
    for (int e = 0; e < contourLevels; ++e) {
        // Ten equal steps give eleven levels with both ends included: a range of 0 to 50 is cut at
        // 0, 5, 10 and so on up to 50.
        const double level = e * ((maximum_ - minimum_) / 10) + minimum_;
        mesh.contour(line, level, values);
        for (const geometry::StraightLine* piece : line.segments()) {
            if (!piece || !piece->firstPoint() || !piece->lastPoint())
                continue;
            // These are copies, so raising them leaves the mesh's own contour pieces as they were.
            geometry::Point a = *piece->firstPoint();
            geometry::Point b = *piece->lastPoint();
            a.setZ(contourHeight);
            b.setZ(contourHeight);
            auto segment = std::make_unique<LineSegment>(a, b);
            segment->setColor(0.0f, 0.0f, 0.0f);
            contoursSwitch_->addChild(segment->rootNode());
            // The switch holds only the root node; the LineSegment object itself is kept alive
            // here.
            segments_.push_back(std::move(segment));
        }
    }
}

// Triangulates scattered points in the plan, within the clip facets if there are any, and colours
// the triangles by the point values. The z of the points is not used. The range stays local, so
// minimum_ and maximum_ keep their values, and no contours are made.
void ColouredGrid::setNodalValues(const std::vector<Vertex>& points, ColouredGrid* owner,
                                  const std::vector<clf::Facet*>& clipFacets)
{
    facesSwitch_->removeAllChildren();
    nodes_.clear();
    nodes_.reserve(points.size());
    triangulation_->clearNodes();
    triangulation_->reserveNodes(static_cast<int>(points.size()));
    double minimum = 1e30, maximum = -1e30;
    for (const Vertex& v : points) {
        // A value that is not a number loses both comparisons and so does not spoil the range.
        minimum = std::min(minimum, v[3]);
        maximum = std::max(maximum, v[3]);
    }
    for (const Vertex& v : points) {
        nodes_.push_back(std::make_unique<Node>(geometry::Point(v[0], v[1], 0.0), v[3]));
        // The node stays owned by nodes_, and its position there must equal its id in the
        // triangulation, because the faces are looked up by that id below.
        triangulation_->addNode(nodes_.back().get());
    }
    // A failed triangulation is reported to the user and goes no further; the loop below then
    // draws whatever faces the triangulation holds.
    try {
        // Nothing to triangulate: no faces, and no complaint from the triangulator.
        if (!points.empty())
            triangulation_->build(clipFacets, !clipFacets.empty());
    } catch (const std::exception& error) {
        clf::kernelHooks().messageBox(1, QCoreApplication::translate("clf::Application", error.what()));
    } catch (...) {
        clf::kernelHooks().messageBox(1, QStringLiteral("Could not generate mesh using Delaunay triangulation!"));
    }
    for (const cg::DelaunayFace& face : triangulation_->faces()) {
        std::vector<Vertex> corners;
        for (std::int32_t id : {face.node1, face.node2, face.node3}) {
            if (id < 0 || static_cast<std::size_t>(id) >= nodes_.size())
                break;
            corners.push_back({triangulation_->nodeX(id), triangulation_->nodeY(id), faceHeight,
                               normalised(nodes_[id]->value(), minimum, maximum)});
        }
        // An id out of range ended the loop early, so fewer than three corners means that the face
        // is skipped.
        if (corners.size() == 3)
            addFace(corners, owner);
    }
}

bool ColouredGrid::layout(Layout& layout) const
{
    // A grid that cannot make a function is not drawn at all.
    const auto* grid = dynamic_cast<const clf::GridValues*>(object());
    if (!grid || !grid->isEnabled() || !grid->isUsable())
        return false;
    layout = {grid->xOrigin(), grid->yOrigin(), grid->dx(), grid->dy(), grid->nx(), grid->ny()};
    return true;
}

// The caller gives the function back with release(); the result is null when the object is not a
// set of grid values.
clf::SpatialFunction* ColouredGrid::createFunction() const
{
    const auto* grid = dynamic_cast<const clf::GridValues*>(object());
    return grid ? grid->createSpatialFunction() : nullptr;
}

void ColouredGrid::update()
{
    if (clf::kernelHooks().isReadingFile())
        return;
    build();
    // The old faces go before the checks, so a grid that has been disabled or become unusable
    // loses them.
    facesSwitch_->removeAllChildren();
    Layout grid;
    if (!object() || !layout(grid))
        return;
    const auto x0 = static_cast<float>(grid.xOrigin), y0 = static_cast<float>(grid.yOrigin);
    const auto dx = static_cast<float>(grid.dx), dy = static_cast<float>(grid.dy);
    // nx counts points, not cells: an origin of 10 with 6 points at a spacing of 2 ends at 20.
    const float x1 = x0 + static_cast<float>(grid.nx - 1) * dx;
    const float y1 = y0 + static_cast<float>(grid.ny - 1) * dy;
    clf::Polygon region;
    for (const auto& [x, y] : {std::pair{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}})
        region.addVertex(geometry::Point(x, y, 0.0));
    region.close();
    clf::SpatialFunction* function = createFunction();
    if (!function)
        return;
    // Must come before setFunction(), which starts the triangulation. Spacings of 2 and 3 give
    // 0.4.
    function->setMinimumSpacing(std::fabs(std::min(grid.dx, grid.dy)) / 5);
    setFunction(region, this, *function);
    function->release();
}

// Marks each grid point with a black cross whose arms reach a sixth of the smaller spacing. Each
// call adds another set of markers, and they last until setFunction() clears the switch.
void ColouredGrid::showGridPoints()
{
    Layout grid;
    if (!object() || !layout(grid))
        return;
    const auto dx = static_cast<float>(grid.dx), dy = static_cast<float>(grid.dy);
    const float h = std::min(dx, dy) / 6;
    const auto z = static_cast<float>(markerHeight);
    auto* markers = new SoSeparator;
    auto* black = new SoBaseColor;
    black->rgb.setValue(0, 0, 0);
    auto* style = new SoDrawStyle;
    style->lineWidth = 2;
    markers->addChild(black);
    markers->addChild(style);
    for (int i = 0; i < grid.nx; ++i)
        for (int j = 0; j < grid.ny; ++j) {
            const float x = static_cast<float>(i) * dx + static_cast<float>(grid.xOrigin);
            const float y = static_cast<float>(j) * dy + static_cast<float>(grid.yOrigin);
            const SbVec3f arms[2][2] = {{{x + h, y, z}, {x - h, y, z}}, {{x, y + h, z}, {x, y - h, z}}};
            for (const auto& arm : arms) {
                // Each arm has its own separator, so its two coordinates replace those of the arm
                // before only within it.
                auto* cross = new SoSeparator;
                auto* coordinates = new SoCoordinate3;
                coordinates->point.setValues(0, 2, arm);
                auto* line = new SoLineSet;
                line->numVertices.setValue(2);
                cross->addChild(coordinates);
                cross->addChild(line);
                markers->addChild(cross);
            }
        }
    contoursSwitch_->addChild(markers);
}

} // namespace so

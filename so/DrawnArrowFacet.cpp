/*
 * Draws a load's arrows as Coin nodes and refills them on each update(). The constructor looks for
 * what the load acts on; update() then has the nodes built once and computes one shared point
 * list: the outline, the same outline shifted to the arrows' tails, and five points for each
 * arrow. The frame, shaft and head sets hold indexes into that list, so points and indexes have to
 * be refilled together. build() and update() call each other, and the built flag ends the
 * recursion. While a file is being read update() returns before building, so the nodes below the
 * separator can still be null.
 */
#include "so/DrawnArrowFacet.h"

#include "clfbase/Numeric.h"
#include "eng/LineLoad.h"
#include "eng/PressureLoad.h"
#include "kernel/Selection.h"
#include "kernel/ViewerInterface.h"
#include "kernelObj/KernelHooks.h"
#include "shape/Facet.h"
#include "shape/Point.h"
#include "so/DrawnArrow.h"

#include <Inventor/nodes/SoBaseColor.h>
#include <Inventor/nodes/SoCoordinate3.h>
#include <Inventor/nodes/SoDrawStyle.h>
#include <Inventor/nodes/SoIndexedFaceSet.h>
#include <Inventor/nodes/SoIndexedLineSet.h>
#include <Inventor/nodes/SoPackedColor.h>
#include <Inventor/nodes/SoSeparator.h>
#include <Inventor/nodes/SoShapeHints.h>

#include <cmath>
#include <vector>

namespace so {

namespace {

// Sizes the field first, because startEditing() hands out the field's own array; finishEditing()
// then reports the whole change at once instead of point by point.
void setPoints(SoCoordinate3* node, const std::vector<geometry::Point>& points)
{
    node->point.setNum(static_cast<int>(points.size()));
    SbVec3f* values = node->point.startEditing();
    for (std::size_t i = 0; i < points.size(); ++i)
        values[i].setValue(static_cast<float>(points[i].x()), static_cast<float>(points[i].y()),
                           static_cast<float>(points[i].z()));
    node->point.finishEditing();
}

void setIndexes(SoMFInt32& field, const std::vector<int32_t>& indexes)
{
    // setValues() does not shorten a field, so setNum() has to cut off what a longer earlier list
    // left; for an empty list it does all the work.
    field.setNum(static_cast<int>(indexes.size()));
    if (!indexes.empty())
        field.setValues(0, static_cast<int>(indexes.size()), indexes.data());
}

geometry::Point moved(const geometry::Point& p, const geometry::Vector& v)
{
    return geometry::Point(p.x() + v.x(), p.y() + v.y(), p.z() + v.z());
}

geometry::Vector scaledTo(geometry::Vector v, double length)
{
    // A zero vector has no direction to normalise and stays zero, so callers need no check for
    // coinciding points.
    if (v.length() == 0.0)
        return geometry::Vector(0.0, 0.0, 0.0);
    v.normalize();
    return v * length;
}

// The world size of a few pixels of the current view; 0 without a viewer.
double markerSize()
{
    clf::ViewerInterface* viewer = clf::ViewerInterface::current();
    if (!viewer)
        return 0.0;
    float pointSize = 0.0f, lineWidth = 0.0f;
    viewer->pointAndLineSize(pointSize, lineWidth);
    // A size that is zero, negative or not finite counts as 0; the outline is then asked for with
    // offset 0 and the handle shrinks to a point.
    return std::isfinite(pointSize) && pointSize > 0.0f ? pointSize : 0.0;
}

} // namespace

DrawnArrowFacet::DrawnArrowFacet(clf::Object* load) : Drawn<ArrowFacet>(load)
{
    separator_ = new SoSeparator;
    separator_->ref();
    addNode(separator_);
    nameRoot(clf::String(QStringLiteral("ArrowFacet")));
    // Has to come before update(), since build() chooses colours and handle by what was found
    // here.
    findOutline();
    clf::kernelHooks().updateBoundingBox();
    // update() uses just the length of this vector, as the widest gap between arrows: a diagonal
    // of 50 gives 5.
    spacing_ = scaledTo(geometry::Vector(1.0, 1.0, 0.0), 0.1 * clf::kernelHooks().boundingBoxDiagonal());
    setColor(loadColor, 1u);
    setColor(selectionColor, 2u);
    update();
    detachFromParent();
    setDrawStyle(0);
}

DrawnArrowFacet::~DrawnArrowFacet()
{
    // Null when no update() got as far as build().
    if (arrowSeparator_)
        arrowSeparator_->removeAllChildren();
    separator_->removeAllChildren();
    removeNode(separator_);
    separator_->unref();
}

void DrawnArrowFacet::findOutline()
{
    if (auto* line = dynamic_cast<eng::LineLoad*>(load())) {
        lineLoad_ = line;
        return;
    }
    if (auto* pressure = dynamic_cast<eng::PressureLoad*>(load()))
        setFacet(dynamic_cast<clf::Facet*>(pressure->affectedShape()));
}

int DrawnArrowFacet::arrowCount() const
{
    // A shaft takes three indexes, its two ends and the closing -1, so 12 indexes mean 4 arrows.
    return shafts_ ? shafts_->coordIndex.getNum() / 3 : 0;
}

void DrawnArrowFacet::build()
{
    if (isBuilt())
        return;
    // Set before the nodes exist so that the update() at the end does not build a second time.
    setBuilt();
    hints_ = new SoShapeHints;
    // With the ordering unknown Coin culls no back faces, so the flat heads show from both sides.
    hints_->vertexOrdering = SoShapeHints::UNKNOWN_ORDERING;
    hints_->shapeType = SoShapeHints::SOLID;
    hints_->faceType = SoShapeHints::UNKNOWN_FACE_TYPE;
    coordinates_ = new SoCoordinate3;
    coordinates_->point.setNum(0);
    arrowSeparator_ = new SoSeparator;
    separator_->addChild(hints_);
    separator_->addChild(coordinates_);
    separator_->addChild(arrowSeparator_);
    arrowSeparator_->addChild(coordinates_);
    arrowStyle_ = new SoDrawStyle;
    arrowStyle_->lineWidth = 3;
    arrowSeparator_->addChild(arrowStyle_);
    // A colour node placed here overrides the shape's colour for the sets after it; a line load
    // gets none and so follows the shape's colour.
    if (!lineLoad_) {
        arrowColor_ = new SoBaseColor;
        arrowColor_->rgb.setValue(0.675f, 0.294f, 0.361f);
        arrowSeparator_->addChild(arrowColor_);
    } else {
        setColor(lineLoadColor, 1u);
    }
    outline_ = new SoIndexedLineSet;
    outline_->coordIndex.setNum(0);
    auto* base = dynamic_cast<clf::BaseLoad*>(load());
    // Without the load flag the frame stays out of the scene, though update() still fills its
    // indexes.
    if (!base || base->loadFlag())
        arrowSeparator_->addChild(outline_);
    shafts_ = new SoIndexedLineSet;
    shafts_->coordIndex.setNum(0);
    heads_ = new SoIndexedFaceSet;
    heads_->coordIndex.setNum(0);
    arrowSeparator_->addChild(shafts_);
    arrowSeparator_->addChild(heads_);
    // A pick on a pressure load's arrows leads to the zone's facet, one on
    // its handle to the load.
    Base* arrowsPick = this;
    if (clf::Facet* loaded = facet()) {
        handleSeparator_ = new SoSeparator;
        auto* style = new SoDrawStyle;
        style->lineWidth = 3;
        handleSeparator_->addChild(style);
        handleSeparator_->addChild(colorNode());
        handleCoordinates_ = new SoCoordinate3;
        handleCoordinates_->point.setNum(0);
        handleSeparator_->addChild(handleCoordinates_);
        handle_ = new SoIndexedFaceSet;
        // One triangle over the three corners that update() puts into handleCoordinates_; the
        // indexes do not change afterwards.
        setIndexes(handle_->coordIndex, {0, 1, 2, -1});
        handleSeparator_->addChild(handle_);
        separator_->addChild(handleSeparator_);
        markPickable(handle_);
        if (Base* facetScene = loaded->sceneObject())
            arrowsPick = facetScene;
    }
    for (SoNode* node : {static_cast<SoNode*>(outline_), static_cast<SoNode*>(shafts_),
                         static_cast<SoNode*>(heads_)})
        node->setUserData(arrowsPick);
    update();
}

void DrawnArrowFacet::update()
{
    if (clf::kernelHooks().isReadingFile())
        return;
    // The load may have had no facet when this object was made, so the search is repeated until
    // there is one.
    if (!lineLoad_ && !facet())
        findOutline();
    build();
    auto* base = dynamic_cast<clf::BaseLoad*>(load());
    if (!base)
        return;

    // A zero load keeps the zero vector: the tails then fall on the outline and the shafts have no
    // length.
    geometry::Vector u(base->fx(), base->fy(), base->fzDownward());
    if (u.length() > 0.0)
        u.normalize();
    const ArrowSizes sizes = ArrowSizes::current();
    // Both vectors start at an arrow's tip on the outline: arrow leads to the tail, head to the
    // base of the cone.
    const geometry::Vector arrow = u * sizes.length();
    const geometry::Vector head = u * sizes.coneHeight;
    const double m = markerSize();

    std::vector<geometry::Point> outline;
    bool forward = false;
    clf::Facet* loaded = facet();
    if (lineLoad_) {
        clf::Point* first = lineLoad_->point1();
        clf::Point* second = lineLoad_->point2();
        if (!first || !second)
            return;
        const geometry::Point p(first->x(), first->y(), first->z());
        const geometry::Point q(second->x(), second->y(), second->z());
        // Coinciding ends make no rectangle: nothing to draw.
        if (p == q)
            return;
        outline = clf::Facet::offsetOutline({p, p, q, q}, 0.00001);
    } else if (loaded) {
        outline = loaded->offsetOutline(2 * m);
        forward = loaded->isAntiClockwise();
    } else {
        return;
    }
    const int n = static_cast<int>(outline.size());
    if (n < 2)
        return;

    // Points 0 to n-1 are the outline, turned round unless the facet is anti-clockwise, and n to
    // 2n-1 are the tails above them in the same order. The arrows' own points follow from 2n on,
    // so nothing may be inserted before them.
    std::vector<geometry::Point> points;
    for (int k = 0; k < n; ++k)
        points.push_back(forward ? outline[k] : outline[n - 1 - k]);
    for (int k = 0; k < n; ++k)
        points.push_back(moved(points[k], arrow));

    // The edges of the prism as separate two-point lines: both loops with their closing edges,
    // then the uprights. Four corners give 4 + 4 + 4 = 12 lines, or 36 indexes.
    std::vector<int32_t> frame;
    auto pair = [&frame](int a, int b) { frame.insert(frame.end(), {a, b, -1}); };
    for (int k = 0; k + 1 < n; ++k)
        pair(k, k + 1);
    pair(2 * n - 1, n);
    for (int k = 0; k + 1 < n; ++k)
        pair(n + k, n + k + 1);
    pair(n - 1, 0);
    for (int k = 0; k < n; ++k)
        pair(k, n + k);

    std::vector<int32_t> shafts, heads;
    const double c = spacing_.length();
    for (int k = 0; k < n; ++k) {
        const geometry::Point& from = outline[k];
        const geometry::Point& to = outline[(k + 1) % n];
        const geometry::Vector edge(to.x() - from.x(), to.y() - from.y(), to.z() - from.z());
        const double b = edge.length();
        // The negated comparison also skips an edge whose length is not a number.
        if (c <= 0.0 || !(b > 0.0))
            continue;
        // The head's half width runs along the edge, so a head lies flat in the plane of its edge
        // and the load.
        const geometry::Vector w = scaledTo(edge * -1.0, sizes.coneRadius);
        // Rounds up unless the excess is about a hundredth of a spacing or less. With c = 4 an
        // edge of 10 gives floor(2.5 + 0.99) = 3 parts and arrows at 1/3 and 2/3; an edge of 8
        // gives 2 parts and one arrow in the middle; an edge of 4 gives 1 part and no arrow. The
        // corners get none.
        const double parts = std::floor(b / c + 0.99);
        // A spacing far below the edge would make an endless row: none then.
        if (!(parts >= 2.0) || parts > 1e6)
            continue;
        const int e = static_cast<int>(parts);
        for (int j = 1; j < e; ++j) {
            const geometry::Point z = moved(from, edge * (static_cast<double>(j) / e));
            // The arrow's five points are s the tail, s+1 the shaft's lower end, s+2 and s+4 the
            // sides of the head and s+3 the tip. The index triples below depend on this order.
            const int s = static_cast<int>(points.size());
            points.push_back(moved(z, arrow));
            points.push_back(moved(z, head));
            points.push_back(moved(moved(z, head), w));
            points.push_back(z);
            points.push_back(moved(moved(z, head), w * -1.0));
            shafts.insert(shafts.end(), {s, s + 1, -1});
            heads.insert(heads.end(), {s + 2, s + 3, s + 4, -1});
        }
    }
    setPoints(coordinates_, points);
    setIndexes(outline_->coordIndex, frame);
    setIndexes(shafts_->coordIndex, shafts);
    setIndexes(heads_->coordIndex, heads);

    // The handle exists only if a facet was known when build() ran, so both are checked.
    if (loaded && handleCoordinates_) {
        std::vector<geometry::Point> v = loaded->offsetOutline(0.0);
        const int count = static_cast<int>(v.size());
        // Finds the corner with the largest x and, among equal ones, the largest y. For (0,0),
        // (4,0), (4,3), (0,3) that is i = 2, the corner (4,3).
        int i = -1;
        double bestX = -1e30, bestY = -1e30;
        for (int k = 0; k < count; ++k) {
            const bool sameX = clf::compareWithTolerance(v[k].x(), "==", bestX);
            if ((sameX && v[k].y() > bestY) || (!sameX && v[k].x() > bestX)) {
                i = k;
                bestX = v[k].x();
                bestY = v[k].y();
            }
        }
        if (i >= 0 && count >= 3) {
            const geometry::Point& y0 = v[i];
            // The neighbours before and after the corner, wrapping round at both ends of the list.
            const geometry::Point& z0 = v[i == 0 ? count - 1 : i - 1];
            const geometry::Point& x0 = v[i == count - 1 ? 0 : i + 1];
            // The handle's two sides run from the corner along its edges for four marker sizes.
            // With m = 0.1 the corner (4,3) above gives (4,2.6), (4,3) and (3.6,3); a clockwise
            // facet swaps the outer two, so the triangle stays anti-clockwise.
            const geometry::Vector d1 = scaledTo(geometry::Vector(z0.x() - y0.x(), z0.y() - y0.y(), z0.z() - y0.z()), 4 * m);
            const geometry::Vector d2 = scaledTo(geometry::Vector(x0.x() - y0.x(), x0.y() - y0.y(), x0.z() - y0.z()), 4 * m);
            std::vector<geometry::Point> corners = loaded->isAntiClockwise()
                                                       ? std::vector<geometry::Point>{moved(y0, d1), y0, moved(y0, d2)}
                                                       : std::vector<geometry::Point>{moved(y0, d2), y0, moved(y0, d1)};
            // The full arrow length is added to z whatever the load's direction; the small extra
            // keeps the handle just off the tails' plane under a vertical load.
            const double lift = arrow.length() + 0.0001;
            for (geometry::Point& corner : corners)
                corner.setZ(corner.z() + lift);
            setPoints(handleCoordinates_, corners);
        }
    }
    if (clf::Selection::instance()->contains(base->thisObject()))
        highlight();
}

} // namespace so

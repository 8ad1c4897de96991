/*
 * Draws a construction line of the model as a two-point line set under a separator that the object
 * holds its own reference to. The constructor joins the current project scene, then builds and
 * updates; the destructor leaves the scene and releases the separator. build makes the nodes once
 * and marks the object built before it calls update, because update calls build again and would
 * otherwise recurse. From then on update rewrites the ends from the model's points.
 */
#include "so/ConstructionLine.h"

#include "kernel/Settings.h"
#include "kernelObj/KernelHooks.h"
#include "shape/ConstructionLine.h"
#include "shape/Point.h"
#include "so/Project.h"

#include <Inventor/nodes/SoCoordinate3.h>
#include <Inventor/nodes/SoDrawStyle.h>
#include <Inventor/nodes/SoIndexedLineSet.h>
#include <Inventor/nodes/SoSeparator.h>

namespace so {

ConstructionLine::ConstructionLine(clf::ConstructionLine* line) : Drawn<Facet>(line), line_(line)
{
    separator_ = new SoSeparator;
    separator_->ref();
    addNode(separator_);
    // Without a project scene the root stays out of the groups.
    if (Project* scene = Project::current())
        scene->addConstructionLine(this);
    setName(clf::String(QStringLiteral("Line")));
    applyColor();
    build();
    if (!settings().viewLines())
        hide();
    init();
    update();
}

ConstructionLine::~ConstructionLine()
{
    if (Project* scene = Project::current())
        scene->removeConstructionLine(this);
    separator_->removeAllChildren();
    removeNode(separator_);
    separator_->unref();
}

void ConstructionLine::build()
{
    if (isBuilt())
        return;
    lineStyle_ = new SoDrawStyle;
    lineStyle_->linePattern = pattern;
    coordinates_ = new SoCoordinate3;
    coordinates_->point.setNum(0);
    lineSet_ = new SoIndexedLineSet;
    // The -1 ends the polyline. Indexes 0 and 1 refer to points that update fills in; until then
    // the coordinate node is empty.
    const int32_t indexes[] = {0, 1, -1};
    lineSet_->coordIndex.setValues(0, 3, indexes);
    markPickable(lineSet_);
    separator_->addChild(lineStyle_);
    separator_->addChild(coordinates_);
    separator_->addChild(lineSet_);
    setBuilt();
    update();
}

void ConstructionLine::update()
{
    // A line created during a file read gets its nodes but no ends, so it needs another update
    // afterwards.
    if (clf::kernelHooks().isReadingFile())
        return;
    build();
    // An undefined line returns here with the previously drawn ends still in place.
    if (!line_ || !line_->isDefined())
        return;
    geometry::Point a(line_->firstPoint()->x(), line_->firstPoint()->y(), drawingHeight);
    geometry::Point b(line_->lastPoint()->x(), line_->lastPoint()->y(), drawingHeight);
    if (line_->infinitView()) {
        geometry::Vector u = a - b;
        // Coincident points give no direction and keep their zero-length segment. With a at (0, 0)
        // and b at (10, 0), u is (-1, 0) and the middle (5, 0), so the ends land at x -99995 and
        // 100005.
        if (u.length() > 0.0) {
            u.normalize();
            const geometry::Point m = geometry::midPoint(a, b);
            const geometry::Point first = m + u * reach, last = m - u * reach;
            a = geometry::Point(first.x(), first.y(), drawingHeight);
            b = geometry::Point(last.x(), last.y(), drawingHeight);
        }
    }
    coordinates_->point.setNum(2);
    coordinates_->point.set1Value(0, static_cast<float>(a.x()), static_cast<float>(a.y()), drawingHeight);
    coordinates_->point.set1Value(1, static_cast<float>(b.x()), static_cast<float>(b.y()), drawingHeight);
    lineStyle_->linePattern = pattern;
}

std::vector<geometry::Point> ConstructionLine::drawnPoints() const
{
    std::vector<geometry::Point> points;
    if (!coordinates_)
        return points;
    for (int i = 0; i < coordinates_->point.getNum(); ++i) {
        const SbVec3f& p = coordinates_->point[i];
        points.emplace_back(p[0], p[1], p[2]);
    }
    return points;
}

} // namespace so

/*
 * Draws a model arc with a style, a control-point node and a NURBS curve under one separator. The
 * constructor makes them through build, whose last step is update; later updates refill the same
 * nodes in place. The end points and the radius are read from the model on each update that gets
 * that far, so the nodes hold the only copy of the drawn shape.
 */
#include "so/SingleArc.h"

#include "clfbase/Exception.h"
#include "geometry/SingleArc.h"
#include "kernel/Settings.h"
#include "kernelObj/KernelHooks.h"
#include "shape/Point.h"
#include "shape/SingleArc.h"
#include "so/ArcCurves.h"
#include "so/SceneSettings.h"

#include <Inventor/nodes/SoCoordinate4.h>
#include <Inventor/nodes/SoDrawStyle.h>
#include <Inventor/nodes/SoNurbsCurve.h>
#include <Inventor/nodes/SoSeparator.h>

namespace so {

SingleArc::SingleArc(clf::SingleArc* arc) : Drawn<Shape>(arc)
{
    separator_ = new SoSeparator;
    separator_->ref();
    addNode(separator_);
    setName(clf::String(QStringLiteral("SingleArc")));
    applyColor();
    build();
    if (!settings().viewLines())
        hide();
    init();
}

SingleArc::~SingleArc()
{
    separator_->removeAllChildren();
    removeNode(separator_);
    separator_->unref();
    // Coordinates and curve carry a reference taken in build besides the separator's, so emptying
    // the separator does not free them.
    if (coordinates_)
        coordinates_->unref();
    if (curve_)
        curve_->unref();
}

clf::SingleArc* SingleArc::singleArc() const
{
    return dynamic_cast<clf::SingleArc*>(object());
}

void SingleArc::loadColors()
{
    setColor(settings().lineDefaultColor(), 1u);
    setColor(settings().lineSelectColor(), 2u);
}

void SingleArc::build()
{
    if (isBuilt())
        return;
    // Set before the nodes are filled because update calls build again; the flag ends that
    // recursion.
    setBuilt();
    coordinates_ = new SoCoordinate4;
    coordinates_->ref();
    coordinates_->point.setNum(0);
    curve_ = new SoNurbsCurve;
    curve_->ref();
    curve_->numControlPoints = 0;
    markPickable(curve_);
    lineStyle_ = new SoDrawStyle;
    separator_->addChild(lineStyle_);
    separator_->addChild(coordinates_);
    separator_->addChild(curve_);
    update();
}

void SingleArc::update()
{
    // During reading the nodes stay as they are, so a curve built then has no control points until
    // a later update.
    if (clf::kernelHooks().isReadingFile())
        return;
    build();
    clf::SingleArc* model = singleArc();
    auto* arc = model ? dynamic_cast<geometry::SingleArc*>(model->geometryCurve()) : nullptr;
    clf::Point* first = model ? model->curveFirstPoint() : nullptr;
    clf::Point* last = model ? model->curveLastPoint() : nullptr;
    if (!arc || !first || !last)
        return;
    geometry::Point centre;
    try {
        if (!arc->isDefined())
            return;
        const geometry::Vector radius = arc->radiusVector();
        // The radius vector runs from the centre to the first point: first (5, 0, 0) with radius
        // (2, 0, 0) gives the centre (3, 0, 0).
        centre = geometry::Point(first->x() - radius.x(), first->y() - radius.y(), first->z() - radius.z());
    } catch (const clf::Exception&) {
        return; // an arc not well defined keeps its curve
    }
    setArcNurbsByCenter(coordinates_, curve_, geometry::Point(first->x(), first->y(), first->z()),
                        geometry::Point(last->x(), last->y(), last->z()), centre);
    setDrawStyle(1);
    lineStyle_->style = SoDrawStyle::LINES;
    lineStyle_->lineWidth = clampedLineWidth(sceneSettings().lineDot());
}

} // namespace so

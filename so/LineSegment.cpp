/*
 * Builds a small Inventor subgraph for one segment and keeps its style and colour nodes, so
 * showing, hiding and recolouring only edit fields in place. The coordinate node is not kept, so
 * the ends stay as constructed. The object's own reference keeps the root alive until the
 * destructor.
 */
#include "so/LineSegment.h"

#include <Inventor/SoDB.h>
#include <Inventor/nodes/SoBaseColor.h>
#include <Inventor/nodes/SoCoordinate3.h>
#include <Inventor/nodes/SoDrawStyle.h>
#include <Inventor/nodes/SoLineSet.h>
#include <Inventor/nodes/SoSeparator.h>

namespace so {

LineSegment::LineSegment(const geometry::Point& a, const geometry::Point& b)
{
    SoDB::init();
    root_ = new SoSeparator;
    root_->ref();
    drawStyle_ = new SoDrawStyle;
    drawStyle_->lineWidth = 2.0f;
    color_ = new SoBaseColor;
    color_->rgb.setValue(0.0f, 0.0f, 0.0f);
    auto* coordinates = new SoCoordinate3;
    coordinates->point.set1Value(0, static_cast<float>(a.x()), static_cast<float>(a.y()), static_cast<float>(a.z()));
    coordinates->point.set1Value(1, static_cast<float>(b.x()), static_cast<float>(b.y()), static_cast<float>(b.z()));
    auto* line = new SoLineSet;
    line->numVertices.setValue(2);
    root_->addChild(drawStyle_);
    root_->addChild(color_);
    root_->addChild(coordinates);
    root_->addChild(line);
}

LineSegment::~LineSegment()
{
    root_->removeAllChildren();
    root_->unref();
}

SoNode* LineSegment::rootNode() const
{
    return root_;
}

void LineSegment::show()
{
    drawStyle_->style = SoDrawStyle::LINES;
}

void LineSegment::hide()
{
    // INVISIBLE only stops the drawing; the nodes stay in the graph, so show() brings the line
    // back with its colour and width.
    drawStyle_->style = SoDrawStyle::INVISIBLE;
}

void LineSegment::setColor(float red, float green, float blue)
{
    color_->rgb.setValue(red, green, blue);
}

} // namespace so

/*
 * Builds a small Coin subtree once and afterwards changes only its field values, which Coin
 * notices by itself. Colour and coordinates stand before the shape node because Coin applies
 * children in order. Colour parts come in as 0 to 255 and are kept as floats from 0 to 1.
 */
#include "so/SceneNodes.h"

#include <Inventor/SoDB.h>
#include <Inventor/nodes/SoBaseColor.h>
#include <Inventor/nodes/SoCoordinate3.h>
#include <Inventor/nodes/SoLineSet.h>
#include <Inventor/nodes/SoPointSet.h>
#include <Inventor/nodes/SoSeparator.h>

#include <cmath>

namespace so {

SceneNodes::SceneNodes(Kind kind)
{
    SoDB::init();
    root_ = new SoSeparator;
    // This reference keeps the subtree alive while no scene holds it; the destructor gives it
    // back.
    root_->ref();
    color_ = new SoBaseColor;
    coordinates_ = new SoCoordinate3;
    coordinates_->point.setNum(0);
    shape_ = new SoGroup;
    // Both node types keep their default count, which takes all coordinates, so setPoints() need
    // not touch them.
    if (kind == Kind::lines)
        shape_->addChild(new SoLineSet);
    else
        shape_->addChild(new SoPointSet);
    root_->addChild(color_);
    root_->addChild(coordinates_);
    root_->addChild(shape_);
}

SceneNodes::~SceneNodes()
{
    root_->unref();
}

void SceneNodes::setColor(const clf::Color& color)
{
    color_->rgb.setValue(color.red() / 255.0f, color.green() / 255.0f, color.blue() / 255.0f);
}

clf::Color SceneNodes::color() const
{
    // 128 is kept as about 0.502, and rounding brings back 128 where truncation could give 127.
    // Alpha is not kept, so 255 is returned.
    const SbColor& rgb = color_->rgb[0];
    return clf::Color(static_cast<int>(std::lround(rgb[0] * 255.0f)), static_cast<int>(std::lround(rgb[1] * 255.0f)),
                      static_cast<int>(std::lround(rgb[2] * 255.0f)), 255);
}

void SceneNodes::setPoints(const std::vector<geometry::Point>& points)
{
    coordinates_->point.setNum(static_cast<int>(points.size()));
    for (std::size_t i = 0; i < points.size(); ++i)
        coordinates_->point.set1Value(static_cast<int>(i), static_cast<float>(points[i].x()),
                                      static_cast<float>(points[i].y()), static_cast<float>(points[i].z()));
}

int SceneNodes::numPoints() const
{
    return coordinates_->point.getNum();
}

geometry::Point SceneNodes::pointAt(int index) const
{
    // The index must lie between 0 and numPoints() - 1.
    const SbVec3f& p = coordinates_->point[index];
    return geometry::Point(p[0], p[1], p[2]);
}

} // namespace so

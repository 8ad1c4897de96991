#pragma once

#include <QImage>
#include <QPointF>

#include <vector>

namespace dlo {

class Solid;

// Draws one solid alone for its free-body image. The scene layer renders
// the solid's scene object; without a GL context OutlineRenderer draws the
// outline. positions receives each vertex's place in the picture, x and y
// from 0 to 1 with y upwards.
class SolidRenderer {
public:
    virtual ~SolidRenderer() = default;
    // A null image when nothing can be drawn.
    virtual QImage render(const Solid& solid, int width, int height, std::vector<QPointF>& positions) = 0;
};

} // namespace dlo

#pragma once

#include "dlo/SolidRenderer.h"

namespace dlo {

// The renderer of runs without a GL context (batch reports, tests): the
// solid's outline, filled in its first colour, in an orthographic view that
// fits its plan box with a small margin, on white.
class OutlineRenderer : public SolidRenderer {
public:
    QImage render(const Solid& solid, int width, int height, std::vector<QPointF>& positions) override;
};

} // namespace dlo

#pragma once

#include "dlo/SolidRenderer.h"

namespace zelk {

// The free-body picture of a solid drawn by OpenGL through the off-screen
// picture generator: the solid's outline, filled in its colour and edged in
// black, seen from above and fitted to the picture. Batch runs make no scene
// objects, so the solid is drawn from its vertices rather than from its
// scene object. Where no OpenGL context can be had the outline renderer of
// the DLO layer draws it instead.
class SolidPictureRenderer : public dlo::SolidRenderer {
public:
    QImage render(const dlo::Solid& solid, int width, int height, std::vector<QPointF>& positions) override;
};

} // namespace zelk

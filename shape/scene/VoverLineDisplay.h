#pragma once

#include "clfbase/Color.h"
#include "shape/scene/Facet.h"

#include <cmath>

namespace so {

// How a vover line of the mechanism shows its rotation on its scene line:
// red above 0, blue below, white at 0 (or no number), and a line width in
// proportion to the largest rotation of the mechanism, 16 at the largest.
// Coin-free: the product's vover lines call it on their scene object.
struct VoverLineDisplay {
    static clf::Color colorOf(double rotation)
    {
        if (rotation > 0.0)
            return clf::Color(227, 43, 50, 255);
        if (rotation < 0.0)
            return clf::Color(82, 119, 213, 255);
        return clf::Color(255, 255, 255, 255);
    }
    // 0 when the largest rotation is 0 or either value is not a number.
    static double lineWidthOf(double rotation, double largest)
    {
        const double width = 16.0 * std::fabs(rotation) / std::fabs(largest);
        return largest != 0.0 && std::isfinite(width) ? width : 0.0;
    }
    static void show(Facet& scene, double rotation, double largest)
    {
        scene.setColor(colorOf(rotation), 1u);
        scene.setLineWidth(lineWidthOf(rotation, largest));
    }
};

} // namespace so

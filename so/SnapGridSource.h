#pragma once

#include "clfbase/BoundingBox.h"

namespace so {

// What the snap-grid drawing reads of the viewer's snap grid, which
// implements it; the scene library links nothing of the viewer.
class SnapGridSource {
public:
    virtual ~SnapGridSource() = default;
    virtual bool shown() const = 0;
    virtual clf::BoundingBox currentExtents() const = 0;
    // The spacings of the major lines as drawn.
    virtual double drawingXSpacing() const = 0;
    virtual double drawingYSpacing() const = 0;
    // Minor intervals per major spacing.
    virtual int xIntervals() const = 0;
    virtual int yIntervals() const = 0;
};

} // namespace so

#pragma once

#include <map>

namespace clf {
class BoundingBox;
class Point;
} // namespace clf

namespace ult {

class Project;

// The solve works in the slab's own frame. A slab surveyed millions of
// metres from the origin carries the rounding of its far coordinates into
// every node made along a skew edge, so the vover lines along that edge
// differ in direction by it and the optimiser stalls on them (or asserts);
// moved to its box's lower corner, its programme is the one it has at the
// origin. The scope moves every model point there and, on restore (or when
// it ends), back: a point the solve left where it put it gets its own
// coordinates again to the bit; one the solve made or moved is shifted.
// A slab near the origin is not moved, so its programme stays as it was.
class SlabFrame {
public:
    explicit SlabFrame(Project& project);
    ~SlabFrame();
    SlabFrame(const SlabFrame&) = delete;
    SlabFrame& operator=(const SlabFrame&) = delete;

    // The base point in the drawing's coordinates: on an axis along which
    // the box lies at least its own size from the origin, the box's lower
    // end there, else 0. Then every coordinate in the box minus the base is
    // exact, and so is the way back.
    static double baseOf(double low, double high);
    double baseX() const { return baseX_; }
    double baseY() const { return baseY_; }
    bool isMoved() const { return baseX_ != 0.0 || baseY_ != 0.0; }

    // Back to the drawing's coordinates; the second call does nothing.
    void restore();

private:
    struct Placed {
        clf::Point* point;
        double x;
        double y;
        double movedX;
        double movedY;
    };

    Project& project_;
    double baseX_ = 0.0;
    double baseY_ = 0.0;
    // By key: a key is never issued twice, an address may be.
    std::map<int, Placed> placed_;
};

} // namespace ult

#pragma once

#include <vector>

namespace clf {
class Point;
} // namespace clf

namespace ult {

class Project;

// The solve works in the slab's own frame. A slab surveyed millions of
// metres from the origin carries the rounding of its far coordinates into
// every node made along a skew edge, so the vover lines along that edge
// differ in direction by it and the optimiser stalls on them (or asserts);
// moved to its box's lower corner, its programme is the one it has at the
// origin. The scope moves the model's points there and, on restore (or when
// it ends), back: a point the solve left where it put it gets its own
// coordinates again to the bit; one the solve made or moved is shifted, and
// so is every position the solve derived (Project::moveSolvePositions).
// A slab near the origin is not moved, so its programme stays as it was.
//
// Nothing the user made is seen moved by anything but the programme: while
// the frame stands, clf::DrawingOffset holds the base, so that files (the
// auto-save), messages and the view give the drawing's coordinates, and a
// value given by position (a grid of stresses), which is never moved, is
// looked up where the node lies in the drawing.
//
// Moving and restoring allocate nothing once they have begun: everything the
// move needs is made first, so that memory running out leaves every point
// where it was, and no point is ever moved twice.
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
        int key;
        clf::Point* point;
        double x;
        double y;
        double movedX;
        double movedY;
    };

    // Puts every point and derived position back; cannot fail.
    void putBack() noexcept;
    // Lets the view and the points' observers follow; may fail, once the
    // view has followed.
    void updateShapes();
    const Placed* placedAt(int key) const;

    Project& project_;
    double baseX_ = 0.0;
    double baseY_ = 0.0;
    // In key order: a key is never issued twice, an address may be.
    std::vector<Placed> placed_;
};

} // namespace ult

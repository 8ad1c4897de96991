#pragma once

#include "geometry/Point.h"

namespace lo {

// Where two connections' lines cross, and whether that lies on both.
class Intersection : public geometry::Point {
public:
    Intersection(const geometry::Point& point, bool onBoth) : geometry::Point(point), onBoth_(onBoth) {}
    ~Intersection() override = default;

    bool onBoth() const { return onBoth_; }

private:
    bool onBoth_;
};

} // namespace lo

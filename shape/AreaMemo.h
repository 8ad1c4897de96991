#pragma once

namespace clf {

class Polygon;

// While one lives, Polygon::area works out each polygon's area once and then
// answers it again: for passes that ask it of unchanged polygons once per
// edge (the refresh of new boundaries, the search for gaps between them),
// which took the square of the corners. Nothing may move, make or delete a
// polygon meanwhile. Scopes nest; the outermost one holds the areas. One
// thread's scope is its own.
class AreaMemo
{
public:
    AreaMemo();
    ~AreaMemo();
    AreaMemo(const AreaMemo&) = delete;
    AreaMemo& operator=(const AreaMemo&) = delete;

    // The area kept for the polygon, or none (also without a scope).
    static const double* find(const Polygon* polygon);
    // Keeps the area while a scope lives; nothing without one.
    static void keep(const Polygon* polygon, double area);

private:
    bool owner_ = false;
};

} // namespace clf

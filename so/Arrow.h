#pragma once

#include "so/Base.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace so {

// The scale every load arrow is drawn to: the largest force magnitude
// registered so far and the smallest positive one. An arrow enters the
// process-wide list while it exists; each change of either magnitude updates
// every arrow, so they stay comparable. Loads register their forces here
// whether or not any arrow is drawn.
class Arrow : public Base {
public:
    Arrow() { arrows().push_back(this); }
    Arrow(const Arrow&) = delete;
    Arrow& operator=(const Arrow&) = delete;
    ~Arrow() override
    {
        std::vector<Arrow*>& list = arrows();
        list.erase(std::remove(list.begin(), list.end(), this), list.end());
    }

    // Registers the length of the force vector.
    static void registerForce(double x, double y, double z) { registerMagnitude(std::sqrt(x * x + y * y + z * z)); }
    static void registerMagnitude(double value)
    {
        Scale& scale = theScale();
        if (value > scale.largest) {
            scale.largest = value;
            updateArrows();
        }
        if (value > 0.0 && value < scale.smallest) {
            scale.smallest = value;
            updateArrows();
        }
    }
    static double largestMagnitude() { return theScale().largest; }
    static double smallestMagnitude() { return theScale().smallest; }
    // Back to the scale at start: largest 0, smallest 1e30.
    static void resetScale() { theScale() = Scale(); }
    static const std::vector<Arrow*>& allArrows() { return arrows(); }

private:
    struct Scale {
        double largest = 0.0;
        double smallest = 1e30;
    };
    static Scale& theScale()
    {
        static Scale scale;
        return scale;
    }
    static std::vector<Arrow*>& arrows()
    {
        static std::vector<Arrow*> list;
        return list;
    }
    // A copy: an arrow's update may make or release arrows.
    static void updateArrows()
    {
        const std::vector<Arrow*> list = arrows();
        for (Arrow* arrow : list)
            arrow->update();
    }
};

} // namespace so

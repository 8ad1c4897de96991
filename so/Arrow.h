#pragma once

#include "so/Annotation.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace so {

// A load's arrow: the annotation that loaded shapes place along themselves by
// cloning a template. Every arrow is drawn to one scale, the largest force
// magnitude registered so far and the smallest positive one; an arrow is in
// the process-wide list while it exists, and each change of either magnitude
// updates every arrow so they stay comparable. Loads register their forces
// whether or not any arrow is drawn. Coin-free: the scene-object library's
// DrawnArrow draws it.
class Arrow : public Annotation {
public:
    Arrow() { arrows().push_back(this); }
    Arrow(const Arrow& other) : Annotation(other) { arrows().push_back(this); }
    Arrow& operator=(const Arrow&) = delete;
    ~Arrow() override
    {
        std::vector<Arrow*>& list = arrows();
        list.erase(std::remove(list.begin(), list.end(), this), list.end());
    }

    Annotation* clone() const override { return new Arrow(*this); }
    bool isShown() const override { return true; }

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
    // The load-arrow length the drawn arrows last recorded (0 before any);
    // zones push adequacy arrows aside by it.
    static double recordedLength() { return theLength(); }
    static void recordLength(double length) { theLength() = length; }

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
    static double& theLength()
    {
        static double length = 0.0;
        return length;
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

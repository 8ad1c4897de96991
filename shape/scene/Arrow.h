#pragma once

#include "shape/scene/Annotation.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace so {

// A load's arrow: the annotation that loaded shapes place along themselves by
// cloning a template. The largest force magnitude noted so far and the
// smallest positive one are kept process-wide; an arrow is in the
// process-wide list while it exists, and each change of either magnitude
// updates every arrow. Loads note their forces whether or not any arrow is
// drawn. Coin-free: the scene-object library's DrawnArrow draws it.
class Arrow : public Annotation {
public:
    Arrow() { arrows().push_back(this); }
    explicit Arrow(clf::Object* load) : Annotation(load) { arrows().push_back(this); }
    Arrow(const Arrow& other) : Annotation(other) { arrows().push_back(this); }
    Arrow& operator=(const Arrow&) = delete;
    ~Arrow() override
    {
        std::vector<Arrow*>& list = arrows();
        list.erase(std::remove(list.begin(), list.end(), this), list.end());
    }

    Annotation* clone() const override { return new Arrow(*this); }
    bool isShown() const override { return true; }

    // Notes the length of the force vector.
    static void noteForce(double x, double y, double z) { noteMagnitude(std::sqrt(x * x + y * y + z * z)); }
    static void noteMagnitude(double value)
    {
        Scale& scale = theScale();
        if (value > scale.largest) {
            scale.largest = value;
            updateAll();
        }
        if (value > 0.0 && value < scale.smallest) {
            scale.smallest = value;
            updateAll();
        }
    }
    // Every arrow, in the order they were made. A copy of the list: an
    // arrow's update may make or release arrows.
    static void updateAll()
    {
        const std::vector<Arrow*> list = arrows();
        for (Arrow* arrow : list)
            if (std::find(arrows().begin(), arrows().end(), arrow) != arrows().end())
                arrow->update();
    }
    static double largestMagnitude() { return theScale().largest; }
    static double smallestMagnitude() { return theScale().smallest; }
    // Back to the scale at start: largest 0, smallest 1e30.
    static void resetScale() { theScale() = Scale(); }
    static const std::vector<Arrow*>& allArrows() { return arrows(); }
    // Cone height plus shaft length of the arrow drawn last (0 before any);
    // zones set adequacy arrows off lines and points by it.
    static double arrowLength() { return theLength(); }
    static void setArrowLength(double length) { theLength() = length; }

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
};

} // namespace so

#pragma once

#include "geometry/Point.h"
#include "shape/Part.h"
#include "shape/scene/Shape.h"

#include <cstddef>
#include <vector>

namespace so {

// A symbol placed at a point of a shape (a load's arrow, a support): a
// template is cloned once per place, and its anchor places the clone; moving
// the anchor redraws the symbol. Coin-free; the scene-object library draws it.
class Annotation : public Shape {
public:
    Annotation() = default;
    explicit Annotation(clf::Object* object) : Shape(object) {}
    // Colours, selection target and scale go with the copy; the anchor starts
    // at the origin and the load-case flags empty.
    Annotation(const Annotation& other) : Shape(other), scale_(other.scale_)
    {
        clearBuilt();
        clearDependents();
    }
    Annotation& operator=(const Annotation&) = delete;

    // A new annotation of the same kind, copied from this one; owned by the caller.
    virtual Annotation* clone() const = 0;
    virtual double scale() const { return scale_; }
    virtual void setScale(double scale) { scale_ = scale; }
    // Moves the anchor by (dx, dy, dz) in one step, then redraws.
    virtual void translate(double dx, double dy, double dz)
    {
        anchor_.setCoordinates(anchor_.x() + dx, anchor_.y() + dy, anchor_.z() + dz);
    }

    geometry::Point& point() { return anchor_; }
    const geometry::Point& point() const { return anchor_; }

    // Marks an annotation that the current load case has already taken; a
    // load case beyond the stored flags reads false, setting one grows the list.
    bool currentLoadCaseFlag() const
    {
        const int index = clf::currentLoadCaseIndex();
        return index >= 0 && static_cast<std::size_t>(index) < flags_.size() ? flags_[index] : false;
    }
    void setCurrentLoadCaseFlag(bool flag)
    {
        const int index = clf::currentLoadCaseIndex();
        if (index < 0)
            return;
        if (static_cast<std::size_t>(index) >= flags_.size())
            flags_.resize(index + 1, false);
        flags_[index] = flag;
    }
    std::size_t loadCaseFlagCount() const { return flags_.size(); }

private:
    // The anchor tells its annotation of every move.
    class Anchor : public geometry::Point {
    public:
        explicit Anchor(Annotation* owner) : owner_(owner) {}
        Anchor(const Anchor&) = delete;
        Anchor& operator=(const Anchor&) = delete;
        using geometry::Point::operator=;
        void coordinatesChanged() override
        {
            geometry::Point::coordinatesChanged();
            owner_->update();
        }

    private:
        Annotation* owner_;
    };

    Anchor anchor_{this};
    double scale_ = 1.0;
    std::vector<bool> flags_;
};

} // namespace so

#pragma once

#include "polygon/LineContact.h"

#include <memory>

namespace clf {
class Transformation;
}

namespace dlo {

class Discontinuity;

// The line contact of one whole active discontinuity, on its two
// calculation points (shared): the solid finder cuts it into segments. It
// owns the three rigid-body motions the discontinuity gave (any may be
// missing: the layer's own discontinuities give none) and refers to the
// discontinuity, whose zone adds the extra face actions.
class LineContact : public clf::LineContact
{
public:
    LineContact(geometry::Point* start, geometry::Point* end, clf::Transformation* transformation,
                clf::Transformation* discontinuityTransformation, clf::Transformation* potentialTransformation,
                Discontinuity* discontinuity);
    ~LineContact() override;

    const clf::Transformation* transformation() const { return transformation_.get(); }
    const clf::Transformation* discontinuityTransformation() const { return discontinuityTransformation_.get(); }
    // The action record a solid reads the face forces from.
    const clf::Transformation* potentialTransformation() const { return potentialTransformation_.get(); }
    Discontinuity* discontinuity() const { return discontinuity_; }

private:
    std::unique_ptr<clf::Transformation> transformation_;
    std::unique_ptr<clf::Transformation> discontinuityTransformation_;
    std::unique_ptr<clf::Transformation> potentialTransformation_;
    Discontinuity* discontinuity_;
};

} // namespace dlo

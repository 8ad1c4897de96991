#pragma once

#include "ult/Violator.h"

namespace ult {

// The scale step of the strength-factor search: applying it sets the
// current project's scale factor and tells every zone.
class ProjectViolator : public Violator {
public:
    ProjectViolator(const double& scale, const double& measure) : Violator(measure), scale_(scale) {}
    double scale() const { return scale_; }
    void apply() override;

private:
    double scale_;
};

} // namespace ult

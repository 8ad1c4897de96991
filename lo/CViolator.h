#pragma once

#include "ult/Violator.h"

namespace lo {

class Connection;

// A connection whose own condition is violated: applied, it updates its
// terms in the programme.
class CViolator : public ult::Violator {
public:
    CViolator(Connection* connection, const double& measure) : ult::Violator(measure), connection_(connection) {}
    Connection* connection() const { return connection_; }
    void apply() override;

private:
    Connection* connection_;
};

} // namespace lo

#pragma once

namespace mpl {

// While it lives, new coefficient values are stored as 0 (no nesting count).
class CoefficientResetter {
public:
    CoefficientResetter();
    ~CoefficientResetter();
};

} // namespace mpl

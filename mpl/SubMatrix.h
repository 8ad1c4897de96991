#pragma once

#include <cstdint>

namespace mpl {

// A block description that the layers above copy but never read.
class SubMatrix {
public:
    SubMatrix() = default;
    ~SubMatrix();
    SubMatrix(const SubMatrix&) = default;
    SubMatrix& operator=(const SubMatrix&) = default;

private:
    double first_ = 0.0;
    int32_t second_ = 0;
    int32_t third_ = 0;
    bool flag_ = false;
    double fourth_ = 0.0;
    double fifth_ = 0.0;
    double sixth_ = 0.0;
};

} // namespace mpl

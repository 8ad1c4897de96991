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
    [[maybe_unused]] double first_ = 0.0;
    [[maybe_unused]] int32_t second_ = 0;
    [[maybe_unused]] int32_t third_ = 0;
    [[maybe_unused]] bool flag_ = false;
    [[maybe_unused]] double fourth_ = 0.0;
    [[maybe_unused]] double fifth_ = 0.0;
    [[maybe_unused]] double sixth_ = 0.0;
};

} // namespace mpl

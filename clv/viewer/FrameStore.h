#pragma once

#include "platform/imagekit/FrameImage.h"

#include <vector>

namespace clv {

// Animation frames filed by scenario: one list per scenario number, the
// operations working on the current scenario's list.
class FrameStore {
public:
    void append(const kit::FrameImage& image);
    const kit::FrameImage& at(int i) const;
    // 0 when nothing was filed under the current scenario.
    int count() const;
    // Every scenario's frames.
    void clear() { lists_.clear(); }

private:
    std::vector<std::vector<kit::FrameImage>> lists_;
};

} // namespace clv

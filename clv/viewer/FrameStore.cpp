/*
 * Files frames under the current load case index, read afresh on each call, so changing the load
 * case between calls switches the list in use.
 */
#include "clv/viewer/FrameStore.h"

#include "shape/Part.h"

#include <algorithm>

namespace clv {

namespace {
int scenario()
{
    return std::max(0, clf::currentLoadCaseIndex());
}
} // namespace

void FrameStore::append(const kit::FrameImage& image)
{
    const size_t index = size_t(scenario());
    // Filing first under 3 also creates empty lists 0 to 2.
    if (lists_.size() <= index)
        lists_.resize(index + 1);
    lists_[index].push_back(image);
}

const kit::FrameImage& FrameStore::at(int i) const
{
    return lists_.at(size_t(scenario())).at(size_t(i));
}

int FrameStore::count() const
{
    const size_t index = size_t(scenario());
    return index < lists_.size() ? int(lists_[index].size()) : 0;
}

} // namespace clv

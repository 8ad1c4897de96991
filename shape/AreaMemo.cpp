/*
 * Keeps polygon areas in a thread-local map that the outermost scope creates and deletes; inner
 * scopes use it without owning it.
 */
#include "shape/AreaMemo.h"

#include <unordered_map>

namespace clf {

namespace {

// The areas of the outermost live scope of this thread, or none.
thread_local std::unordered_map<const Polygon*, double>* memorisedAreas = nullptr;

} // namespace

AreaMemo::AreaMemo()
{
    if (memorisedAreas)
        return;
    memorisedAreas = new std::unordered_map<const Polygon*, double>;
    owner_ = true;
}

AreaMemo::~AreaMemo()
{
    if (!owner_)
        return;
    delete memorisedAreas;
    memorisedAreas = nullptr;
}

const double* AreaMemo::find(const Polygon* polygon)
{
    if (!memorisedAreas)
        return nullptr;
    const auto found = memorisedAreas->find(polygon);
    // The pointer survives later insertions, as unordered_map does not move its elements, but it
    // dies with the outermost scope.
    return found == memorisedAreas->end() ? nullptr : &found->second;
}

void AreaMemo::keep(const Polygon* polygon, double area)
{
    // For a polygon already in the map, emplace leaves the first area in place.
    if (memorisedAreas)
        memorisedAreas->emplace(polygon, area);
}

} // namespace clf

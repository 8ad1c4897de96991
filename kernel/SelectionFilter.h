#pragma once

#include "kernelObj/Type.h"

namespace clf {

class Object;

// One type filter of the selection: objects of the type (or derived from it)
// pass while the filter is enabled and its predicate, when present, holds.
struct SelectionFilter {
    using Predicate = bool (Object::*)() const;

    bool enabled = true;
    Type type;
    Predicate predicate = nullptr;

    SelectionFilter() = default;
    SelectionFilter(const Type& filterType, bool isEnabled = true, Predicate test = nullptr)
        : enabled(isEnabled), type(filterType), predicate(test)
    {
    }

    bool operator==(const SelectionFilter& other) const
    {
        return enabled == other.enabled && type == other.type
            && type.displayName() == other.type.displayName() && predicate == other.predicate;
    }
};

} // namespace clf

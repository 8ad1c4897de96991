#pragma once

#include "clfbase/String.h"
#include "clfbase/Variant.h"

#include <vector>

namespace clf {

// The values of one attribute over several objects, all of one category,
// shown as one common value, a number summary or "Varies".
class VariantsList {
public:
    VariantsList();

    // Appends a copy; false (and an internal error) when the variant's
    // category differs from the list's.
    bool add(const Variant& variant);
    // Some entry differs from the first one.
    bool varies() const;
    String toDisplayString() const;
    // "min ~ max = mean:sum" of the numbers, or "not number".
    String summary() const;
    // The arithmetic mean of the entries; 0 for an empty list.
    double mean() const;

    int category() const { return category_; }
    int size() const { return static_cast<int>(entries_.size()); }
    bool isEmpty() const { return entries_.empty(); }
    const Variant& at(int index) const { return entries_.at(static_cast<std::size_t>(index)); }

private:
    int category_;
    std::vector<Variant> entries_;
};

} // namespace clf

#pragma once

#include "att/AttributeList.h"

namespace clf {

class PEAttrib;

// A list of property-editor attribute descriptors.
class PEAttributes : public AttributeList<PEAttrib> {
public:
    // First descriptor of that name (case-sensitive), or null.
    PEAttrib* find(const QString& name) const;
    // Marks every descriptor of that name hidden; the flag belongs to the
    // descriptor, so it holds in every list.
    void hide(const QString& name);
    // Stable ascending sort by upper-cased sort key.
    void sort();
};

} // namespace clf

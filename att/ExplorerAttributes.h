#pragma once

#include "att/AttributeList.h"

namespace clf {

class ExplorerAttrib;

// A list of explorer column descriptors.
class ExplorerAttributes : public AttributeList<ExplorerAttrib> {
public:
    ExplorerAttrib* find(const QString& name) const;
};

} // namespace clf

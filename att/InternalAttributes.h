#pragma once

#include "att/AttributeList.h"

namespace clf {

class InternalAttrib;

// A list of internal attribute descriptors.
class InternalAttributes : public AttributeList<InternalAttrib> {
};

} // namespace clf

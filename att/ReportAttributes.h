#pragma once

#include "att/AttributeList.h"

namespace clf {

class ReportAttrib;

// A list of report attribute descriptors (no class declares any).
class ReportAttributes : public AttributeList<ReportAttrib> {
};

} // namespace clf

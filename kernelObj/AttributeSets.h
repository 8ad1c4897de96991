#pragma once

#include "att/ExplorerAttributes.h"
#include "att/InternalAttributes.h"
#include "att/PEAttributes.h"
#include "att/ReportAttributes.h"
#include "att/XmlAttributes.h"

namespace clf {

// The nine attribute lists of one class: five static sets, four dynamic
// ones, and whether the class still has to declare them.
struct AttributeSets {
    XmlAttributes xml;
    ReportAttributes report;
    PEAttributes pe;
    ExplorerAttributes explorer;
    InternalAttributes internal;
    XmlAttributes dynamicXml;
    ReportAttributes dynamicReport;
    PEAttributes dynamicPe;
    ExplorerAttributes dynamicExplorer;
    bool declarationPending = true;

    // Runs the declaration once; the caller has already declared its base.
    template <class Declare>
    AttributeSets& ensureDeclared(Declare declare)
    {
        if (declarationPending) {
            declarationPending = false;
            declare();
        }
        return *this;
    }
};

} // namespace clf

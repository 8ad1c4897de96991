#pragma once

#include <QString>

namespace clf {

// A report attribute descriptor. The report lists of every class exist and
// are walked, but no class of this system declares report attributes.
class ReportAttrib {
public:
    virtual ~ReportAttrib() = default;
    virtual QString name() const = 0;
};

} // namespace clf

/*
 * Describes six load factors to the XML attribute system from one table of member pointers and
 * attribute names.
 */
#include "eng/DesignFactors.h"

#include "att/XmlAttrib.h"

namespace eng {

CLF_DEFINE_OBJECT_CLASS_WITH_LEVEL(DesignFactors, clf::Object)

DesignFactors::DesignFactors() = default;

DesignFactors::DesignFactors(clf::PrototypeTag tag) : Object(tag) {}

DesignFactors::~DesignFactors() = default;

void DesignFactors::declareAttributes()
{
    // No defaults: every element carries all six.
    const struct {
        // A pointer to member names no object, so one descriptor in the class record serves every
        // DesignFactors.
        double DesignFactors::*member;
        const char* name;
    } factors[] = {
        {&DesignFactors::favourablePermanent_, "favourable permanent"},
        {&DesignFactors::favourableVariable_, "favourable variable"},
        {&DesignFactors::favourableAccidental_, "favourable accidental"},
        {&DesignFactors::unfavourablePermanent_, "unfavourable permanent"},
        {&DesignFactors::unfavourableVariable_, "unfavourable variable"},
        {&DesignFactors::unfavourableAccidental_, "unfavourable accidental"},
    };
    // Appends to the record shared by the class; a second run would add six more descriptors.
    for (const auto& factor : factors)
        classRecord().attributes.xml.append(
            new clf::XmlAttributeDirect<DesignFactors, double>(factor.member, QString::fromLatin1(factor.name)));
}

} // namespace eng

#pragma once

#include "att/AttributeList.h"

namespace clf {

class XmlAttrib;

// A list of XML attribute descriptors.
class XmlAttributes : public AttributeList<XmlAttrib> {
public:
    // First descriptor with this XML name (case-sensitive); every caller
    // passes an empty owner name, a non-empty one matches nothing.
    XmlAttrib* find(const QString& name, const QString& ownerClassName = QString()) const;
};

} // namespace clf

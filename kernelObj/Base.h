#pragma once

#include "clfbase/String.h"
#include "kernelObj/AttributeSets.h"
#include "kernelObj/BaseBase.h"
#include "kernelObj/Type.h"

namespace clf {

// Class identity and the attribute-list interface of every model object.
class Base : public BaseBase {
public:
    static Type& buildId();

    // The class type's display name, else its class name.
    virtual String idName() const;
    // The qualified class name, "clf::Object".
    virtual String className() const;
    virtual const Type& id() const;
    bool isA(const Type& type) const { return id().inherits(type); }
    bool isExactly(const Type& type) const { return id() == type; }

    // Each getter appends to the caller's list, base classes first; none clears it.
    virtual void xmlAttributes(XmlAttributes& list) const;
    virtual void reportAttributes(ReportAttributes& list) const;
    virtual void peAttributes(PEAttributes& list) const;
    virtual void explorerAttributes(ExplorerAttributes& list) const;
    virtual void internalAttributes(InternalAttributes& list) const;
    virtual void dynamicXmlAttributes(XmlAttributes& list) const;
    virtual void dynamicReportAttributes(ReportAttributes& list) const;
    virtual void dynamicPeAttributes(PEAttributes& list) const;
    virtual void dynamicExplorerAttributes(ExplorerAttributes& list) const;

    // 0 here; a model object answers its key in the object registry.
    virtual int key() const { return 0; }

    // Base declares no attributes; its lists exist so that getters can be
    // called uniformly.
    static AttributeSets& classAttributes();
};

} // namespace clf

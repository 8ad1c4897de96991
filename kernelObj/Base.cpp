/*
 * Gives the root class its Type, built without a base, and its attribute sets, and appends those
 * sets to the lists callers pass in. The PE and explorer getters also gather dynamic descriptors
 * through the virtual dynamic getters, so an override in a derived class adds to a list collected
 * here. The XML and report getters append only their static set.
 */
#include "kernelObj/Base.h"

#include "att/ExplorerAttrib.h"
#include "att/PEAttrib.h"
#include "kernelObj/ClassRecord.h"

namespace clf {

Type& Base::buildId()
{
    static Type* type = new Type;
    return buildClassType(*type, &typeid(Base), nullptr, "clf::Base::buildId");
}

AttributeSets& Base::classAttributes()
{
    // Allocated once and never deleted, so the reference stays usable while other statics are
    // destroyed at exit.
    static auto* sets = new AttributeSets;
    sets->declarationPending = false;
    return *sets;
}

String Base::idName() const
{
    return buildId().name();
}

String Base::className() const
{
    return buildId().className();
}

const Type& Base::id() const
{
    return buildId();
}

void Base::xmlAttributes(XmlAttributes& list) const
{
    list.append(classAttributes().xml);
}

void Base::reportAttributes(ReportAttributes& list) const
{
    list.append(classAttributes().report);
}

void Base::peAttributes(PEAttributes& list) const
{
    list.append(classAttributes().pe);
    PEAttributes dynamic;
    dynamicPeAttributes(dynamic);
    // A descriptor is added only if its filter accepts this object and the list has no entry of
    // that name yet, so a static attribute wins over a dynamic one with the same name.
    for (PEAttrib* descriptor : dynamic)
        if (descriptor->filter(this) && !list.find(descriptor->name().toQString()))
            list.append(descriptor);
}

void Base::explorerAttributes(ExplorerAttributes& list) const
{
    list.append(classAttributes().explorer);
    ExplorerAttributes dynamic;
    dynamicExplorerAttributes(dynamic);
    for (ExplorerAttrib* descriptor : dynamic)
        if (descriptor->filter(this) && !list.find(descriptor->name().toQString()))
            list.append(descriptor);
}

void Base::internalAttributes(InternalAttributes& list) const
{
    list.append(classAttributes().internal);
}

void Base::dynamicXmlAttributes(XmlAttributes& list) const
{
    list.append(classAttributes().dynamicXml);
}

void Base::dynamicReportAttributes(ReportAttributes& list) const
{
    list.append(classAttributes().dynamicReport);
}

void Base::dynamicPeAttributes(PEAttributes& list) const
{
    list.append(classAttributes().dynamicPe);
}

void Base::dynamicExplorerAttributes(ExplorerAttributes& list) const
{
    list.append(classAttributes().dynamicExplorer);
}

} // namespace clf

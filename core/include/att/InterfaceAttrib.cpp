/*
 * Gives attribute descriptors their common behaviour, with neutral defaults: writes are ignored, a
 * read answers 0 and the filter accepts whatever is not null. Labels and help texts are kept as
 * source text and translated at each call, so they follow the installed translators. PEAttrib adds
 * a tree of children, which collectChildren filters for one object and clones into the caller's
 * list; the list classes then look descriptors up by name.
 */
#include "att/InterfaceAttrib.h"

#include "att/ExplorerAttrib.h"
#include "att/ExplorerAttributes.h"
#include "att/InternalAttrib.h"
#include "att/PEAttrib.h"
#include "att/PEAttributes.h"
#include "kernelObj/List.h"
#include "kernelObj/Object.h"

#include <QCoreApplication>

#include <algorithm>

namespace clf {

InterfaceAttrib::InterfaceAttrib(const QString& name, int valueKind, int unit)
    : valueKind_(valueKind), name_(name), label_(name), unit_(unit)
{
}

InterfaceAttrib::~InterfaceAttrib() = default;

void InterfaceAttrib::setVal(const Base*, const Variant&, bool)
{
}

void InterfaceAttrib::setValSilent(const Base*, const Variant&)
{
}

Variant InterfaceAttrib::getVal(const Base*) const
{
    return Variant(0);
}

bool InterfaceAttrib::filter(const Base* object) const
{
    return object != nullptr;
}

QString InterfaceAttrib::label() const
{
    return QCoreApplication::translate("QObject", label_.toUtf8().constData());
}

void InterfaceAttrib::setObjectFunction(BaseObjectFunction* function)
{
    objectFunction_ = function;
    // Setting a function forces value kind 6; passing null drops the function but leaves the kind
    // as it stands.
    if (function)
        valueKind_ = 6;
}

void InterfaceAttrib::setObject(const Object* object)
{
    // Keeps the key instead of the pointer, so object() looks the object up anew on each call.
    objectKey_ = List::instance().keyOf(object);
}

Object* InterfaceAttrib::object() const
{
    return List::instance().find(objectKey_);
}

PEAttrib::PEAttrib(const QString& caption, const QString& sortKey, const QString& helpText, int unit,
                   int valueKind)
    : InterfaceAttrib(caption, valueKind, unit), helpText_(helpText), children_(new PEAttributes)
{
    sortKey_ = sortKey.isEmpty() ? caption : sortKey;
}

QString PEAttrib::helpText() const
{
    return QCoreApplication::translate("QObject", helpText_.toUtf8().constData());
}

void PEAttrib::collectChildren(PEAttributes& list, int objectKey) const
{
    const Object* object = List::instance().find(objectKey);
    // The filter is asked on the original child and a clone is appended, so the list never holds
    // this descriptor's own children.
    for (PEAttrib* child : *children_)
        if (child && child->filter(object))
            list.append(static_cast<PEAttrib*>(child->clone()));
}

void PEAttrib::addChild(PEAttrib* child)
{
    children_->append(child);
    hasChildren_ = true;
}

ExplorerAttrib::ExplorerAttrib(const QString& caption, const QString& sortKey, int valueKind)
    : InterfaceAttrib(caption, valueKind, -1)
{
    sortKey_ = sortKey;
}

InternalAttrib::InternalAttrib(const QString& name, int valueKind)
    : InterfaceAttrib(name, valueKind, -1)
{
}

PEAttrib* PEAttributes::find(const QString& name) const
{
    for (PEAttrib* descriptor : items_)
        if (descriptor && descriptor->name().toQString() == name)
            return descriptor;
    return nullptr;
}

void PEAttributes::hide(const QString& name)
{
    // Goes on past the first match, unlike find: every descriptor of that name is hidden.
    for (PEAttrib* descriptor : items_)
        if (descriptor && descriptor->name().toQString() == name)
            descriptor->setHidden(true);
}

void PEAttributes::sort()
{
    std::stable_sort(items_.begin(), items_.end(), [](const PEAttrib* a, const PEAttrib* b) {
        // Case is ignored, so "beam" and "Beam" tie and the stable sort keeps their order. The
        // list must hold no null entries here.
        return a->sortKey().toUpper() < b->sortKey().toUpper();
    });
}

ExplorerAttrib* ExplorerAttributes::find(const QString& name) const
{
    for (ExplorerAttrib* descriptor : items_)
        if (descriptor && descriptor->name().toQString() == name)
            return descriptor;
    return nullptr;
}

} // namespace clf

/*
 * Builds property descriptors with translated help text and a tree of children, from which
 * collectChildren clones those that accept a given object.
 */
#include "att/PEAttrib.h"

#include "kernelObj/List.h"
#include "kernelObj/Object.h"

#include <QCoreApplication>

namespace clf {

PEAttrib::PEAttrib(const QString& caption, const QString& sortKey, const QString& helpText, int unit,
                   int valueKind)
    : InterfaceAttrib(caption, valueKind, unit), helpText_(helpText), children_(new PEAttributes)
{
    // Without a sort key the caption serves, so the descriptor still sorts by its visible name.
    sortKey_ = sortKey.isEmpty() ? caption : sortKey;
}

QString PEAttrib::helpText() const
{
    return QCoreApplication::translate("QObject", helpText_.toUtf8().constData());
}

void PEAttrib::collectChildren(PEAttributes& list, int objectKey) const
{
    const Object* object = List::instance().find(objectKey);
    // Null children are skipped; the list receives clones, never the children themselves.
    for (PEAttrib* child : *children_)
        if (child && child->filter(object))
            list.append(static_cast<PEAttrib*>(child->clone()));
}

void PEAttrib::addChild(PEAttrib* child)
{
    children_->append(child);
    hasChildren_ = true;
}

} // namespace clf

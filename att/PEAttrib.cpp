/*
 * Builds property editor rows and expands their children. Unit placeholders in the caption are
 * replaced once, at construction, while those in the help text are replaced on each request, after
 * translation.
 */
#include "att/PEAttrib.h"

#include "kernelObj/List.h"
#include "kernelObj/Object.h"
#include "kernelObj/UnitTable.h"

#include <QCoreApplication>

namespace clf {

namespace {

// The caption with its unit placeholders replaced by the current units.
QString withUnits(QString text)
{
    return UnitTable::replacePlaceholders(text);
}

} // namespace

PEAttrib::PEAttrib(const QString& caption, const QString& sortKey, const QString& helpText, int unit,
                   int valueKind)
    : InterfaceAttrib(withUnits(caption), valueKind, unit), helpText_(helpText), children_(std::make_shared<PEAttributes>())
{
    // The fallback uses name_, not the caption argument, so its unit placeholders are already
    // replaced.
    sortKey_ = sortKey.isEmpty() ? name_ : sortKey;
}

QString PEAttrib::helpText() const
{
    QString text = QCoreApplication::translate("QObject", helpText_.toUtf8().constData());
    return UnitTable::replacePlaceholders(text);
}

QString PEAttrib::formatWithUnit(const Variant& value) const
{
    return UnitTable::instance().formatUnitValue(value.toDoubleOrZero(), unit_, factor_, 'g', 6);
}

void PEAttrib::collectChildren(PEAttributes& list, int objectKey) const
{
    const Object* object = List::instance().find(objectKey);
    // Each row is a fresh clone that the receiver must delete, because the list does not own its
    // pointers. The accessor templates' filter rejects a null object, so such children are left
    // out.
    for (PEAttrib* child : *children_)
        if (child && child->filter(object))
            list.append(static_cast<PEAttrib*>(child->clone()));
}

void PEAttrib::addChild(PEAttrib* child)
{
    children_->append(child);
    if (child)
        child->setParentAttribute(this);
    // Existing clones share the child list and see the new child, but their own copy of this flag
    // does not change.
    hasChildren_ = true;
}

} // namespace clf

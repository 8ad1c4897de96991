/*
 * Holds the unit weight and diagram choices of a limit-analysis material and hangs its vover
 * constraint lists on vover points. When the material gets a vover point as parent, or
 * addConstraintList is called as a read closes, attachConstraintList asks the overridable create
 * functions for a list, stores it in the point and signs it with creator(this).
 * voverEnvelopeReached later finds the material's lists by that signature and looks at the dual
 * values of their rows. The create functions here answer null, so nothing is attached until a
 * derived class overrides them.
 */
#include "ult/Material.h"

#include "ult/ConstraintList.h"
#include "ult/Element.h"
#include "ult/VoverPoint.h"

#include "mpl/Constraint.h"

#include "att/PEAttribGroup.h"
#include "att/XmlAttrib.h"
#include "clfbase/InternalError.h"
#include "kernel/ObjectFunction.h"
#include "kernel/Project.h"
#include "kernelObj/Prototype.h"
#include "kernelObj/UnitTable.h"

#include <QCoreApplication>

#include <cmath>

CLF_DEFINE_OBJECT_CLASS_WITH_LEVEL(ult::Material, clf::Object)

namespace ult {

namespace {

constexpr int forcePerVolume = 4;
// Dual values up to this size count as zero: 3e-09 leaves a row unnoticed, while -2e-06 counts,
// since the sign is dropped before comparing.
constexpr double envelopeTolerance = 1e-08;

} // namespace

Material::Material() = default;

Material::Material(clf::PrototypeTag tag)
    : clf::Object(tag)
{
}

Material::~Material() = default;

QString Material::tr(const char* text) { return QCoreApplication::translate("ult::Material", text); }

void Material::declareAttributes()
{
    clf::AttributeSets& sets = classAttributes();
    // The help text is the one users have seen; its slips stay.
    auto* group = new clf::PEAttribGroup<Material>(
        QStringLiteral("Post-Solve Display"), QString(),
        QStringLiteral("<p>The diagrams to dislay by default following solve.</p><ul><li><strong>Click</strong> - "
                       "The type of diagram to display if the object is selected with the mouse.</lu><li><strong>"
                       "After Solve</strong> - The type of diagram to display automatically following a "
                       "successful solve (Rigid and Engineered Element materials only).</li></ul>"));
    // This function and the action below are virtual, so a call through the member pointer reaches
    // the override of a derived material.
    group->setValueFunction(&Material::postSolveDisplayText);
    group->setObjectFunction(
        new clf::ObjectFunction<Material>(QStringLiteral("Change..."), QString(), &Material::changePostSolveDisplay));
    sets.dynamicPe.append(group);

    // Works on the field itself, so code added to setDiagramAfterClick would not run for this
    // attribute.
    auto* click = new clf::XmlAttributeDirect<Material, int>(&Material::diagramAfterClick_,
                                                             QStringLiteral("diagramAfterClick"));
    click->setDefaultVariant(clf::Variant(defaultAfterClick));
    sets.xml.append(click);
    auto* solve = new clf::XmlAttributeDirect<Material, int>(&Material::diagramAfterSolve_,
                                                             QStringLiteral("diagramAfterSolve"));
    solve->setDefaultVariant(clf::Variant(defaultAfterSolve));
    sets.xml.append(solve);
    sets.xml.append(
        new clf::XmlAttribute<Material, double>(&Material::unitWeight, &Material::setUnitWeight, QStringLiteral("uW")));
}

Material* Material::clone() const
{
    // id() belongs to the object's own class, so a derived material yields its own kind, and the
    // virtual copyFrom then carries the derived values too.
    auto* copy = dynamic_cast<Material*>(clf::Prototype::createByType(id()));
    if (!copy)
        return nullptr;
    copy->copyFrom(*this);
    return copy;
}

// Name and parent are not taken over, so a clone starts unattached to any vover point.
void Material::copyFrom(const Material& other)
{
    unitWeight_ = other.unitWeight_;
    diagramAfterSolve_ = other.diagramAfterSolve_;
    diagramAfterClick_ = other.diagramAfterClick_;
}

ConstraintList* Material::createConstraintList(VoverPoint* point, Element* element)
{
    // A null element fails this cast too and so gets the element list.
    if (auto* contact = dynamic_cast<ContactElement*>(element))
        return createContactConstraintList(point, contact);
    return createElementConstraintList(point);
}

ConstraintList* Material::createContactConstraintList(VoverPoint*, ContactElement*) { return nullptr; }

ConstraintList* Material::createElementConstraintList(VoverPoint*) { return nullptr; }

double Material::voverRatio(VoverPoint*) { return 1.0; }

bool Material::voverEnvelopeReached(VoverPoint* point)
{
    if (!point)
        return false;
    const Container<ConstraintList>* lists = point->constraintLists();
    for (int i = 0; i < lists->count(); ++i) {
        const ConstraintList* list = lists->at(i);
        if (!list)
            continue;
        // A list without a creator cannot be matched to a material; it is reported and skipped,
        // and the search goes on with the next one.
        if (!list->creator()) {
            CLF_INTERNAL_ERROR(QStringLiteral("This function needs the Material to have called "
                                              "ConstraintList->creator(this)!"));
            continue;
        }
        // A point can hold lists of several materials; only this one's may decide the answer.
        if (list->creator() != this)
            continue;
        for (const mpl::Constraint* row : list->rows())
            if (std::fabs(row->dualValue()) > envelopeTolerance)
                return true;
    }
    return false;
}

void Material::addConstraintList(VoverPoint* point)
{
    // Only while a read closes: at other times the point's parent change
    // has attached the list already.
    if (clf::Project::isReadingFile || !clf::Project::isFinishingRead)
        return;
    attachConstraintList(point);
    // Runs even when the material made no list for the point.
    update();
}

void Material::attachConstraintList(VoverPoint* point)
{
    // Lists are not attached during a read; addConstraintList makes up for it when the read
    // closes.
    if (clf::Project::isReadingFile || !point)
        return;
    auto* element = dynamic_cast<Element*>(point->parent());
    ConstraintList* list = createConstraintList(point, element);
    if (!list)
        return;
    point->constraintLists()->add(list);
    // voverEnvelopeReached depends on this mark. Nothing here looks for an earlier list, so a
    // second call for the same point adds a second one.
    list->creator(this);
}

void Material::parentChanged()
{
    clf::Object::parentChanged();
    if (auto* point = dynamic_cast<VoverPoint*>(parent()))
        attachConstraintList(point);
}

void Material::displayNameWithUnits()
{
    setName(clf::String(name().toQString() + tr(" [Imperial]")));
    // Changes the stored value, not just its display, so the dropped digits are lost.
    unitWeight_ = clf::UnitTable::instance().roundDisplayed(unitWeight_, forcePerVolume, 2);
}

QString Material::postSolveDisplayCaption() const { return tr("Post-Solve Display (Solids)"); }

// Each setting is a set of bits. Click 3 (1 + 2) and solve 1 give "Click: Normal, Shear; Solve:
// Normal"; a setting of 0 drops its half together with the semicolon.
clf::Variant Material::postSolveDisplayText() const
{
    if (diagramAfterClick_ == 0 && diagramAfterSolve_ == 0)
        return clf::Variant(clf::String(QStringLiteral("None")));
    const auto names = [this](int setting) {
        QString text;
        bool first = true;
        for (int bit : {1, 2, 4}) {
            if ((setting & bit) == 0)
                continue;
            text += first ? QStringLiteral(" ") : QStringLiteral(", ");
            text += diagramTypeName(bit, true);
            first = false;
        }
        return text;
    };
    QString text;
    if (diagramAfterClick_ != 0)
        text += QStringLiteral("Click:") + names(diagramAfterClick_);
    if (diagramAfterSolve_ != 0) {
        if (diagramAfterClick_ != 0)
            text += QStringLiteral("; ");
        text += QStringLiteral("Solve:") + names(diagramAfterSolve_);
    }
    return clf::Variant(clf::String(text));
}

// Takes one bit, not a whole setting: 3 gives "Unknown type".
QString Material::diagramTypeName(int type, bool shortName) const
{
    switch (type) {
    case 1: return shortName ? QStringLiteral("Normal") : QStringLiteral("Normal Stress");
    case 2: return shortName ? QStringLiteral("Shear") : QStringLiteral("Shear Stress");
    case 4: return QString();
    default: return QStringLiteral("Unknown type");
    }
}

} // namespace ult

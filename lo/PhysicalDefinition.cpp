/*
 * Keeps a definition and its one material together: name and diagram settings are forwarded to the
 * material, which is held both as a pointer and as an XML child, and setMaterial keeps the two in
 * step. Copying goes through clone, which copies the material, then the definition's own data, and
 * then picks a free name. The programme hooks only report an internal error at this level, so
 * derived classes have to supply them.
 */
#include "lo/PhysicalDefinition.h"

#include "lo/Material.h"

#include "eng/Project.h"

#include "att/PEAttributePointer.h"
#include "att/XmlAttrib.h"
#include "clfbase/InternalError.h"
#include "kernelObj/KernelHooks.h"
#include "kernelObj/Prototype.h"

#include <QCoreApplication>

CLF_DEFINE_OBJECT_CLASS(lo::PhysicalDefinition, eng::PhysicalDefinition)
CLF_DEFINE_LEVEL_WRITE(lo::PhysicalDefinition, eng::PhysicalDefinition)
CLF_DEFINE_LEVEL_READ_ATTRIBUTES(lo::PhysicalDefinition, eng::PhysicalDefinition)
CLF_DEFINE_LEVEL_APPLY_OVERRIDES(lo::PhysicalDefinition, eng::PhysicalDefinition)

namespace lo {

namespace {

bool readingFile()
{
    // The hook may be unset; then no file counts as being read.
    const auto& reading = clf::kernelHooks().isReadingFile;
    return reading && reading();
}

} // namespace

PhysicalDefinition::PhysicalDefinition(Material* material)
{
    if (material)
        setMaterial(material);
}

PhysicalDefinition::PhysicalDefinition(clf::PrototypeTag tag)
    : eng::PhysicalDefinition(tag)
{
}

PhysicalDefinition::~PhysicalDefinition()
{
    // Its materials are its own; one another definition took is not.
    clf::XmlIOList& children = level_.xmlChildren();
    // The loop works on a copy and the list is emptied first, so deleting a child cannot disturb
    // the iteration.
    const clf::XmlIOList owned = children;
    children.clear();
    for (clf::XmlIO* child : owned)
        if (auto* material = dynamic_cast<Material*>(child))
            if (material->physicalDefinition() == this || material->physicalDefinition() == nullptr)
                delete material;
    material_ = nullptr;
}

QString PhysicalDefinition::tr(const char* text)
{
    return QCoreApplication::translate("lo::PhysicalDefinition", text);
}

void PhysicalDefinition::declareAttributes()
{
    clf::AttributeSets& sets = classAttributes();
    auto* material = new clf::PEAttributePointerReadOnly<PhysicalDefinition, Material>(
        [](PhysicalDefinition& definition) { return definition.material_; }, QStringLiteral("material"),
        QStringLiteral("material..."), QString());
    material->setShowAsItem(false);
    sets.pe.append(material);
    sets.xml.append(new clf::XmlAttributePointerDirect<PhysicalDefinition, Material>(&PhysicalDefinition::material_,
                                                                                      QStringLiteral("material")));
    sets.xml.append(new clf::XmlAttributeDirect<PhysicalDefinition, bool>(&PhysicalDefinition::isReadOnly_,
                                                                          QStringLiteral("isReadOnly")));
}

bool PhysicalDefinition::isNameUnused(const QString& name)
{
    const eng::Project* project = eng::Project::current();
    const Container<eng::PhysicalDefinition>* definitions = project ? project->defaultPhysicalDefinitions() : nullptr;
    // Without a project or a list there is nothing to clash with.
    if (!definitions)
        return true;
    for (int index = 0; index < definitions->count(); ++index) {
        const auto* definition = dynamic_cast<const PhysicalDefinition*>(definitions->at(index));
        // The comparison is case-sensitive, so "Clay" and "clay" do not clash. Definitions of
        // other classes or without a material are passed over.
        if (definition && definition->material_ && definition->material_->name().toQString() == name)
            return false;
    }
    return true;
}

// ---- hooks

void PhysicalDefinition::buildLP(Connection*)
{
    CLF_INTERNAL_ERROR(QStringLiteral("Use derived PhysicalDefinition class instead!"));
}

void PhysicalDefinition::changeLP(Connection*)
{
    CLF_INTERNAL_ERROR(QStringLiteral("Use derived PhysicalDefinition class instead!"));
}

double PhysicalDefinition::check(PotentialConnection*)
{
    CLF_INTERNAL_ERROR(QStringLiteral("Use derived PhysicalDefinition class instead!"));
    return 0.0;
}

double PhysicalDefinition::check(Connection*)
{
    CLF_INTERNAL_ERROR(QStringLiteral("Use derived PhysicalDefinition class instead!"));
    return 0.0;
}

void PhysicalDefinition::update(Connection*)
{
    CLF_INTERNAL_ERROR(QStringLiteral("Use derived PhysicalDefinition class instead!"));
}

QStringList PhysicalDefinition::csvLine(QStringList& lines, bool newType) const
{
    return material_ ? material_->csvFields(lines, newType) : QStringList();
}

// ---- material

void PhysicalDefinition::setMaterial(Material* material)
{
    // Needed for ownership as well as speed: going on with the same material would delete it and
    // then store the dead pointer.
    if (material == material_)
        return;
    Material* replaced = material_;
    if (replaced) {
        // Taken out of the children before it is deleted, so the list never holds a dangling
        // pointer. When its back pointer names another definition, it is dropped here but not
        // deleted.
        level_.xmlChildren().removeAll(replaced);
        if (replaced->physicalDefinition() == this) {
            replaced->setPhysicalDefinition(nullptr);
            delete replaced;
        }
    }
    material_ = material;
    if (material_) {
        material_->setPhysicalDefinition(this);
        // Removing before appending keeps a single entry when the material is already among the
        // children.
        level_.xmlChildren().removeAll(material_);
        level_.xmlChildren().append(material_);
    }
}

PhysicalDefinition* PhysicalDefinition::clone() const
{
    if (!material_) {
        CLF_INTERNAL_ERROR(QStringLiteral("A definition without material cannot be copied."));
        return nullptr;
    }
    auto* materialCopy = dynamic_cast<Material*>(material_->clone());
    auto* copy = dynamic_cast<PhysicalDefinition*>(clf::Prototype::createByType(id()));
    // Both copies are made before they are joined, so when one fails the other still has to be
    // released by hand; deleting the null one does nothing.
    if (!materialCopy || !copy) {
        delete materialCopy;
        delete copy;
        CLF_INTERNAL_ERROR(QStringLiteral("A definition without material cannot be copied."));
        return nullptr;
    }
    // From here the copy owns the material and releases it in its destructor.
    copy->setMaterial(materialCopy);
    copy->copyFrom(*this);

    const QString own = name().toQString();
    // The own name is kept when no default definition uses it. Otherwise, for "Clay", the tries
    // are "Copy of Clay", "Copy (2) of Clay", "Copy (3) of Clay" and so on until one is free.
    QString chosen = own;
    if (!isNameUnused(chosen)) {
        chosen = tr("Copy of") + QLatin1Char(' ') + own;
        for (int number = 2; !isNameUnused(chosen); ++number)
            chosen = tr("Copy (%1) of").arg(number) + QLatin1Char(' ') + own;
    }
    // The qualified call bypasses virtual dispatch, so an override of setName in a material class
    // does not run.
    materialCopy->clf::Object::setName(clf::String(chosen));
    return copy;
}

PhysicalDefinition* PhysicalDefinition::duplicate() const
{
    PhysicalDefinition* copy = clone();
    if (!copy)
        return nullptr;
    copy->setMaster(const_cast<PhysicalDefinition*>(this)->master());
    // A copy of a built-in definition has to be editable, whatever mark the clone carries.
    copy->setReadOnly(false);
    return copy;
}

void PhysicalDefinition::setDiagramAfterSolve(int value)
{
    // Without a material the value is dropped, and the getter answers 0.
    if (material_)
        material_->setDiagramAfterSolve(value);
}

int PhysicalDefinition::diagramAfterSolve() const { return material_ ? material_->diagramAfterSolve() : 0; }

void PhysicalDefinition::setDiagramAfterClick(int value)
{
    if (material_)
        material_->setDiagramAfterClick(value);
}

int PhysicalDefinition::diagramAfterClick() const { return material_ ? material_->diagramAfterClick() : 0; }

// ---- object

void PhysicalDefinition::setName(const clf::String& text)
{
    // A name already in use leaves the old one in place. The refusal is silent when no message box
    // hook is set.
    if (!readingFile() && !isNameUnused(text.toQString())) {
        const QString warning = tr("The chosen material name is already being used - please amend.");
        if (clf::kernelHooks().messageBox)
            clf::kernelHooks().messageBox(0, warning);
        return;
    }
    if (material_)
        material_->setName(text);
}

clf::String PhysicalDefinition::name() const { return material_ ? material_->name() : clf::String(); }

clf::Variant PhysicalDefinition::nameValue() const { return clf::Variant(name()); }

bool PhysicalDefinition::readXml(const QDomElement& start, bool reportUnrecognised)
{
    const QDomElement element = level_.read(start, classAttributes().xml, buildId());
    // Without an element for this level, reading fails before the base class or the children are
    // read.
    if (element.isNull())
        return false;
    const bool result = eng::PhysicalDefinition::readXml(element.firstChildElement(), reportUnrecognised);
    // The file's material replaces one made before.
    if (material_)
        setMaterial(nullptr);
    // Has to follow the removal above: dropping the old material afterwards could delete the one
    // just read.
    level_.readChildren(element);
    return result;
}

} // namespace lo

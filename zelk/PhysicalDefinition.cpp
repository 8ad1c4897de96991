/*
 * Answers the engine's questions about a structural definition by narrowing the stored material to
 * the product's Material and passing the call on. The narrowing sits in material(), so a null
 * material and one of a foreign class look alike and both take the fallback value.
 */
#include "zelk/PhysicalDefinition.h"

#include "dlo/Discontinuity.h"

CLF_DEFINE_OBJECT_CLASS_WITH_LEVEL(zelk::PhysicalDefinition, lo::PhysicalDefinition)

namespace zelk {

PhysicalDefinition::PhysicalDefinition(Material* material)
    : lo::PhysicalDefinition(material)
{
}

PhysicalDefinition::PhysicalDefinition(clf::PrototypeTag tag)
    : lo::PhysicalDefinition(tag)
{
}

PhysicalDefinition::~PhysicalDefinition() = default;

void PhysicalDefinition::declareAttributes() {}

bool PhysicalDefinition::hasMaterial() const
{
    const Material* own = material();
    // typeid compares the exact dynamic type, so a class derived from Material gives false where a
    // dynamic_cast would succeed. The null test has to come first, because typeid of a
    // dereferenced null pointer throws.
    return own && typeid(*own) == typeid(Material);
}

bool PhysicalDefinition::isOpening() const
{
    // The opening material's class is named, not linked: it lives with the
    // other materials.
    const Material* own = material();
    return own && own->className().toQString() == QLatin1String("zelk::MaterialOpening");
}

int PhysicalDefinition::materialProperty(const eng::Zone* zone, bool flag) const
{
    const Material* own = material();
    return own ? own->variableMask(zone, flag) : 0;
}

void PhysicalDefinition::buildLP(lo::Connection* connection)
{
    if (Material* own = material())
        own->buildLP(connection);
}

double PhysicalDefinition::check(lo::PotentialConnection* potential)
{
    // Uses the base class's material without narrowing, so an engine material outside the product
    // still gives its own answer.
    lo::Material* own = lo::PhysicalDefinition::material();
    return own ? own->check(potential) : 0.0;
}

double PhysicalDefinition::check(lo::Connection* connection)
{
    Material* own = material();
    // A connection that is no discontinuity arrives at the material as null, since a failed
    // pointer cast does not throw; update() passes it on the same way.
    return own ? own->check(dynamic_cast<dlo::Discontinuity*>(connection)) : 0.0;
}

void PhysicalDefinition::update(lo::Connection* connection)
{
    if (Material* own = material())
        own->update(dynamic_cast<dlo::Discontinuity*>(connection));
}

Material* PhysicalDefinition::material() { return dynamic_cast<Material*>(lo::PhysicalDefinition::material()); }

const Material* PhysicalDefinition::material() const
{
    return dynamic_cast<const Material*>(lo::PhysicalDefinition::material());
}

} // namespace zelk

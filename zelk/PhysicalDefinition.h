#pragma once

#include "kernelObj/Container.h"
#include "lo/PhysicalDefinition.h"
#include "zelk/Material.h"

namespace zelk {

// A structural definition of the slab: a named, coloured wrapper around
// exactly one product material, to which it hands every question of the
// programme. Without a material it answers none: no terms, checks 0.0.
class PhysicalDefinition : public lo::PhysicalDefinition
{
    CLF_OBJECT_CLASS_WITH_LEVEL(PhysicalDefinition)

public:
    // Takes the material (which may be null) as its own.
    explicit PhysicalDefinition(Material* material = nullptr);
    explicit PhysicalDefinition(clf::PrototypeTag tag);
    PhysicalDefinition(const PhysicalDefinition&) = delete;
    ~PhysicalDefinition() override;

    static void declareAttributes();
    // Appends the eight read-only definitions of a new project, one for each
    // kind of material, to the container (DefaultDefinitions.cpp).
    static void createDefaults(Container<eng::PhysicalDefinition>* container);

    // ---- engine definition
    // A rigid part: the material is exactly a zelk::Material.
    bool hasMaterial() const override;
    bool isOpening() const override;
    // The material's variable mask; 0 without one.
    int materialProperty(const eng::Zone* zone, bool flag) const override;

    // ---- programme hooks, forwarded to the material
    void buildLP(lo::Connection* connection) override;
    double check(lo::PotentialConnection* potential) override;
    double check(lo::Connection* connection) override;
    void update(lo::Connection* connection) override;
    // The material when it is a product one.
    Material* material() override;
    const Material* material() const override;
};

} // namespace zelk

#pragma once

#include "eng/PhysicalDefinition.h"

#include <QStringList>

namespace lo {

class Connection;
class Material;
class PotentialConnection;

// The structural definition of the layout-optimisation layer: one material
// (which carries the name and the strength model), the hooks through which
// it takes part in the adaptive programme, and a read-only mark for
// built-in definitions. The definition owns its material: it is among its
// XML children and goes with it.
class PhysicalDefinition : public eng::PhysicalDefinition
{
    CLF_OBJECT_CLASS_WITH_HANDED_LEVEL(PhysicalDefinition)

public:
    explicit PhysicalDefinition(Material* material = nullptr);
    explicit PhysicalDefinition(clf::PrototypeTag tag);
    PhysicalDefinition(const PhysicalDefinition&) = delete;
    ~PhysicalDefinition() override;

    static void declareAttributes();
    static QString tr(const char* text);
    // No default definition of the current project has a material of
    // exactly that name.
    static bool isNameUnused(const QString& name);

    // ---- the programme hooks; the layer's versions report and do nothing
    virtual void buildLP(Connection* connection);
    virtual void changeLP(Connection* connection);
    // Only reads: called from parallel loops.
    virtual double check(PotentialConnection* potential);
    virtual double check(Connection* connection);
    virtual void update(Connection* connection);
    using eng::PhysicalDefinition::update;
    virtual double adjacentDistanceMultiplier() const { return 1.0; }
    virtual void setReadOnly(bool readOnly) { isReadOnly_ = readOnly; }
    virtual Material* material() { return material_; }
    virtual const Material* material() const { return material_; }
    virtual QStringList csvLine(QStringList& lines, bool newType) const;

    bool isReadOnly() const { return isReadOnly_; }
    // The replaced material leaves the children; it is released unless
    // another definition took it.
    void setMaterial(Material* material);
    // The clone with the master shared and editable; null without material.
    PhysicalDefinition* duplicate() const;

    // ---- engine definition
    // A copy of the material under a name not yet used ("Copy of …",
    // "Copy (2) of …"); null without material.
    PhysicalDefinition* clone() const override;
    void setDiagramAfterSolve(int value) override;
    int diagramAfterSolve() const override;
    void setDiagramAfterClick(int value) override;
    int diagramAfterClick() const override;

    // ---- object
    // Checked against the project's names, except while a file is read.
    void setName(const clf::String& name) override;
    clf::String name() const override;
    clf::Variant nameValue() const override;
    bool isLocked() const override { return isReadOnly_; }

private:
    Material* material_ = nullptr;
    bool isReadOnly_ = false;
};

} // namespace lo

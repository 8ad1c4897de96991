#pragma once

#include "zelk/Material.h"
#include "zelk/MaterialTerms.h"

namespace zelk {

// A masonry wall whose vover lines slide and twist against friction: a
// shear strength of an initial shear stress plus a friction coefficient
// times the normal stress from the weight above the line, capped at a
// maximum. Each vover line gets its shear displacement and torsional
// rotation split into two non-negative parts each, paid at that strength;
// on a Simple zone holding it the vover lines also rotate freely. It never
// finds a potential vover line violated.
class MaterialMasonryShear : public Material
{
    CLF_OBJECT_CLASS_WITH_LEVEL(MaterialMasonryShear)

public:
    // Initial shear stress 0, friction coefficient 0.4, cap 1.0 kN/m².
    MaterialMasonryShear();
    explicit MaterialMasonryShear(clf::PrototypeTag tag);
    ~MaterialMasonryShear() override;

    static void declareAttributes();

    // Stresses in kN/m²; any value is taken, negative ones too.
    double shearStrength() const { return shearStrength_; }
    double frictionCoef() const { return frictionCoef_; }
    double maxShearStrength() const { return maxShearStrength_; }
    void setShearStrength(const double& value) { shearStrength_ = value; }
    void setFrictionCoef(const double& value) { frictionCoef_ = value; }
    void setMaxShearStrength(const double& value) { maxShearStrength_ = value; }

    virtual bool capacitiesEditable() const { return false; }

    // ---- product material
    // r⁺, r⁻ (free rotation on a masonry-shear Simple zone), then s⁺, s⁻ and
    // φ⁺, φ⁻ with their work.
    void buildLP(lo::Connection* connection) override;
    // Shear displacement and torsional rotation: 20.
    int variableMask(const eng::Zone* zone, bool flag) const override;
    bool hasUnitWeight() const override { return false; }
    void copyFrom(const ult::Material& other) override;
    // No record of its own: a row naming this class adds nothing, 0.
    int readCsvFields(const QStringList& fields, const QStringList& header) override;

private:
    double shearStrength_ = 0.0;
    double frictionCoef_ = 0.4;
    double maxShearStrength_ = 1.0;
    MaterialTerms terms_;
};

} // namespace zelk

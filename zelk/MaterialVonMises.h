#pragma once

#include "zelk/Material.h"
#include "zelk/MaterialTerms.h"

namespace zelk {

// The isotropic slab: one moment capacity per unit length, the same in
// sagging and hogging and in every direction, with a torsion term. Each
// vover line gets its rotation and torsional rotation split into two
// non-negative parts each and paid at the capacity; a potential vover line
// is measured against the Von Mises condition of bending and twisting.
class MaterialVonMises : public Material
{
    CLF_OBJECT_CLASS_WITH_LEVEL(MaterialVonMises)

public:
    // The capacity in kNm/m.
    explicit MaterialVonMises(double momentCapacity = 1.0);
    explicit MaterialVonMises(clf::PrototypeTag tag);
    ~MaterialVonMises() override;

    static void declareAttributes();
    // "Mp".
    static const QStringList& csvHeader();

    double momentCapacity() const { return momentCapacity_; }
    void setMomentCapacity(const double& value) { momentCapacity_ = value; }

    // ---- product material
    // θ⁺, θ⁻ in the rotation row and φ⁺, φ⁻ in the torsional-rotation row,
    // each pair only when its row is there.
    void buildLP(lo::Connection* connection) override;
    // (M² + 3T²) / c², the square of the ratio; 0 when nothing acts on a
    // line of no capacity. Only reads.
    double check(lo::PotentialConnection* potential) override;
    using Material::check;
    int variableMask(const eng::Zone* zone, bool flag) const override;
    void copyFrom(const ult::Material& other) override;
    QStringList csvFields(QStringList& lines, bool newType) const override;
    int readCsvFields(const QStringList& fields, const QStringList& header) override;

private:
    double momentCapacity_ = 1.0;
    MaterialTerms terms_;
};

} // namespace zelk

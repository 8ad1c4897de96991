#pragma once

#include "zelk/Material.h"

namespace zelk {

// The material of a hole in the slab: no strength, so no terms, never
// violated, and neither thickness nor unit weight offered in the editor.
class MaterialOpening : public Material
{
    CLF_OBJECT_CLASS_WITH_LEVEL(MaterialOpening)

public:
    MaterialOpening();
    explicit MaterialOpening(clf::PrototypeTag tag);
    ~MaterialOpening() override;

    static void declareAttributes();
    // "Name", "Type", "Color".
    static const QStringList& csvHeader();

    // ---- product material
    // 0.0 for a potential vover line, 1.0 for any other potential connection.
    double check(lo::PotentialConnection* potential) override;
    using Material::check;
    int variableMask(const eng::Zone* zone, bool flag) const override;
    bool hasThickness() const override { return false; }
    bool hasUnitWeight() const override { return false; }
    QStringList csvFields(QStringList& lines, bool newType) const override;
    int readCsvFields(const QStringList& fields, const QStringList& header) override;
};

} // namespace zelk

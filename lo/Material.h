#pragma once

#include "ult/Material.h"

#include <QStringList>

namespace lo {

class PhysicalDefinition;
class PotentialConnection;

// The material of exactly one physical definition: it carries the
// definition's name, is stored inside the definition's element, is locked
// with it and stands for it wherever the kernel asks which object it
// represents.
class Material : public ult::Material
{
    CLF_OBJECT_CLASS_WITH_LEVEL(Material)

public:
    Material();
    explicit Material(clf::PrototypeTag tag);
    Material(const Material&) = delete;
    ~Material() override;

    static void declareAttributes();
    // The first columns of the definitions' CSV header: "Name", "Type".
    static const QStringList& csvHeader();

    virtual PhysicalDefinition* physicalDefinition() const { return physicalDefinition_; }
    // Its CSV lines; newType when its class differs from the one before.
    virtual QStringList csvFields(QStringList& lines, bool newType) const;
    // 1 when the row is accepted.
    virtual int readCsvFields(const QStringList& fields, const QStringList& header);

    // The violation ratio of a candidate line (above 1 violated); 0.0 here.
    // Only reads: called from parallel loops, for every candidate, which is
    // why the definition reaches it without a cast.
    virtual double check(PotentialConnection* /*potential*/) { return 0.0; }

    // Only the definition's setMaterial calls it.
    void setPhysicalDefinition(PhysicalDefinition* definition) { physicalDefinition_ = definition; }

    // ---- object
    const clf::Object* thisObject() const override;
    clf::Object* thisObject() override;
    bool isLocked() const override;
    bool showsKeyAttribute() const override { return false; }

private:
    PhysicalDefinition* physicalDefinition_ = nullptr;
};

} // namespace lo

#pragma once

#include "lo/Material.h"

#include <QMap>
#include <QStringList>

#include <vector>

namespace dlo {
class Discontinuity;
}
namespace eng {
class Zone;
}
namespace lo {
class Connection;
class PotentialConnection;
} // namespace lo

namespace zelk {

// The material of a structural definition of the slab, and the rigid part
// itself: a thickness and (from below) a unit weight, which give the
// self-weight, the per-load-case material factors the vover criteria divide
// their capacities by, and the questions the programme asks of a vover
// line's zone. This class answers them for a rigid part: no variables, no
// terms, never violated.
class Material : public lo::Material
{
    CLF_OBJECT_CLASS_WITH_LEVEL(Material)

public:
    Material();
    explicit Material(clf::PrototypeTag tag);
    Material(const Material&) = delete;
    ~Material() override;

    static void declareAttributes();
    static QString tr(const char* text);
    // "Name", "Type", "Unit Weight", "Thickness", "Color".
    static const QStringList& csvHeader();

    // ---- the programme's questions
    // Adds the material's plastic variables and work terms to the vover
    // line (any other connection gets none); nothing here.
    virtual void buildLP(lo::Connection* connection);
    // A discontinuity already in the programme; 1.0.
    virtual double check(dlo::Discontinuity* discontinuity);
    // The violation ratio of a potential vover line (above 1 violated);
    // 0.0 here. Only reads: called from parallel loops.
    double check(lo::PotentialConnection* potential) override;
    virtual void update(dlo::Discontinuity* discontinuity);
    using lo::Material::update;
    // The vover-line variables the material needs (VoverLineVariable bits).
    virtual int variableMask(const eng::Zone* zone, bool flag) const;
    // The owning definition when it is a product one (a
    // zelk::PhysicalDefinition), else null.
    lo::PhysicalDefinition* physicalDefinition() const override;
    // Rebuilds the material factors from the current project's load cases;
    // the criteria compute their capacities first.
    virtual void principalCapacities();
    virtual bool hasThickness() const { return true; }
    virtual bool hasUnitWeight() const { return true; }

    double thickness() const { return thickness_; }
    void setThickness(const double& value) { thickness_ = value; }
    // One per load case of the project, in its order; empty between solves.
    const std::vector<double>& materialFactors() const { return materialFactors_; }

    // ---- limit-analysis material
    // 1 "Torque"/"Torsional moment", 2 "Moment"/"Bending moment",
    // 4 "Shear"/"Shear force", anything else "Unknown type".
    QString diagramTypeName(int type, bool shortName) const override;
    // Unit weight, diagrams and, from a product material, the thickness.
    void copyFrom(const ult::Material& other) override;

    // A value text read from a file that is no number ("abc"), by the
    // attribute's name: the value itself becomes no number, and the checks
    // name the text while it stays so.
    void keepUnreadValue(const QString& attribute, const QString& text) { unreadValues_[attribute] = text; }
    QString unreadValue(const QString& attribute) const { return unreadValues_.value(attribute); }

protected:
    std::vector<double>& materialFactorList() { return materialFactors_; }

private:
    QMap<QString, QString> unreadValues_;
    double thickness_ = 0.25;
    std::vector<double> materialFactors_;
};

} // namespace zelk

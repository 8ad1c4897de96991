#pragma once

#include "zelk/Material.h"
#include "zelk/MaterialTerms.h"

namespace lo {
class Node;
}

namespace zelk {

// A reinforced-concrete slab with orthotropic moment capacities: a sagging
// and a hogging capacity per unit length for each of two reinforcement
// directions at their angles. Before a solve it turns them into principal
// capacities; each vover line then gets two plastic rotations, paid at the
// sagging and the hogging capacity normal to it, and each potential vover
// line is checked against the same capacities.
class MaterialSquareVoverCriterion : public Material
{
    CLF_OBJECT_CLASS_WITH_LEVEL(MaterialSquareVoverCriterion)

public:
    // Capacities in kNm/m, angles in degrees anticlockwise from x.
    MaterialSquareVoverCriterion(double momentCapacity1Sag = 1.0, double momentCapacity2Sag = 1.0,
                                 double momentCapacity1Hog = 1.0, double momentCapacity2Hog = 1.0,
                                 double angle1 = 0.0, double angle2 = 90.0);
    explicit MaterialSquareVoverCriterion(clf::PrototypeTag tag);
    ~MaterialSquareVoverCriterion() override;

    static void declareAttributes();
    static QString tr(const char* text);
    // "Mp1+", "Mp1-", "Mp2+", "Mp2-", "Angle1", "Angle2".
    static const QStringList& csvHeader();

    // ---- inputs
    double momentCapacity1Sag() const { return momentCapacity1Sag_; }
    double momentCapacity2Sag() const { return momentCapacity2Sag_; }
    double momentCapacity1Hog() const { return momentCapacity1Hog_; }
    double momentCapacity2Hog() const { return momentCapacity2Hog_; }
    double angle1() const { return angle1_; }
    double angle2() const { return angle2_; }
    void setMomentCapacity1Sag(const double& value) { momentCapacity1Sag_ = value; }
    void setMomentCapacity2Sag(const double& value) { momentCapacity2Sag_ = value; }
    void setMomentCapacity1Hog(const double& value) { momentCapacity1Hog_ = value; }
    void setMomentCapacity2Hog(const double& value) { momentCapacity2Hog_ = value; }
    void setAngle1(const double& value) { angle1_ = value; }
    void setAngle2(const double& value) { angle2_ = value; }

    // ---- principal capacities, valid after principalCapacities()
    double sagPrincipal1() const { return sagPrincipal1_; }
    double hogPrincipal1() const { return hogPrincipal1_; }
    double sagPrincipal2() const { return sagPrincipal2_; }
    double hogPrincipal2() const { return hogPrincipal2_; }
    double sagPrincipalCos() const { return sagPrincipalCos_; }
    double sagPrincipalSin() const { return sagPrincipalSin_; }
    double hogPrincipalCos() const { return hogPrincipalCos_; }
    double hogPrincipalSin() const { return hogPrincipalSin_; }

    // ---- criterion
    // Whether the property editor offers the six inputs.
    virtual bool capacitiesEditable() const { return true; }
    // How far apart the solve resolves strengths: terms further below the
    // programme's largest are lost in its tolerances.
    static constexpr double resolvedContrast = 1e6;
    // The least capacity a definition whose largest is ownLargest solves
    // with, on a slab whose definitions' largest is slabLargest: one
    // resolvedContrast-th of the slab's largest, but never more than the
    // definition's least share of its own. Smaller ones (0 too) govern
    // nothing and solve as it.
    double capacityFloor(double ownLargest, double slabLargest) const;
    // The largest moment capacity of the definitions on the slab's solids,
    // set before each solve (0: none known, the definition's own counts).
    static void setSlabLargestCapacity(double value) { slabLargestCapacity_ = value; }
    // The share of the floor a solve takes: 1, lowered for a solve again
    // where the capacities it raised carry a share of the answer.
    static double floorScale() { return floorScale_; }
    static void setFloorScale(double scale) { floorScale_ = scale; }
    // "momentCapacity2Sag = 0 and momentCapacity2Hog = 0 of Slab": the
    // inputs the floor raises, else the definition.
    QString flooredCapacitiesText() const;
    // The sagging and hogging capacities per unit length of a vover line
    // between the nodes: the principal ones raised to the capacity floor,
    // scaled by a Partially Fixed common zone's strength ratio, turned to
    // the line. Only reads.
    virtual void voverLineCapacities(lo::Node* first, lo::Node* second, double& sagging, double& hogging) const;
    // The principal capacities turned to the direction of the line; 0 for
    // two nodes at one place. Only reads.
    virtual void capacityNormalToLine(lo::Node* first, lo::Node* second, double sagAlong, double hogAlong,
                                      double sagNormal, double hogNormal, double& sagging,
                                      double& hogging) const;

    // ---- product material
    void buildLP(lo::Connection* connection) override;
    // 0 within both capacities; above 1 violated. Only reads.
    double check(lo::PotentialConnection* potential) override;
    using Material::check;
    int variableMask(const eng::Zone* zone, bool flag) const override;
    void principalCapacities() override;
    // The six inputs too, from a material of this class or one derived.
    void copyFrom(const ult::Material& other) override;
    QStringList csvFields(QStringList& lines, bool newType) const override;
    int readCsvFields(const QStringList& fields, const QStringList& header) override;

protected:
    // The derived fields, set by principalCapacities (and by masonry's).
    void setPrincipal(double sag1, double hog1, double sag2, double hog2, double sagCos, double sagSin,
                      double hogCos, double hogSin);

    // The most the floor raises a capacity to, as a share of the
    // definition's largest; below it, a millionth of the slab's largest. A
    // slab without hogging capacity (m' = 0) leaves the moments of its
    // programme's dual a band of the floor's width: at 1e-8 the barrier found
    // no interior to it (the sample with m' = 0 whose corners lift gave no
    // answer at 664 nodes within 900 s). Masonry keeps 1e-8, the floor of its
    // strengths.
    double leastCapacityShare_ = 1e-4;

private:
    static double slabLargestCapacity_;
    // The floor of this definition's principal capacities on the slab.
    double ownFloor() const;
    // As voverLineCapacities, with the principal capacities raised to the
    // floor given (0: as written).
    void lineCapacities(lo::Node* first, lo::Node* second, double floor, double& sagging, double& hogging) const;

    static double floorScale_;
    double momentCapacity1Sag_ = 1.0;
    double momentCapacity2Sag_ = 1.0;
    double momentCapacity1Hog_ = 1.0;
    double momentCapacity2Hog_ = 1.0;
    double angle1_ = 0.0;
    double angle2_ = 90.0;
    double sagPrincipal1_ = 0.0;
    double hogPrincipal1_ = 0.0;
    double sagPrincipal2_ = 0.0;
    double hogPrincipal2_ = 0.0;
    double sagPrincipalCos_ = 0.0;
    double sagPrincipalSin_ = 0.0;
    double hogPrincipalCos_ = 0.0;
    double hogPrincipalSin_ = 0.0;
    MaterialTerms terms_;
};

} // namespace zelk

#pragma once

#include "lo/Zone.h"

namespace dlo {

// The zone of the DLO layer: a layout zone whose solids carry extra
// calculation points at the nodes that need them, with the variable table
// of the discontinuities' second set (joining the two extra points of a
// connection's ends) and the mark of the project's connectivity passes.
class Zone : public lo::Zone
{
    CLF_OBJECT_CLASS(Zone)

public:
    explicit Zone(eng::PhysicalDefinition* definition = nullptr);
    explicit Zone(clf::PrototypeTag tag);
    ~Zone() override;

    static void declareAttributes();

    // The shared work-equation value: the work row's right-hand side.
    static double loadScale;

    lo::ConnectionVariableTable& discontinuityVariableTable() { return discontinuityVariableTable_; }
    const lo::ConnectionVariableTable& discontinuityVariableTable() const { return discontinuityVariableTable_; }

    // ---- hooks the product overrides
    virtual double selfWeightFactor() const { return 0.0; }
    // Called by the project on every solid zone before it solves.
    virtual void beforeSolve() {}

    // ---- connectivity passes
    virtual void setGroupMark(bool mark) { groupMark_ = mark; }
    virtual bool groupMark() const { return groupMark_; }

    // False when the zone carries a load on a support other than the two
    // free ones; classification removes such loads.
    bool hasNoLoadOnSupport() const;

    // ---- extra calculation points
    // For a solid: an extra point at (x, y, 0) for every node that needs
    // one. Answers whether the zone is a solid.
    virtual bool createNodeCalculationPoints();
    void createCalculationPoints() override { createNodeCalculationPoints(); }
    // The zone both nodes' extra points share a discontinuity in, or none.
    lo::Zone* commonZone(lo::Node* start, lo::Node* end) override;

    void classifyKind() override;

    // ---- object
    clf::XmlIOList* containers() override { return &level_.containers(); }
    clf::XmlIOList* xmlChildren() override { return &level_.xmlChildren(); }
    QDomElement writeXml(QDomDocument& document, QDomElement element, bool useGivenElement) override;
    bool readXml(const QDomElement& element, bool reportUnrecognised) override;
    bool readAttributes() override;
    void applyPropertyOverrides() override;

private:
    clf::ClassLevel level_{QStringLiteral("dlo::Zone")};
    lo::ConnectionVariableTable discontinuityVariableTable_;
    bool groupMark_ = false;
};

} // namespace dlo

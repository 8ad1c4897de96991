#pragma once

#include "ult/Material.h"

#include "eng/Zone.h"

#include <functional>
#include <vector>

namespace eng {
class AttachedLoad;
}

namespace ult {

class LoadCase;

// The zone of the limit-analysis layer: its materials, its attached loads
// summed per load case into the part that counts in the adequacy factor and
// the fixed part (built by classification, released by reset), the sign of
// the solid above it, the vover check of its points and the deformed
// display of its calculation points.
class Zone : public eng::Zone
{
    CLF_OBJECT_CLASS_WITH_LEVEL(Zone)

public:
    using ShapeOperation = std::function<void(clf::Shape*)>;

    explicit Zone(eng::PhysicalDefinition* definition = nullptr);
    explicit Zone(clf::PrototypeTag tag);
    Zone(const Zone&) = delete;
    // Releases its sums, takes the loads acting on it out of every load case
    // of the current project; the materials are not the zone's.
    ~Zone() override;

    static void declareAttributes() {}

    // The walks apply the operation to shapes that are elements of exactly
    // the type; no shape class is one yet.
    virtual void forEachShapeOfTypeRecursive(const ShapeOperation& operation, const clf::Type& type);
    virtual void forEachShapeOfType(const ShapeOperation& operation, const clf::Type& type);
    // The part's walks with a shape member stay callable beside these.
    using eng::Zone::forEachShapeOfTypeRecursive;
    using eng::Zone::forEachShapeOfType;
    // Moves the calculation points of this zone and its sub-zones by half
    // their force values times the deformation and the settings' scale.
    virtual void deformShapes(const double* deformation);
    // Violation to 0, then raised to the largest vover ratio above 1.00001
    // among its own points; true when any point here or below is above.
    virtual bool checkVoverPoints();
    // The same walk, without the reset, with the points above asking their
    // materials for constraint lists.
    virtual void markVoverPoints();
    virtual double loadScaleFactor(eng::AttachedLoad* load, LoadCase* loadCase);
    virtual double loadCaseFactor(LoadCase* loadCase);
    virtual bool reservedFlagA() const { return false; }
    virtual bool reservedFlagB() const { return true; }
    virtual bool reservedFlagC() const { return false; }
    virtual geometry::Vector defaultVector() const { return geometry::Vector(0.0, 0.0, 0.0); }
    virtual void loadCaseHook() {}
    // Refreshes every pressure load of the current project acting on it.
    virtual void updatePressureLoads();

    // Per load case (index of the project's container at classification):
    // the fixed and the adequacy sums, the factors; null until classified.
    const std::vector<eng::AttachedLoad*>* fixedLoadSums() const { return classified_ ? &fixedLoadSums_ : nullptr; }
    const std::vector<eng::AttachedLoad*>* adequacyLoadSums() const
    {
        return classified_ ? &adequacyLoadSums_ : nullptr;
    }
    const std::vector<double>* loadCaseFactors() const { return classified_ ? &loadCaseFactors_ : nullptr; }
    double loadCaseFactorAt(int index) const { return loadCaseFactors_.at(static_cast<size_t>(index)); }
    double solidAboveSign() const { return solidAboveSign_; }
    // One shape's check against the threshold (ratios of 3 or more count
    // 2 less); marking asks an offending point for its lists.
    bool checkShapeVover(clf::Shape* shape, double threshold, bool mark);

    Container<Material>* materials() const { return materials_; }

    // ---- engine zone
    // Classifies, then builds the sums for the current limit-analysis
    // project's load cases (those of an earlier classification released).
    void classifyKind() override;
    void reset() override;
    // True while the project is locked in a strength-factor solve with
    // automatic adequacy on load; the stored flag while a file is written.
    bool adequacy() const override;
    void copyFrom(eng::Zone* source) override;

    // ---- object
    // A material leaves "Materials" (its first entry), undeleted.
    void removeObject(clf::Object* object) override;
    unsigned int containedObjectNumber() const override;
    void registerTags() override;
    clf::XmlIOList* memberList() override { return eng::Zone::containers(); }
    void prepareReadAll() override;

private:
    void releaseSums();

    Container<Material>* materials_ = nullptr;
    bool classified_ = false;
    std::vector<eng::AttachedLoad*> fixedLoadSums_;
    std::vector<eng::AttachedLoad*> adequacyLoadSums_;
    std::vector<double> loadCaseFactors_;
    double solidAboveSign_ = -1.0;
};

} // namespace ult

#pragma once

#include "zelk/MaterialSquareVoverCriterion.h"

#include <memory>

namespace clf {
class GridValues;
class SpatialFunction;
class SpatialValues;
}

namespace zelk {

// A masonry panel: the square vover criterion fed with two flexural
// tensile strengths instead of moment capacities. A vover line along x
// takes the first strength plus the vertical stress that the slab's weight
// above the line puts on it, one along y the second, lines between them a
// mix by cos² and sin²; times the section modulus t²/6, the same in sagging
// and hogging. Unticking "Stress increase with depth" drops that stress; an
// override grid that is switched on replaces it by the grid's mean along the
// line. A tensile total counts as no strength.
class MaterialMasonry : public MaterialSquareVoverCriterion
{
    CLF_OBJECT_CLASS_WITH_LEVEL(MaterialMasonry)

public:
    // The strengths in kN/m²: along x, along y.
    explicit MaterialMasonry(double flexuralTensileStrength1 = 1.0, double flexuralTensileStrength2 = 1.0);
    explicit MaterialMasonry(clf::PrototypeTag tag);
    // The grid stays in the project.
    ~MaterialMasonry() override;

    static void declareAttributes();
    static QString tr(const char* text);
    // "flexural_1", "flexural_2", "Stress depth increase".
    static const QStringList& csvHeader();

    double flexuralTensileStrength1() const { return flexuralTensileStrength1_; }
    double flexuralTensileStrength2() const { return flexuralTensileStrength2_; }
    bool stressIncreaseWithDepth() const { return stressIncreaseWithDepth_; }
    clf::SpatialValues* overridenStresses() const { return overridenStresses_; }
    void setFlexuralTensileStrength1(const double& value) { flexuralTensileStrength1_ = value; }
    void setFlexuralTensileStrength2(const double& value) { flexuralTensileStrength2_ = value; }
    void setStressIncreaseWithDepth(const bool& value) { stressIncreaseWithDepth_ = value; }
    // Not owned: the grid belongs to the project's "spatialValues".
    void setOverridenStresses(clf::SpatialValues* values) { overridenStresses_ = values; }

    // The "Change..." action of "Override stresses": edits the referenced
    // grid, or a new 2 x 2 grid of 1.0, in the stress-grid dialog
    // (MaterialHooks); the reference follows what the dialog keeps. Without
    // a dialog nothing changes.
    void changeOverridenStresses();
    // "True (user-defined stresses)" with a grid, else "False".
    QString overridenStressesText() const;
    // The override grid when it is a grid of values switched on; else null.
    clf::GridValues* activeStressGrid() const;

    // ---- square vover criterion
    bool capacitiesEditable() const override { return false; }
    // (f1' + σ) t²/6 along x (0 when negative), f2' t²/6 along y; σ the
    // grid's mean along the line, else the weight above the line over its
    // section, or 0 with the flag unticked. Only reads: the grid's function
    // is made by principalCapacities.
    void capacityNormalToLine(lo::Node* first, lo::Node* second, double sagAlong, double hogAlong,
                              double sagNormal, double hogNormal, double& sagging, double& hogging) const override;

    // ---- product material
    // The strengths along x and y, for sagging and hogging alike; the
    // function of an override grid in use.
    void principalCapacities() override;
    // The grid too, as a copy of the source's own in the project.
    void copyFrom(const ult::Material& other) override;
    QStringList csvFields(QStringList& lines, bool newType) const override;
    int readCsvFields(const QStringList& fields, const QStringList& header) override;

private:
    double flexuralTensileStrength1_ = 1.0;
    double flexuralTensileStrength2_ = 1.0;
    bool stressIncreaseWithDepth_ = true;
    clf::SpatialValues* overridenStresses_ = nullptr;
    struct ReleaseFunction {
        void operator()(clf::SpatialFunction* function) const;
    };
    std::unique_ptr<clf::SpatialFunction, ReleaseFunction> stressFunction_;
};

} // namespace zelk

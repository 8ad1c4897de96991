#pragma once

#include "lo/Project.h"

#include "geometry/MidLine.h"
#include "geometry/Point.h"
#include "geometry/TermFrame.h"

#include <memory>
#include <optional>
#include <unordered_map>

namespace dlo {

class Zone;

// The project of the DLO layer: the layout-optimisation project with the
// solve type offered to the program as the internal "Change solve type".
// It writes nothing of its own; the options a user edits come from below.
class Project : public lo::Project {
    CLF_OBJECT_CLASS(Project)

public:
    explicit Project(int problemType);
    explicit Project(clf::PrototypeTag tag);
    ~Project() override;

    static void declareAttributes();

    // ---- checks, connectivity and load rescaling (ProjectChecks.cpp)
    // The limit-analysis checks, then warnings of the layer: solids meeting
    // at a single vertex, loads off free boundaries, too few nodes in solids.
    void checkModel(clf::DiagnosticList& list) override;
    // The programme, then the perimeter seed and the connectivity walk over
    // the solids; a solid left unreached gets a warning box.
    void buildProblem() override;
    // Links the first boundary of every perimeter chain and marks one solid
    // beside the outer perimeter as the walk's seed.
    virtual void buildVoidPerimeters();
    // Marks the solid and links the boundary when a shared boundary joins
    // it to a marked solid.
    virtual bool isConnectedSolid(Zone* solid);
    // Brings the work row to a mean coefficient of 1 and a right-hand side
    // from a fixed sequence picked by the count, with every scenario's
    // objective scaled back. Without a usable row nothing changes.
    bool refine(int count) override;
    void beforeSolve() override;

    // ---- loading functions of the solids
    // Also fixes the load origin for the solve.
    void addSelfWeightLoadingFunctions();
    void clearLoadingFunctions();
    // The load origin and the zones' loading functions, made in the slab's
    // frame, follow the slab back to the drawing.
    void moveSolvePositions(double dx, double dy) noexcept override;
    // The base point of the area loads' strips: the lower left corner of the
    // vertices' box as of the last addSelfWeightLoadingFunctions (the origin without
    // vertices), so that the programme of a slab is the same wherever it
    // lies; after a solve, where the user drew it.
    const geometry::Point& loadOrigin() const { return loadOrigin_; }
    // The base line's unit direction: along a strip drawn at an angle, x
    // otherwise.
    double loadFrameX() const { return loadFrameX_; }
    double loadFrameY() const { return loadFrameY_; }
    // Under a strip bent into legs, the area loads' strips reach down to this
    // line, in the frame from the load origin along the legs; null otherwise.
    const std::shared_ptr<const geometry::MidLine>& loadMidLine() const { return loadMidLine_; }
    // The axes of the nodes' rows in the programme: along the legs of a
    // strip bent into legs (the load frame), the drawing's otherwise.
    const geometry::TermFrame& termFrame() const { return termFrame_; }
    // The length, a power of two, in which the programme measures a line's
    // shear displacement, as of the last addSelfWeightLoadingFunctions: 1 for
    // a slab under 64 across, else a 32nd to a 64th of its size, so
    // that a slab drawn larger hands the optimiser the rows it would drawn
    // smaller (1 without vertices).
    double displacementUnit() const { return displacementUnit_; }
    // The axes of one node's rows. A strip bent into legs writes a node on a
    // straight edge along that edge, a corner's along its two edges and a
    // node of a leg's grid along the grid's rows, so that those lines run
    // exactly along an axis of their rows however the corners were rounded
    // (the rows of a supported node's extra point then repeat the node's own
    // to the bit, as along the frame); any other node, and every node of
    // another slab, takes termFrame().
    // Read only after the programme is built (each point's axes are chosen
    // then, once, for the checks and contours that follow).
    geometry::TermFrame rowFrame(const lo::Node* node) const;
    // Every node's rows in the drawing's axes, whatever the slab (false by
    // default). They are the same constraints in any axes, so a slab's
    // answer must not change: the tests solve both ways and compare.
    static void setRowsInDrawingAxes(bool value);

    // ---- result display of a solved project (ProjectDisplay.cpp)
    // A contour grid of the solid zones' calculation points: type 1 to 3
    // their first to third term values, any other type 0.
    void processNodes(int type) override;
    // Shows the zones and, unless the scenario's solids exist already or the
    // model is above the size threshold, the scenario undeformed.
    void currentLoadCaseChanged() override;
    // The slider's percentage as a fraction of the full deformation.
    void update_display(double deformation) override;
    void unlock() override;
    // Keeps the scale for the parts, whose viewDeformation takes none.
    void showDeformation(double scale) override;
    // The scale of the deformation last shown, which the zones read.
    double viewedDeformation() const { return viewedDeformation_; }

    // ---- body forces on a rigid solid, as fractions of its self weight
    virtual double horizontalSelfWeightFactor() const { return 0.0; }
    virtual bool scaleHorizontalByAdequacy() const { return false; }
    virtual double verticalSelfWeightFactor() const { return 0.0; }
    virtual bool scaleVerticalByAdequacy() const { return false; }
    virtual bool isEditLocked() const { return isLocked(); }

    QDomElement writeXml(QDomDocument& document, QDomElement element, bool useGivenElement) override;
    bool readXml(const QDomElement& element, bool reportUnrecognised) override;
    bool readAttributes() override;
    void applyPropertyOverrides() override;

private:
    clf::ClassLevel level_{QStringLiteral("dlo::Project")};
    double viewedDeformation_ = 0.0;
    geometry::Point loadOrigin_;
    double loadFrameX_ = 1.0;
    double loadFrameY_ = 0.0;
    std::shared_ptr<const geometry::MidLine> loadMidLine_;
    geometry::TermFrame termFrame_;
    double displacementUnit_ = 1.0;
    // The points whose rows have axes of their own (rowFrame()).
    std::unordered_map<const ult::CalculationPoint*, geometry::TermFrame> rowFrames_;
    void frameRows();
    // A node's own axes; none where it takes termFrame().
    std::optional<geometry::TermFrame> ownFrame(const lo::Node& node) const;
};

} // namespace dlo

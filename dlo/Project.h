#pragma once

#include "lo/Project.h"

namespace dlo {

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

    // ---- result display of a solved project (ProjectDisplay.cpp)
    // A contour grid of the solid zones' calculation points: type 1 to 3
    // their first to third term values, any other type 0.
    virtual void processNodes(int type);
    // Shows the zones and, unless the scenario's solids exist already or the
    // model is above the size threshold, the scenario undeformed.
    void currentLoadCaseChanged() override;
    // The slider's percentage as a fraction of the full deformation.
    void update_display(double deformation) override;
    void unlock() override;
    // The current scenario deformed by the scale: post-processed first when
    // it has not been; its solids moved, or the zones shown when it has none.
    virtual void viewDeformation(double scale);
    // Shows (refreshing their colours) or hides every zone's region polygon.
    void showZoneRegions(bool show);

    // ---- body forces of the solid report; none here, the product sets them
    virtual double horizontalSelfWeightFactor() const { return 0.0; }
    virtual bool scaleHorizontalByAdequacy() const { return false; }
    virtual double verticalSelfWeightFactor() const { return 0.0; }
    virtual bool scaleVerticalByAdequacy() const { return false; }

    QDomElement writeXml(QDomDocument& document, QDomElement element, bool useGivenElement) override;
    bool readXml(const QDomElement& element, bool reportUnrecognised) override;
    bool readAttributes() override;
    void applyPropertyOverrides() override;

private:
    clf::ClassLevel level_{QStringLiteral("dlo::Project")};
};

} // namespace dlo

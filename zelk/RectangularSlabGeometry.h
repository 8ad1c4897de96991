#pragma once

#include "geometry/Point.h"

#include <QString>

#include <vector>

namespace zelk {

// The slab of the new-project wizard: a rectangle, optionally skewed, with an
// optional rectangular hole, and the support type code of each side. Lengths
// in metres, angles in degrees; a skew shifts the top side along x by
// width × tan(skew). build() turns it into the current project's zones; a
// slab with a hole becomes two zones split by two cut lines at the hole's
// first corner's height.
class RectangularSlabGeometry {
public:
    RectangularSlabGeometry();

    // 5 × 4 slab without skew, a 3 × 1.5 hole at (1, 0.5), every side Fixed
    // (code 4); whether there is a hole stays as it was.
    void setDefaults();

    double length() const { return length_; }
    void setLength(double value) { length_ = value; }
    double width() const { return width_; }
    void setWidth(double value) { width_ = value; }
    double skewAngle() const { return skewAngle_; }
    void setSkewAngle(double value) { skewAngle_ = value; }
    bool hasHole() const { return hasHole_; }
    // Any number but 0 means a hole.
    void setHasHole(int value) { hasHole_ = value != 0; }
    double holeLength() const { return holeLength_; }
    void setHoleLength(double value) { holeLength_ = value; }
    double holeWidth() const { return holeWidth_; }
    void setHoleWidth(double value) { holeWidth_ = value; }
    double holeX() const { return holeX_; }
    void setHoleX(double value) { holeX_ = value; }
    double holeY() const { return holeY_; }
    void setHoleY(double value) { holeY_ = value; }
    double holeSkewAngle() const { return holeSkewAngle_; }
    void setHoleSkewAngle(double value) { holeSkewAngle_ = value; }
    int leftSupport() const { return leftSupport_; }
    void setLeftSupport(int code) { leftSupport_ = code; }
    int topSupport() const { return topSupport_; }
    void setTopSupport(int code) { topSupport_ = code; }
    int rightSupport() const { return rightSupport_; }
    void setRightSupport(int code) { rightSupport_ = code; }
    int bottomSupport() const { return bottomSupport_; }
    void setBottomSupport(int code) { bottomSupport_ = code; }

    // Appends (0, 0), (length, 0), (length + width·t, width), (width·t, width).
    void outerCorners(std::vector<geometry::Point>& corners) const;
    // Appends the hole's corners from (holeX, holeY), anticlockwise.
    void holeCorners(std::vector<geometry::Point>& corners) const;

    // The least size of a hole and the least distance of its corners from
    // the slab's sides, in metres.
    static constexpr double minimumClearance = 0.001;

    // Why build() would refuse the record; empty when it may run.
    QString geometryProblem() const;
    // Replaces the current project's zones by the slab's. A record that
    // describes no slab leaves the project as it was, with a line saying why,
    // and answers false.
    bool build() const;

private:
    double length_ = 1.0;
    double width_ = 1.0;
    double skewAngle_ = 0.0;
    bool hasHole_ = false;
    double holeLength_ = 0.0;
    double holeWidth_ = 0.0;
    double holeX_ = 0.0;
    double holeY_ = 0.0;
    double holeSkewAngle_ = 0.0;
    int leftSupport_ = 0;
    int topSupport_ = 0;
    int rightSupport_ = 0;
    int bottomSupport_ = 0;
};

// Takes every zone out of the current project and deletes it, with the
// scenario loads on them, and forgets the zones the last build made.
void clearProjectZones();

// Leaves the current project one new, empty load case.
void resetLoadCases();

// Gives the slab zones of the last build the structural definition whose
// material has the name; the cut lines of a slab with a hole hold it once
// beside what else they hold. False, changing nothing, when no definition
// has the name.
bool assignWizardDefinition(const QString& name);

} // namespace zelk

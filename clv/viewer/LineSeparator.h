#pragma once

#include <Inventor/nodes/SoSeparator.h>

class SoCoordinate3;

namespace clv {

// A rubber-band line of the drawing viewer, drawn just above the plane: a
// segment from its start to the cursor, or an endless construction-line
// preview (kind 0 vertical, 1 horizontal, 2 through the start).
class LineSeparator : public SoSeparator {
public:
    static constexpr double lift = 0.01;

    LineSeparator(double x, double y, double z, bool infinite, int kind);

    void moveEnd(double x, double y, double z);
    SoCoordinate3* coordinates() const { return coordinates_; }
    bool isInfinite() const { return infinite_; }
    int kind() const { return kind_; }

protected:
    ~LineSeparator() override;

private:
    SoCoordinate3* coordinates_;
    double x_, y_, z_;
    bool infinite_;
    int kind_;
};

} // namespace clv

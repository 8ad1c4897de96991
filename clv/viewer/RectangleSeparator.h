#pragma once

#include <Inventor/nodes/SoSeparator.h>

class SoCoordinate3;

namespace clv {

// The rubber-band rectangle from its first corner to the cursor, with the
// diagonal from the first corner.
class RectangleSeparator : public SoSeparator {
public:
    RectangleSeparator(double x, double y, double z);

    void moveEnd(double x, double y, double z);
    SoCoordinate3* coordinates() const { return coordinates_; }

protected:
    ~RectangleSeparator() override;

private:
    SoCoordinate3* coordinates_;
    double x_, y_, z_;
};

} // namespace clv

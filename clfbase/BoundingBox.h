#pragma once

#include <QMetaType>

namespace geometry { class Point; }

namespace clf {

class Sphere;
class Cylinder;

// An axis-aligned box. The empty box has every minimum at +1e30 and every
// maximum at -1e30, so extending it by anything gives exactly that extent.
class BoundingBox
{
public:
    BoundingBox();
    BoundingBox(const double& minX, const double& minY, const double& minZ,
                const double& maxX, const double& maxY, const double& maxZ);

    double minX() const { return minX_; }
    double minY() const { return minY_; }
    double minZ() const { return minZ_; }
    double maxX() const { return maxX_; }
    double maxY() const { return maxY_; }
    double maxZ() const { return maxZ_; }
    void setMinX(const double& value) { minX_ = value; }
    void setMinY(const double& value) { minY_ = value; }
    void setMinZ(const double& value) { minZ_ = value; }
    void setMaxX(const double& value) { maxX_ = value; }
    void setMaxY(const double& value) { maxY_ = value; }
    void setMaxZ(const double& value) { maxZ_ = value; }

    // Carried with the box for its users; the box itself never reads it.
    bool flag() const { return flag_; }
    void setFlag(bool value) { flag_ = value; }

    void extend(const BoundingBox& other);
    // The box lives in clfbase, below geometry and the shapes; each of the
    // forms below is compiled with the type it reads: the point's in
    // geometry/Point.cpp, the sphere's and cylinder's in shape/.
    void extend(const geometry::Point& point);
    // Centre plus and minus the radius on all three axes; nothing without a centre.
    void extend(const Sphere& sphere);
    void extend(const Cylinder& cylinder);

    double sizeX() const { return maxX_ - minX_; }
    double sizeY() const { return maxY_ - minY_; }
    double sizeZ() const { return maxZ_ - minZ_; }

    bool isEmpty() const;
    bool isValid() const;

private:
    void extendByBall(double x, double y, double z, double radius);

    bool flag_ = false;
    double minX_;
    double minY_;
    double minZ_;
    double maxX_;
    double maxY_;
    double maxZ_;
};

} // namespace clf

Q_DECLARE_METATYPE(clf::BoundingBox)

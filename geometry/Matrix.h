#pragma once

namespace geometry {

class Vector;

// 3×3 matrix of doubles, row by row; used for rotations.
class Matrix
{
public:
    Matrix(double m00, double m01, double m02,
           double m10, double m11, double m12,
           double m20, double m21, double m22);
    virtual ~Matrix();

    double at(int row, int column) const { return m_[row][column]; }

    Matrix operator*(const Matrix& other) const;
    Vector operator*(const Vector& v) const;
    Matrix transpose() const;

    static Matrix identity();
    // Rotation about the unit axis u, given the cosine and sine of the angle.
    static Matrix axisAngle(const Vector& u, double c, double s);

private:
    double m_[3][3];
};

} // namespace geometry

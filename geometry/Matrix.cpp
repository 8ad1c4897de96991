/*
 * Multiplies and transposes 3×3 matrices and builds rotations from an axis with the cosine and
 * sine of the angle. Vectors are columns multiplied from the left, so in a product A * B the
 * effect of B comes first.
 */
#include "geometry/Matrix.h"

#include "geometry/Vector.h"

namespace geometry {

Matrix::Matrix(double m00, double m01, double m02,
               double m10, double m11, double m12,
               double m20, double m21, double m22)
    : m_{{m00, m01, m02}, {m10, m11, m12}, {m20, m21, m22}}
{
}

Matrix::~Matrix() = default;

Matrix Matrix::operator*(const Matrix& other) const
{
    double r[3][3];
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            r[i][j] = m_[i][0] * other.m_[0][j] + m_[i][1] * other.m_[1][j] + m_[i][2] * other.m_[2][j];
    return Matrix(r[0][0], r[0][1], r[0][2], r[1][0], r[1][1], r[1][2], r[2][0], r[2][1], r[2][2]);
}

Vector Matrix::operator*(const Vector& v) const
{
    return Vector(m_[0][0] * v.x() + m_[0][1] * v.y() + m_[0][2] * v.z(),
                  m_[1][0] * v.x() + m_[1][1] * v.y() + m_[1][2] * v.z(),
                  m_[2][0] * v.x() + m_[2][1] * v.y() + m_[2][2] * v.z());
}

Matrix Matrix::transpose() const
{
    // For a rotation the transpose is also the inverse, that is, the turn by the opposite angle.
    return Matrix(m_[0][0], m_[1][0], m_[2][0], m_[0][1], m_[1][1], m_[2][1], m_[0][2], m_[1][2], m_[2][2]);
}

Matrix Matrix::identity()
{
    return Matrix(1, 0, 0, 0, 1, 0, 0, 0, 1);
}

Matrix Matrix::axisAngle(const Vector& u, double c, double s)
{
    // Rodrigues' formula, which holds only for an axis of unit length. With u = (0, 0, 1), c = 0
    // and s = 1 the first column becomes (0, 1, 0), so x turns into y.
    const double t = 1.0 - c;
    return Matrix(c + u.x() * u.x() * t, u.x() * u.y() * t - u.z() * s, u.x() * u.z() * t + u.y() * s,
                  u.x() * u.y() * t + u.z() * s, c + u.y() * u.y() * t, u.y() * u.z() * t - u.x() * s,
                  u.x() * u.z() * t - u.y() * s, u.y() * u.z() * t + u.x() * s, c + u.z() * u.z() * t);
}

} // namespace geometry

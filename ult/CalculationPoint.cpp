/*
 * Builds one equality row per mask bit in the shared matrix, adds loads to the rows' right-hand
 * sides and reads the solved motions back as their dual values. The list holds plain pointers to
 * rows the matrix owns, so readers reach it through liveRows, which empties it once the stored
 * generation no longer matches. Rows must exist before loads are added, and their values mean
 * something only after a solve. Without a row, the six component getters fall back on the last
 * stored value.
 */
#include "ult/CalculationPoint.h"

#include "ult/Matrix.h"

#include "mpl/Constraint.h"

#include "att/XmlAttrib.h"
#include "obj/BaseLoad.h"

#include <QTextStream>

CLF_DEFINE_OBJECT_CLASS_WITH_LEVEL(ult::CalculationPoint, eng::CalculationPoint)

namespace ult {

namespace {

constexpr double unlimited = 1e30;

// The component index of a single bit (1 FX … 32 MZ), -1 for anything else.
int componentIndex(unsigned int bit)
{
    // Bit 8 gives index 3, the MX slot of values_; a combination such as 3 equals no single shift
    // and falls through.
    for (int index = 0; index < 6; ++index)
        if (bit == (1u << index))
            return index;
    return -1;
}

} // namespace

CalculationPoint::CalculationPoint() = default;

CalculationPoint::CalculationPoint(double x, double y, double z, unsigned int mask)
    : eng::CalculationPoint(x, y, z)
    , xTerms_(static_cast<int>(mask))
{
    // A virtual call from a constructor runs this class's version, even when a derived class
    // overrides it.
    if (mask != 0)
        buildConstraints(static_cast<int>(mask));
}

CalculationPoint::CalculationPoint(clf::PrototypeTag tag)
    : eng::CalculationPoint(tag)
{
}

CalculationPoint::~CalculationPoint() = default;

void CalculationPoint::declareAttributes()
{
    clf::XmlAttributes& xml = classRecord().attributes.xml;
    using Value = clf::XmlAttribute<CalculationPoint, double>;
    xml.append(new Value(&CalculationPoint::valueFX, &CalculationPoint::setValueFX, QStringLiteral("dValFX")));
    xml.append(new Value(&CalculationPoint::valueFY, &CalculationPoint::setValueFY, QStringLiteral("dValFY")));
    xml.append(new Value(&CalculationPoint::valueFZ, &CalculationPoint::setValueFZ, QStringLiteral("dValFZ")));
    xml.append(new Value(&CalculationPoint::valueMX, &CalculationPoint::setValueMX, QStringLiteral("dValMX")));
    xml.append(new Value(&CalculationPoint::valueMY, &CalculationPoint::setValueMY, QStringLiteral("dValMY")));
    xml.append(new Value(&CalculationPoint::valueMZ, &CalculationPoint::setValueMZ, QStringLiteral("dValMZ")));
    // Setting this attribute goes through buildConstraints, not setXTerms, so reading a mask also
    // creates its rows.
    xml.append(new clf::XmlAttribute<CalculationPoint, int>(
        &CalculationPoint::xTerms, [](CalculationPoint& point, const int& mask) { point.buildConstraints(mask); },
        QStringLiteral("xTerms")));
}

std::vector<mpl::Constraint*>& CalculationPoint::liveRows() const
{
    // The generation is compared before any row is touched, because pointers into a deleted or
    // cleared matrix must not be followed.
    if (!constraints_.empty()) {
        const Matrix* matrix = Matrix::existing();
        if (!matrix || matrix->generation() != generation_)
            constraints_.clear();
    }
    return constraints_;
}

void CalculationPoint::rebuildConstraints() { buildConstraints(xTerms_); }

void CalculationPoint::buildConstraints(int mask)
{
    // The rows held before stay in their matrix; only the list forgets them.
    constraints_.clear();
    if (mask > 0) {
        Matrix* matrix = Matrix::instance();
        generation_ = matrix->generation();
        // Mask 5 visits 1, 2 and 4 and builds rows for 1 and 4. The wide type lets the bit double
        // past the highest int bit without overflow.
        for (long long bit = 1; bit <= mask; bit *= 2) {
            if ((mask & bit) == 0)
                continue;
            auto* row = new mpl::Constraint('E', 0.0, 0, 0, true);
            // The kind carries the component bit, by which the load and lookup methods find the
            // row again.
            row->setKind(static_cast<int>(bit));
            matrix->addConstraint(row);
            constraints_.push_back(row);
        }
    }
    xTerms_ = mask;
}

void CalculationPoint::setLoadCaseRhs(const clf::BaseLoad& load)
{
    std::vector<mpl::Constraint*>& rows = liveRows();
    if (rows.empty())
        return;
    Matrix* matrix = Matrix::instance();
    for (mpl::Constraint* row : rows) {
        // Loads accumulate: fz of 3 and then 4 raises the FZ row by 7. Moment rows keep their
        // right-hand side.
        switch (row->kind()) {
        case 1: matrix->setConstraintRhs(row, row->rhs() + load.fx()); break;
        case 2: matrix->setConstraintRhs(row, row->rhs() + load.fy()); break;
        case 4: matrix->setConstraintRhs(row, row->rhs() + load.fz()); break;
        default: break;
        }
    }
}

double CalculationPoint::componentValue(int index)
{
    // A live row overwrites the stored value, so the last motion read remains available after the
    // matrix is gone.
    if (const mpl::Constraint* row = constraint(1 << index))
        values_[index] = row->dualValue();
    return values_[index];
}

double CalculationPoint::value(unsigned int component)
{
    const int index = componentIndex(component);
    return index < 0 ? unlimited : componentValue(index);
}

mpl::Constraint* CalculationPoint::constraint(int component)
{
    for (mpl::Constraint* row : liveRows())
        if (row->kind() == component)
            return row;
    return nullptr;
}

const mpl::Constraint* CalculationPoint::constraint(int component) const
{
    for (const mpl::Constraint* row : liveRows())
        if (row->kind() == component)
            return row;
    return nullptr;
}

std::vector<mpl::Constraint*>& CalculationPoint::constraints() { return liveRows(); }

const std::vector<mpl::Constraint*>& CalculationPoint::constraints() const { return liveRows(); }

mpl::Constraint* CalculationPoint::addConstraint(mpl::Constraint* row)
{
    std::vector<mpl::Constraint*>& rows = liveRows();
    // A first row takes the current generation, or the next liveRows call would drop it; a list
    // that is not empty has just been checked against it.
    if (rows.empty())
        if (const Matrix* matrix = Matrix::existing())
            generation_ = matrix->generation();
    rows.push_back(row);
    return row;
}

void CalculationPoint::setXTerms(const int& mask) { xTerms_ = mask; }

// By kind rather than by position, so that a mask with a gap (4 without 2)
// still answers the row of the bit asked for.
mpl::Constraint* CalculationPoint::termRow(int component) const
{
    // The mask decides before the list does: after setXTerms clears a bit, its row may still be
    // listed but is no longer answered.
    if ((xTerms_ & component) == 0)
        return nullptr;
    return const_cast<mpl::Constraint*>(constraint(component));
}

double CalculationPoint::termValue(int component) const
{
    // Unlike componentValue, this neither reads nor updates the stored values.
    const mpl::Constraint* row = termRow(component);
    return row ? row->dualValue() : 0.0;
}

void CalculationPoint::print(QTextStream& stream) const
{
    clf::Point::print(stream);
    stream << className() << "\n";
}

void CalculationPoint::show()
{
    // A point already visible does not run the base class's show again.
    if (!isVisible())
        eng::CalculationPoint::show();
}

} // namespace ult

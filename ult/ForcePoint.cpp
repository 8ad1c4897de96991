/*
 * Gives a model point its own free columns in the limit-analysis matrix, chosen by a bit mask.
 * Setting the mask makes the columns and notes the matrix generation; reading the list compares
 * that generation first, so pointers into a matrix that is gone are dropped.
 */
#include "ult/ForcePoint.h"

#include "ult/Matrix.h"

#include "mpl/Variable.h"

#include "att/XmlAttrib.h"

CLF_DEFINE_OBJECT_CLASS_WITH_LEVEL(ult::ForcePoint, clf::Point)

namespace ult {

namespace {

constexpr int firstColumnBit = 4;
constexpr int lastColumnBit = 15;

} // namespace

ForcePoint::ForcePoint()
    : clf::Point(0.0, 0.0, 0.0)
    , variables_(new BaseContainer<mpl::Variable>(clf::String(QStringLiteral("variables"))))
{
}

ForcePoint::ForcePoint(clf::PrototypeTag tag)
    : clf::Point(tag)
{
}

// The columns stay with their matrix.
ForcePoint::~ForcePoint() { delete variables_; }

void ForcePoint::declareAttributes()
{
    clf::XmlAttributes& xml = classRecord().attributes.xml;
    xml.append(
        new clf::XmlAttribute<ForcePoint, int>(&ForcePoint::xTerms, &ForcePoint::setXTerms, QStringLiteral("xTerms")));
    xml.append(new clf::XmlAttributeDirect<ForcePoint, int>(&ForcePoint::id_, QStringLiteral("id")));
}

BaseContainer<mpl::Variable>* ForcePoint::variables()
{
    if (variables_ && variables_->count() > 0) {
        const Matrix* matrix = Matrix::existing();
        if (!matrix || matrix->generation() != generation_)
            variables_->clear();
    }
    return variables_;
}

void ForcePoint::rebuildVariables() { setXTerms(xTerms_); }

void ForcePoint::setXTerms(const int& mask)
{
    xTerms_ = mask;
    // Fetched through variables() so that stale columns leave before new ones join them.
    BaseContainer<mpl::Variable>* list = variables();
    for (int i = firstColumnBit; i <= lastColumnBit; ++i) {
        // A mask of 48 holds bits 4 and 5 and makes two columns, of kinds 16 and 32.
        const int bit = 1 << i;
        if ((mask & bit) == 0)
            continue;
        Matrix* matrix = Matrix::instance();
        mpl::Variable* column = matrix->addVariable(-mpl::infinity, mpl::infinity, 0, true);
        column->setKind(bit);
        generation_ = matrix->generation();
        // A point built from the prototype tag has no list; its columns are made but not
        // remembered.
        if (list)
            list->add(column);
    }
}

} // namespace ult

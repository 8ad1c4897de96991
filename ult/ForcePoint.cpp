#include "ult/ForcePoint.h"

#include "ult/Matrix.h"

#include "mpl/Variable.h"

#include "att/XmlAttrib.h"

// Qualified, so that the registration names ult::ForcePoint::buildId.
CLF_DEFINE_OBJECT_CLASS(ult::ForcePoint, clf::Point)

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
    BaseContainer<mpl::Variable>* list = variables();
    for (int i = firstColumnBit; i <= lastColumnBit; ++i) {
        const int bit = 1 << i;
        if ((mask & bit) == 0)
            continue;
        Matrix* matrix = Matrix::instance();
        mpl::Variable* column = matrix->addVariable(-mpl::infinity, mpl::infinity, 0, true);
        column->setKind(bit);
        generation_ = matrix->generation();
        if (list)
            list->add(column);
    }
}

QDomElement ForcePoint::writeXml(QDomDocument& document, QDomElement element, bool useGivenElement)
{
    Q_UNUSED(useGivenElement)
    if (!isClassEnabled())
        return QDomElement();
    const QDomElement base = clf::Point::writeXml(document, element, false);
    return level_.write(*this, document, base, classAttributes().xml, classRecord().enabled);
}

bool ForcePoint::readXml(const QDomElement& start, bool reportUnrecognised)
{
    const QDomElement element = level_.read(start, classAttributes().xml, buildId());
    if (element.isNull())
        return false;
    const bool result = clf::Point::readXml(element.firstChildElement(), reportUnrecognised);
    level_.readChildren(element);
    return result;
}

bool ForcePoint::readAttributes()
{
    level_.apply(*this, classAttributes().xml);
    const bool result = clf::Point::readAttributes();
    level_.readAttributesOfChildren();
    return result;
}

void ForcePoint::applyPropertyOverrides()
{
    level_.applyOverrides(*this, classAttributes().xml);
    clf::Point::applyPropertyOverrides();
    level_.applyPropertyOverridesOfChildren();
}

} // namespace ult

#include "zelk/Node.h"

#include "ult/CalculationPoint.h"

// Qualified, so that the registration names zelk::Node::buildId.
CLF_DEFINE_OBJECT_CLASS(zelk::Node, dlo::Node)

namespace zelk {

Node::Node(eng::CalculationPoint* point)
    : dlo::Node(dynamic_cast<ult::CalculationPoint*>(point))
{
}

Node::Node(clf::PrototypeTag tag)
    : dlo::Node(tag)
{
}

Node::~Node() = default;

void Node::declareAttributes() {}

QDomElement Node::writeXml(QDomDocument& document, QDomElement element, bool useGivenElement)
{
    Q_UNUSED(useGivenElement)
    const QDomElement base = dlo::Node::writeXml(document, element, false);
    return level_.write(*this, document, base, classAttributes().xml, classRecord().enabled);
}

bool Node::readXml(const QDomElement& start, bool reportUnrecognised)
{
    const QDomElement element = level_.read(start, classAttributes().xml, buildId());
    if (element.isNull())
        return false;
    const bool result = dlo::Node::readXml(element.firstChildElement(), reportUnrecognised);
    level_.readChildren(element);
    return result;
}

bool Node::readAttributes()
{
    level_.apply(*this, classAttributes().xml);
    const bool result = dlo::Node::readAttributes();
    level_.readAttributesOfChildren();
    return result;
}

void Node::applyPropertyOverrides()
{
    level_.applyOverrides(*this, classAttributes().xml);
    dlo::Node::applyPropertyOverrides();
    level_.applyPropertyOverridesOfChildren();
}

} // namespace zelk

#include "dlo/Node.h"

// Qualified, so that the registration names dlo::Node::buildId.
CLF_DEFINE_OBJECT_CLASS(dlo::Node, lo::Node)

namespace dlo {

Node::Node(ult::CalculationPoint* point)
    : lo::Node(point)
{
}

Node::Node(clf::PrototypeTag tag)
    : lo::Node(tag)
{
}

// The extra point belongs to the zone that made it.
Node::~Node() = default;

void Node::declareAttributes() {}

QDomElement Node::writeXml(QDomDocument& document, QDomElement element, bool useGivenElement)
{
    Q_UNUSED(useGivenElement)
    const QDomElement base = lo::Node::writeXml(document, element, false);
    return level_.write(*this, document, base, classAttributes().xml, classRecord().enabled);
}

bool Node::readXml(const QDomElement& start, bool reportUnrecognised)
{
    const QDomElement element = level_.read(start, classAttributes().xml, buildId());
    if (element.isNull())
        return false;
    const bool result = lo::Node::readXml(element.firstChildElement(), reportUnrecognised);
    level_.readChildren(element);
    return result;
}

bool Node::readAttributes()
{
    level_.apply(*this, classAttributes().xml);
    const bool result = lo::Node::readAttributes();
    level_.readAttributesOfChildren();
    return result;
}

void Node::applyPropertyOverrides()
{
    level_.applyOverrides(*this, classAttributes().xml);
    lo::Node::applyPropertyOverrides();
    level_.applyPropertyOverridesOfChildren();
}

} // namespace dlo

#include "eng/Connection.h"

namespace eng {

CLF_DEFINE_OBJECT_CLASS(Connection, clf::Object)

Connection::Connection() = default;

Connection::Connection(clf::PrototypeTag tag) : Object(tag) {}

Connection::~Connection() = default;

QDomElement Connection::writeXml(QDomDocument& document, QDomElement element, bool useGivenElement)
{
    Q_UNUSED(useGivenElement)
    const QDomElement base = Object::writeXml(document, element, false);
    return level_.write(*this, document, base, classAttributes().xml, classRecord().enabled);
}

bool Connection::readXml(const QDomElement& start, bool reportUnrecognised)
{
    const QDomElement element = level_.read(start, classAttributes().xml, buildId());
    if (element.isNull())
        return false;
    const bool result = Object::readXml(element.firstChildElement(), reportUnrecognised);
    level_.readChildren(element);
    return result;
}

bool Connection::readAttributes()
{
    level_.apply(*this, classAttributes().xml);
    const bool result = Object::readAttributes();
    level_.readAttributesOfChildren();
    return result;
}

void Connection::applyPropertyOverrides()
{
    level_.applyOverrides(*this, classAttributes().xml);
    Object::applyPropertyOverrides();
    level_.applyPropertyOverridesOfChildren();
}

} // namespace eng

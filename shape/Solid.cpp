#include "shape/Solid.h"

#include "att/PEAttrib.h"

#include <QCoreApplication>
#include <QTextStream>

namespace clf {

CLF_DEFINE_OBJECT_CLASS(Solid, Shape)

Solid::Solid() = default;

Solid::Solid(PrototypeTag tag) : Shape(tag) {}

Solid::~Solid() = default;

void Solid::declareAttributes()
{
    const QString label = QCoreApplication::translate("clf::Solid", "Volume (m<sup>3</sup>");
    classRecord().attributes.pe.append(new PEAttributeReadOnly<Solid, double>(
        &Solid::volume, label, label, QCoreApplication::translate("clf::Solid", "The volume of this solid")));
}

void Solid::print(QTextStream& stream) const
{
    Shape::print(stream);
    stream << className() << "\n";
}

QDomElement Solid::writeXml(QDomDocument& document, QDomElement element, bool)
{
    if (!isClassEnabled())
        return QDomElement();
    const QDomElement base = Shape::writeXml(document, element, false);
    return level_.write(*this, document, base, classAttributes().xml, true);
}

bool Solid::readXml(const QDomElement& start, bool)
{
    prepareReadAll();
    const QDomElement element = level_.read(start, classAttributes().xml);
    if (element.isNull())
        return false;
    const bool result = Shape::readXml(element.firstChildElement(), true);
    level_.readChildren(element);
    return result;
}

bool Solid::readAttributes()
{
    const bool result = Shape::readAttributes();
    level_.readAttributesOfChildren();
    addObserver();
    return result;
}

void Solid::applyPropertyOverrides()
{
    Shape::applyPropertyOverrides();
    level_.applyPropertyOverridesOfChildren();
}

bool Solid::prepareWriteAll()
{
    prepareWrite();
    level_.prepareWriteAllOfChildren();
    return true;
}

void Solid::prepareReadAll()
{
    level_.prepareReadOfChildren();
}

} // namespace clf

/*
 * Gives the concrete solids their shared level: a read-only volume for the property editor, taken
 * through the virtual volume(), and the printing and file preparation of that level. The geometry
 * itself stays with the derived classes.
 */
#include "shape/Solid.h"

#include "att/PEAttrib.h"

#include <QCoreApplication>
#include <QTextStream>

namespace clf {

CLF_DEFINE_OBJECT_CLASS(Solid, Shape)
CLF_DEFINE_LEVEL_WRITE(Solid, Shape)
CLF_DEFINE_SHAPE_LEVEL_READ(Solid, Shape)
CLF_DEFINE_SHAPE_LEVEL_READ_ATTRIBUTES(Solid, Shape)
CLF_DEFINE_LEVEL_APPLY_OVERRIDES(Solid, Shape)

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

bool Solid::prepareWriteAll()
{
    // The solid prepares itself first, then its children; the result is true in either case.
    prepareWrite();
    level_.prepareWriteAllOfChildren();
    return true;
}

void Solid::prepareReadAll()
{
    level_.prepareReadOfChildren();
}

} // namespace clf

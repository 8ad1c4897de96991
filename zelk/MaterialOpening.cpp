/*
 * Stands for a region without strength: it puts no terms into the programme, reports no violation
 * for a vover line, and exchanges only its common data, such as name and colour, as CSV.
 */
#include "zelk/MaterialOpening.h"

#include "zelk/MaterialCsv.h"
#include "zelk/MaterialTerms.h"
#include "zelk/ProductConstants.h"
#include "zelk/VoverLineVariable.h"

CLF_DEFINE_OBJECT_CLASS_WITH_LEVEL(zelk::MaterialOpening, zelk::Material)

namespace zelk {

MaterialOpening::MaterialOpening()
{
    setDiagramAfterClick(2);
    setDiagramAfterSolve(0);
}

MaterialOpening::MaterialOpening(clf::PrototypeTag tag)
    : Material(tag)
{
}

MaterialOpening::~MaterialOpening() = default;

void MaterialOpening::declareAttributes() {}

const QStringList& MaterialOpening::csvHeader() { return ProductConstants::openingCsvHeader(); }

double MaterialOpening::check(lo::PotentialConnection* potential)
{
    return MaterialTerms::isPotentialVoverLine(potential) ? 0.0 : 1.0;
}

// Rotation is still asked for, as in the square vover criterion, although this class adds no cost
// to it.
int MaterialOpening::variableMask(const eng::Zone*, bool) const { return Rotation; }

QStringList MaterialOpening::csvFields(QStringList& lines, bool newType) const
{
    const QStringList result = MaterialCsv::lines(csvHeader(), MaterialCsv::commonFields(*this, false), newType);
    lines << result;
    return result;
}

int MaterialOpening::readCsvFields(const QStringList& fields, const QStringList& header)
{
    MaterialCsv::Record record;
    // Columns other than these two are passed over.
    MaterialCsv::readColumns(fields, header, [&](const QString& column, const QString& value) {
        if (column == QLatin1String("name"))
            record.name = value;
        else if (column == QLatin1String("color"))
            MaterialCsv::readColour(value, record);
    });
    // An opening has no values of its own, so the first callback accepts any present material it
    // is shown and the second has nothing to write.
    return MaterialCsv::addDefinition(
        *this, record, MaterialCsv::ColourOnly, [](const Material&) { return true; }, [] {});
}

} // namespace zelk

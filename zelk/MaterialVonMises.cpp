/*
 * Builds the programme terms of a vover line from one moment capacity and measures potential vover
 * lines against that same capacity. buildLP gathers the work rows first, then adds the plastic
 * columns, then charges them in each load case's work equation. check applies the same length rule
 * and material factor to the moment and torque of the current solution. The CSV methods carry the
 * capacity beside the common material fields.
 */
#include "zelk/MaterialVonMises.h"

#include "zelk/MaterialCsv.h"
#include "zelk/ProductConstants.h"
#include "zelk/VoverLineVariable.h"

#include "lo/Connection.h"
#include "lo/PotentialConnection.h"
#include "ult/Matrix.h"

#include "att/PEAttrib.h"
#include "att/XmlAttrib.h"
#include "shape/Part.h"

#include <cmath>
#include <limits>
#include <utility>

CLF_DEFINE_OBJECT_CLASS_WITH_LEVEL(zelk::MaterialVonMises, zelk::Material)

namespace zelk {

namespace {

constexpr int momentPerLengthUnit = 13;
// The torsion term's factor, as the criterion has always used it.
constexpr double torsionFactor = 0.9666666666;

} // namespace

MaterialVonMises::MaterialVonMises(double momentCapacity)
    : momentCapacity_(momentCapacity)
{
    setDiagramAfterClick(0);
    setDiagramAfterSolve(0);
}

MaterialVonMises::MaterialVonMises(clf::PrototypeTag tag)
    : Material(tag)
{
}

MaterialVonMises::~MaterialVonMises() = default;

void MaterialVonMises::declareAttributes()
{
    clf::AttributeSets& sets = classAttributes();
    sets.xml.append(new clf::XmlAttributeDirect<MaterialVonMises, double>(&MaterialVonMises::momentCapacity_,
                                                                          QStringLiteral("momentCapacity")));
    sets.pe.append(new clf::PEAttribute<MaterialVonMises, double>(
        &MaterialVonMises::momentCapacity, &MaterialVonMises::setMomentCapacity, QStringLiteral("Mp"),
        QStringLiteral("Mp"), QStringLiteral("Moment capacity per unit length"), momentPerLengthUnit));
}

const QStringList& MaterialVonMises::csvHeader() { return ProductConstants::vonMisesCsvFields(); }

void MaterialVonMises::buildLP(lo::Connection* connection)
{
    if (!MaterialTerms::isVoverLine(connection))
        return;
    // The simplification factor acts as an extra length on every vover line, so short lines cost
    // relatively more. check adds the same amount, and the two must stay alike for the solve and
    // the check to agree on capacity.
    const double length = MaterialTerms::simplificationFactor() + connection->length();
    if (!std::isfinite(length) || !std::isfinite(momentCapacity_)) {
        terms_.refuse(*this, QStringLiteral("a capacity or length that is not a number"));
        return;
    }
    MaterialTerms::WorkRows rows;
    // The factors are tested before any column is added, so a refused definition leaves no
    // uncharged columns in the matrix.
    if (!terms_.workRows(*this, rows))
        return;
    // A zone whose own mask lacks a bit (Knife-Edge without lift-off has 8)
    // gives its vover lines no row for it: that pair is left out.
    struct Pair {
        mpl::Variable* plus = nullptr;
        mpl::Variable* minus = nullptr;
    } rotation, torsion;
    // The loop carries pointers to the two pairs, so the columns it makes land in rotation and
    // torsion; a pair whose row is absent keeps its null pointers and is passed over below.
    for (auto [bit, pair] :
         {std::make_pair(int(Rotation), &rotation), std::make_pair(int(TorsionalRotation), &torsion)}) {
        if (mpl::Constraint* row = connection->constraint(bit)) {
            pair->plus = MaterialTerms::addPlasticColumn(row, 1.0);
            pair->minus = MaterialTerms::addPlasticColumn(row, -1.0);
        }
    }
    ult::Matrix* matrix = ult::Matrix::instance();
    for (const auto& [row, factor] : rows) {
        if (!row)
            continue;
        if (rotation.plus) {
            // Both columns get the same positive value although their signs in the rotation row
            // are opposite, so turning either way costs the same. With a capacity of 10, a length
            // of 2 and a row factor of 1.25, each coefficient is 2 * 10 / 1.25 = 16.
            const double value = length * momentCapacity_ / factor;
            matrix->addCoefficient(rotation.plus, row, value);
            matrix->addCoefficient(rotation.minus, row, value);
        }
        if (torsion.plus) {
            // With the same numbers the torsion coefficient is 16 * 0.9666666666, about 15.47.
            const double value = momentCapacity_ * torsionFactor * length / factor;
            matrix->addCoefficient(torsion.plus, row, value);
            matrix->addCoefficient(torsion.minus, row, value);
        }
    }
}

double MaterialVonMises::check(lo::PotentialConnection* potential)
{
    double moment = 0.0;
    double torque = 0.0;
    double shear = 0.0;
    // A potential connection that is not a vover line gets exactly 1, the value of a line just at
    // its capacity.
    if (!MaterialTerms::resultants(potential, moment, torque, shear))
        return 1.0;
    const double length = MaterialTerms::simplificationFactor() + potential->length();
    // The factor is that of the load case now selected, without the cost scale used in buildLP;
    // at() throws if the list has no entry for that case.
    const double factor = materialFactors().at(static_cast<size_t>(clf::currentLoadCaseIndex()));
    const double capacity = momentCapacity_ / factor * length;
    const double load = moment * moment + 3.0 * torque * torque;
    // Nothing on a line without capacity is no violation; anything is.
    if (capacity == 0.0)
        return load == 0.0 ? 0.0 : std::numeric_limits<double>::infinity();
    // With a capacity of 10, a factor of 1.25 and a length of 2, the line carries 16. A moment of
    // 8 and a torque of 4 give 64 + 48 = 112, and 112 / 256 = 0.4375.
    return load / (capacity * capacity);
}

int MaterialVonMises::variableMask(const eng::Zone*, bool) const
{
    return ShearDisplacement | Rotation | TorsionalRotation;
}

void MaterialVonMises::copyFrom(const ult::Material& other)
{
    Material::copyFrom(other);
    // A source of another class passes on only what the base copies, and the capacity here stays
    // as it was.
    if (const auto* source = dynamic_cast<const MaterialVonMises*>(&other))
        momentCapacity_ = source->momentCapacity_;
}

QStringList MaterialVonMises::csvFields(QStringList& lines, bool newType) const
{
    // The capacity follows the common fields just as csvHeader() follows the base header below, so
    // a new column has to be added at the same place in both.
    const QStringList fields = MaterialCsv::commonFields(*this) << MaterialCsv::number(momentCapacity_);
    const QStringList result = MaterialCsv::lines(Material::csvHeader() + csvHeader(), fields, newType);
    lines << result;
    return result;
}

int MaterialVonMises::readCsvFields(const QStringList& fields, const QStringList& header)
{
    MaterialCsv::Record record;
    double capacity = 0.0;
    // Values are collected in locals first, leaving this material untouched while the columns are
    // read. Columns not named here are ignored, and without an mp column the capacity stays 0.
    MaterialCsv::readColumns(fields, header, [&](const QString& column, const QString& value) {
        if (column == QLatin1String("name"))
            record.name = value;
        else if (column == QLatin1String("unit weight"))
            record.unitWeight = MaterialCsv::toNumber(value);
        else if (column == QLatin1String("thickness"))
            record.thickness = MaterialCsv::toNumber(value);
        else if (column == QLatin1String("mp"))
            capacity = MaterialCsv::toNumber(value);
        else if (column == QLatin1String("color"))
            MaterialCsv::readColour(value, record);
    });
    // The first function compares a present definition's capacity with the one read, and its
    // static_cast needs that definition to be of this class. The second is the step that writes
    // the values read into this material.
    return MaterialCsv::addDefinition(
        *this, record, MaterialCsv::UnitWeightAndColour,
        [&](const Material& present) {
            return MaterialCsv::sameNumber(capacity, static_cast<const MaterialVonMises&>(present).momentCapacity_);
        },
        [&] {
            setUnitWeight(record.unitWeight);
            setThickness(record.thickness);
            momentCapacity_ = capacity;
        });
}

} // namespace zelk

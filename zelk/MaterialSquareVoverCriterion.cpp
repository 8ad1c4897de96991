/*
 * Gives a slab its bending resistance along vover lines. Two capacities in two free directions are
 * first reduced to a perpendicular principal pair, once for sagging and once for hogging;
 * principalCapacities stores these, and must run before buildLP, check or the floor functions,
 * which only read them. For a line the stored values are raised to a floor, scaled at certain
 * supports and resolved to the line's direction. buildLP uses the result as the cost of rotation,
 * check as the limit on a potential line's moment. The slab's largest capacity and the floor's
 * scale are static, so one setting acts on all materials.
 */
#include "zelk/MaterialSquareVoverCriterion.h"

#include "zelk/MaterialCsv.h"
#include "zelk/MaterialHooks.h"
#include "zelk/ProductConstants.h"
#include "zelk/VoverLine.h"
#include "zelk/VoverLineVariable.h"

#include "kernelObj/NumberText.h"
#include "lo/Connection.h"
#include "lo/Node.h"
#include "lo/PotentialConnection.h"
#include "lo/Zone.h"
#include "ult/Matrix.h"

#include "att/PEAttrib.h"
#include "att/XmlAttrib.h"
#include "clfbase/Numeric.h"
#include "shape/Part.h"

#include <QCoreApplication>
#include <QLocale>

#include <algorithm>
#include <cmath>
#include <limits>

CLF_DEFINE_OBJECT_CLASS_WITH_LEVEL(zelk::MaterialSquareVoverCriterion, zelk::Material)

namespace zelk {

namespace {

// A value of the file: a text that is no number would otherwise read as the
// kernel's mark 1e30, a capacity that nothing breaks.
class NumberAttribute : public clf::XmlAttributeDirect<MaterialSquareVoverCriterion, double>
{
public:
    using XmlAttributeDirect::XmlAttributeDirect;

    // Unreadable text is stored as NaN, which passes through the arithmetic of the capacities
    // until buildLP finds the line's capacity not finite and refuses it. The text itself is kept
    // beside it, under the attribute's name.
    void setXmlVal(const clf::Base* object, const clf::Variant& value, bool notify) override
    {
        auto* material = const_cast<MaterialSquareVoverCriterion*>(
            dynamic_cast<const MaterialSquareVoverCriterion*>(object));
        if (!material || clf::readsAsNumber(value)) {
            XmlAttributeDirect::setXmlVal(object, value, notify);
            return;
        }
        XmlAttributeDirect::setXmlVal(object, clf::Variant(std::numeric_limits<double>::quiet_NaN()), notify);
        material->keepUnreadValue(name().toQString(), value.toQString().trimmed());
    }
};

constexpr int momentPerLengthUnit = 13;
constexpr int angleUnit = 10;
// Compared with supportTypeIndex() in lineCapacities: only supports of this type have their
// strength scaled by the ratio.
constexpr int partiallyFixed = 7;

// Capacity along θ and normal to it, and θ, of one pair of directions.
struct Principal {
    double along = 0.0;
    double normal = 0.0;
    double angle = 0.0;
};

// Adds the two capacities as tensors and turns the axes until the mixed term vanishes, which needs
// tan 2θ = s / c. Capacities 10 at 0° and 5 at 90° give c = 5, s = 0, θ = 0, along 10 and normal
// 5. Swapped, they give c = -5 and again θ = 0, but along 5 and normal 10: the first result is not
// necessarily the larger one.
Principal principalOf(double m1, double m2, double beta1, double beta2)
{
    const double c = m1 * std::cos(2.0 * beta1) + m2 * std::cos(2.0 * beta2);
    const double s = m1 * std::sin(2.0 * beta1) + m2 * std::sin(2.0 * beta2);
    Principal result;
    // Near c = 0 the quotient is useless, so θ takes the limit of ±45°. Equal capacities of 10 at
    // 0° and 90° land here too; there any angle would do, and 45° gives 10 · 0.5 + 10 · 0.5 = 10
    // both ways.
    if (clf::compareWithTolerance(c, "==", 0.0))
        result.angle = s >= 0.0 ? clf::pi / 4.0 : -clf::pi / 4.0;
    else
        result.angle = std::atan(s / c) / 2.0;
    const double c1 = std::cos(result.angle - beta1);
    const double c2 = std::cos(result.angle - beta2);
    const double s1 = std::sin(result.angle - beta1);
    const double s2 = std::sin(result.angle - beta2);
    // Each capacity counts with the squared cosine of its angle to the axis, and with the squared
    // sine for the normal one. Two capacities of 10 in the same direction thus add up to 20 along
    // it and leave 0 across it. The absolute value keeps both results from being negative.
    result.along = std::fabs(m1 * c1 * c1 + m2 * c2 * c2);
    result.normal = std::fabs(m1 * s1 * s1 + m2 * s2 * s2);
    return result;
}

} // namespace

// At 0 the slab's largest capacity has no say in capacityFloor, and each material is measured
// against its own largest.
double MaterialSquareVoverCriterion::slabLargestCapacity_ = 0.0;
double MaterialSquareVoverCriterion::floorScale_ = 1.0;

MaterialSquareVoverCriterion::MaterialSquareVoverCriterion(double momentCapacity1Sag, double momentCapacity2Sag,
                                                           double momentCapacity1Hog, double momentCapacity2Hog,
                                                           double angle1, double angle2)
    : momentCapacity1Sag_(momentCapacity1Sag),
      momentCapacity2Sag_(momentCapacity2Sag),
      momentCapacity1Hog_(momentCapacity1Hog),
      momentCapacity2Hog_(momentCapacity2Hog),
      angle1_(angle1),
      angle2_(angle2)
{
    setDiagramAfterClick(2);
    setDiagramAfterSolve(0);
}

MaterialSquareVoverCriterion::MaterialSquareVoverCriterion(clf::PrototypeTag tag)
    : Material(tag)
{
}

MaterialSquareVoverCriterion::~MaterialSquareVoverCriterion() = default;

QString MaterialSquareVoverCriterion::tr(const char* text)
{
    return QCoreApplication::translate("zelk::MaterialSquareVoverCriterion", text);
}

void MaterialSquareVoverCriterion::declareAttributes()
{
    using Self = MaterialSquareVoverCriterion;
    clf::AttributeSets& sets = classAttributes();
    // No defaults: all six are written for every material.
    const struct {
        double Self::*member;
        const char* name;
    } xml[] = {
        {&Self::momentCapacity1Sag_, "momentCapacity1Sag"}, {&Self::momentCapacity1Hog_, "momentCapacity1Hog"},
        {&Self::momentCapacity2Sag_, "momentCapacity2Sag"}, {&Self::momentCapacity2Hog_, "momentCapacity2Hog"},
        {&Self::angle1_, "angle1"},                         {&Self::angle2_, "angle2"},
    };
    // Each field uses NumberAttribute, not the plain direct attribute, so that unreadable text is
    // caught for all six.
    for (const auto& entry : xml)
        sets.xml.append(new NumberAttribute(entry.member, QString::fromLatin1(entry.name)));

    const QString beta = QStringLiteral("<font size=\"3\" face = \"Symbol\">b</font>");
    const QString sagHelp =
        QStringLiteral("Sagging moment capacity per unit length, in the direction specified by the angle ") + beta;
    const QString hogHelp =
        QStringLiteral("Hogging moment capacity per unit length, in the direction specified by the angle ") + beta;
    const QString angleHelp =
        QStringLiteral("The angle (anticlockwise) described between the global x axis and the direction in which "
                       "M<sub>p</sub> is acting. <a href=\"sec:definitionOfMp\">Find out more</a>.");
    const struct {
        double (Self::*getter)() const;
        void (Self::*setter)(const double&);
        QString label;
        const char* sortKey;
        const QString* help;
        int unit;
    } rows[] = {
        {&Self::momentCapacity1Sag, &Self::setMomentCapacity1Sag,
         QStringLiteral("First: M<sub>p</sub><sup>+</sup> (#BM_L)"), "MP1", &sagHelp, momentPerLengthUnit},
        {&Self::momentCapacity1Hog, &Self::setMomentCapacity1Hog,
         QStringLiteral("First: M<sub>p</sub><sup>&minus;</sup> (#BM_L)"), "MP2", &hogHelp, momentPerLengthUnit},
        {&Self::angle1, &Self::setAngle1, QStringLiteral("First: Angle ") + beta + QStringLiteral(" (<sup>o</sup>)"),
         "MP3", &angleHelp, angleUnit},
        {&Self::momentCapacity2Sag, &Self::setMomentCapacity2Sag,
         QStringLiteral("Second: M<sub>p</sub><sup>+</sup> (#BM_L)"), "MP4", &sagHelp, momentPerLengthUnit},
        {&Self::momentCapacity2Hog, &Self::setMomentCapacity2Hog,
         QStringLiteral("Second: M<sub>p</sub><sup>&minus;</sup> (#BM_L)"), "MP5", &hogHelp, momentPerLengthUnit},
        {&Self::angle2, &Self::setAngle2, QStringLiteral("Second: Angle ") + beta + QStringLiteral(" (<sup>o</sup>)"),
         "MP6", &angleHelp, angleUnit},
    };
    // The rows are dynamic and filtered by capacitiesEditable, which is virtual: a derived
    // material that returns false, as MaterialMasonry does, does not offer them. The sort keys MP1
    // to MP6 keep sagging, hogging and angle of one direction together.
    for (const auto& row : rows) {
        auto* attribute = new clf::PEAttribute<Self, double>(row.getter, row.setter, row.label,
                                                             QString::fromLatin1(row.sortKey), *row.help, row.unit);
        attribute->setDynamic(true);
        attribute->filterFunction(&Self::capacitiesEditable);
        sets.dynamicPe.append(attribute);
    }
}

const QStringList& MaterialSquareVoverCriterion::csvHeader()
{
    return ProductConstants::squareVoverCriterionCsvFields();
}

void MaterialSquareVoverCriterion::setPrincipal(double sag1, double hog1, double sag2, double hog2, double sagCos,
                                                double sagSin, double hogCos, double hogSin)
{
    sagPrincipal1_ = sag1;
    hogPrincipal1_ = hog1;
    sagPrincipal2_ = sag2;
    hogPrincipal2_ = hog2;
    sagPrincipalCos_ = sagCos;
    sagPrincipalSin_ = sagSin;
    hogPrincipalCos_ = hogCos;
    hogPrincipalSin_ = hogSin;
}

void MaterialSquareVoverCriterion::principalCapacities()
{
    // An angle is a direction: whole turns are dropped first, so that every
    // finite angle has one (pi times 1e308 degrees would be no number).
    const double beta1 = clf::pi * std::fmod(angle1_, 360.0) / 180.0;
    const double beta2 = clf::pi * std::fmod(angle2_, 360.0) / 180.0;
    // Sagging and hogging are reduced separately: with different ratios between their two
    // capacities the principal angles differ, so each keeps its own cosine and sine.
    const Principal sag = principalOf(momentCapacity1Sag_, momentCapacity2Sag_, beta1, beta2);
    const Principal hog = principalOf(momentCapacity1Hog_, momentCapacity2Hog_, beta1, beta2);
    setPrincipal(sag.along, hog.along, sag.normal, hog.normal, std::cos(sag.angle), std::sin(sag.angle),
                 std::cos(hog.angle), std::sin(hog.angle));
    Material::principalCapacities();
}

// Limits the spread between the largest and smallest capacity in the programme. The largest one in
// the slab sets the floor, but no more than a fixed share of the material's own largest: with 10
// here and 1000 elsewhere it is the lesser of 1000 / resolvedContrast and 10 ·
// leastCapacityShare_. A material whose capacities are all 0 therefore gets floor 0 and gains no
// strength.
double MaterialSquareVoverCriterion::capacityFloor(double ownLargest, double slabLargest) const
{
    const double resolved = std::max(ownLargest, slabLargest) / resolvedContrast;
    return std::min(resolved, leastCapacityShare_ * ownLargest) * floorScale_;
}

// Measured on the principal values, not the inputs, since capacities in skew or equal directions
// combine into other numbers.
double MaterialSquareVoverCriterion::ownFloor() const
{
    const double principal[] = {sagPrincipal1_, hogPrincipal1_, sagPrincipal2_, hogPrincipal2_};
    return capacityFloor(*std::max_element(std::begin(principal), std::end(principal)), slabLargestCapacity_);
}

QString MaterialSquareVoverCriterion::flooredCapacitiesText() const
{
    const double floor = ownFloor();
    const struct {
        const char* name;
        double value;
    } inputs[] = {{"momentCapacity1Sag", momentCapacity1Sag_},
                  {"momentCapacity1Hog", momentCapacity1Hog_},
                  {"momentCapacity2Sag", momentCapacity2Sag_},
                  {"momentCapacity2Hog", momentCapacity2Hog_}};
    QStringList raised;
    // Inputs are compared by size without sign, as the principal values are absolute too. Two zero
    // capacities of the second direction read "momentCapacity2Sag = 0 and momentCapacity2Hog = 0
    // of" and the name; with three, a comma parts the first two.
    for (const auto& input : inputs)
        if (std::fabs(input.value) < floor)
            raised << QStringLiteral("%1 = %2").arg(QLatin1String(input.name), QString::number(input.value));
    const QString name = this->name().toQString();
    // No input need be small for the floor to act: 10 and 10 in one direction leave a principal
    // value of 0 across it, and then there is no single input to name.
    if (raised.isEmpty())
        return tr("the least capacities of %1").arg(name);
    const QString last = raised.takeLast();
    return tr("%1 of %2").arg(raised.isEmpty() ? last : tr("%1 and %2").arg(raised.join(QStringLiteral(", ")), last),
                              name);
}

void MaterialSquareVoverCriterion::voverLineCapacities(lo::Node* first, lo::Node* second, double& sagging,
                                                       double& hogging) const
{
    lineCapacities(first, second, ownFloor(), sagging, hogging);
}

// The floor is a parameter so that buildLP can ask for the same line twice, once with the floor
// and once with 0. All else must stay equal between the two calls, or their difference would no
// longer be the floor's share alone.
void MaterialSquareVoverCriterion::lineCapacities(lo::Node* first, lo::Node* second, double floor, double& sagging,
                                                  double& hogging) const
{
    double values[] = {sagPrincipal1_, hogPrincipal1_, sagPrincipal2_, hogPrincipal2_};
    // Raised before the support ratio is applied, so a ratio below 1 can take a value under the
    // floor again.
    for (double& value : values)
        if (value < floor)
            value = floor;

    lo::Zone* zone = first ? first->zone() : nullptr;
    // The ratio acts only where both nodes share a zone of the partially fixed type and the hook
    // supplies one; otherwise the values pass on unscaled.
    if (lo::Zone* common = zone ? zone->commonZone(first, second) : nullptr) {
        double ratio = 1.0;
        if (MaterialHooks::instance().supportStrengthRatio(*common, ratio) &&
            common->supportTypeIndex() == partiallyFixed)
            for (double& value : values)
                value *= ratio;
    }
    // A virtual call: a derived class replaces how the four values are resolved along the line but
    // keeps the floor and the support ratio.
    capacityNormalToLine(first, second, values[0], values[1], values[2], values[3], sagging, hogging);
}

void MaterialSquareVoverCriterion::capacityNormalToLine(lo::Node* first, lo::Node* second, double sagAlong,
                                                        double hogAlong, double sagNormal, double hogNormal,
                                                        double& sagging, double& hogging) const
{
    const double length = MaterialTerms::planDistance(first, second);
    // Two nodes at one place have no direction: no capacity.
    if (!(length > 0.0)) {
        sagging = 0.0;
        hogging = 0.0;
        return;
    }
    const double cx = (second->x() - first->x()) / length;
    const double cy = (second->y() - first->y()) / length;
    // Components of the line's direction along and across the principal axis. With θ = 0, along 10
    // and normal 5, a line from (0, 0) to (3, 4) has cosines 0.6 and 0.8 and gets 10 · 0.36 + 5 ·
    // 0.64 = 6.8. As the components are squared, swapping the two nodes changes nothing.
    const double sagU = sagPrincipalCos_ * cx + sagPrincipalSin_ * cy;
    const double sagV = sagPrincipalCos_ * cy - sagPrincipalSin_ * cx;
    sagging = sagAlong * sagU * sagU + sagNormal * sagV * sagV;
    const double hogU = hogPrincipalCos_ * cx + hogPrincipalSin_ * cy;
    const double hogV = hogPrincipalCos_ * cy - hogPrincipalSin_ * cx;
    hogging = hogAlong * hogU * hogU + hogNormal * hogV * hogV;
}

void MaterialSquareVoverCriterion::buildLP(lo::Connection* connection)
{
    if (!MaterialTerms::isVoverLine(connection))
        return;
    // A line without a rotation row cannot turn, so there is nothing to price.
    mpl::Constraint* rotationRow = connection->constraint(Rotation);
    if (!rotationRow)
        return;
    // The added length must be the same as in check, or a line would be judged by one capacity and
    // priced by another.
    const double length = connection->length() + MaterialTerms::simplificationFactor();
    const double floor = ownFloor();
    double sagging = 0.0;
    double hogging = 0.0;
    lineCapacities(connection->startNode(), connection->endNode(), floor, sagging, hogging);
    // Tested before the columns are added, like the work rows below: a refusal must not leave
    // columns without cost, since rotation along the line would then be free.
    if (!std::isfinite(length) || !std::isfinite(sagging) || !std::isfinite(hogging)) {
        terms_.refuse(*this, QStringLiteral("a capacity or length that is not a number"));
        return;
    }
    MaterialTerms::WorkRows rows;
    if (!terms_.workRows(*this, rows))
        return;

    // Rotation is split by sign because sagging and hogging may cost differently; column signs
    // leave the work positive for either.
    mpl::Variable* sag = MaterialTerms::addPlasticColumn(rotationRow, 1.0);
    mpl::Variable* hog = MaterialTerms::addPlasticColumn(rotationRow, -1.0);
    ult::Matrix* matrix = ult::Matrix::instance();
    for (const auto& [row, factor] : rows) {
        if (!row)
            continue;
        // A capacity of 6.8 on a length of 5 costs 34 at factor 1 and 17 at factor 2. Each row has
        // its own factor, so one pair of columns serves all of them.
        matrix->addCoefficient(sag, row, sagging * length / factor);
        matrix->addCoefficient(hog, row, hogging * length / factor);
    }
    // What the floor adds is told from the found mechanism: the answer is
    // that of the capacities as written.
    const double principal[] = {sagPrincipal1_, hogPrincipal1_, sagPrincipal2_, hogPrincipal2_};
    // With no principal value under the floor, the second evaluation would give the same
    // capacities, so it is skipped.
    if (std::none_of(std::begin(principal), std::end(principal), [floor](double value) { return value < floor; }))
        return;
    double writtenSagging = 0.0;
    double writtenHogging = 0.0;
    lineCapacities(connection->startNode(), connection->endNode(), 0.0, writtenSagging, writtenHogging);
    // Share of the priced capacity that comes from the floor: 0.5 where 0.2 was written gives 0.3
    // / 0.5 = 0.6, and where 0 was written it gives 1. The second condition keeps the division
    // away from zero.
    const auto raise = [](double floored, double asWritten) {
        return floored > asWritten && floored > 0.0 ? (floored - asWritten) / floored : 0.0;
    };
    const double sagRaise = raise(sagging, writtenSagging);
    const double hogRaise = raise(hogging, writtenHogging);
    // The term names the two columns with their shares, so the surplus can be worked out once
    // their values are known. Lines the floor did not change, or that are not a VoverLine, record
    // nothing.
    if (sagRaise > 0.0 || hogRaise > 0.0)
        if (auto* line = dynamic_cast<VoverLine*>(connection))
            line->addFlooredTerm({this, sag, hog, sagRaise, hogRaise});
}

// Returns 0 while the moment lies within both limits, else how many times it exceeds the one on
// its side. Positive moments are held against hogging, negative ones against sagging: 30 against a
// hogging capacity of 20 gives 1.5, while -10 against a sagging capacity of 20 gives 0. Torque and
// shear are fetched but play no part.
double MaterialSquareVoverCriterion::check(lo::PotentialConnection* potential)
{
    double moment = 0.0;
    double torque = 0.0;
    double shear = 0.0;
    if (!MaterialTerms::resultants(potential, moment, torque, shear))
        return 1.0;
    const double length = MaterialTerms::simplificationFactor() + potential->length();
    double sagging = 0.0;
    double hogging = 0.0;
    voverLineCapacities(potential->startNode(), potential->endNode(), sagging, hogging);
    // The factor is that of the current load case, so the index must be set before the call; at()
    // throws if the list has no such entry.
    const double factor = materialFactors().at(static_cast<size_t>(clf::currentLoadCaseIndex()));
    const double sagCapacity = sagging * length / factor;
    const double hogCapacity = hogging * length / factor;
    // With a capacity of 0 any moment on that side gives an infinite ratio, while a moment of 0
    // gives 0 because the comparison is strict.
    const double hogRatio = moment > hogCapacity ? std::fabs(moment / hogCapacity) : 0.0;
    const double sagRatio = moment < -sagCapacity ? std::fabs(moment / sagCapacity) : 0.0;
    return std::max(hogRatio, sagRatio);
}

int MaterialSquareVoverCriterion::variableMask(const eng::Zone*, bool) const { return Rotation; }

// Only the inputs are taken over here, not the principal values, so principalCapacities has to run
// on the copy before its capacities are used.
void MaterialSquareVoverCriterion::copyFrom(const ult::Material& other)
{
    Material::copyFrom(other);
    const auto* source = dynamic_cast<const MaterialSquareVoverCriterion*>(&other);
    if (!source)
        return;
    momentCapacity1Sag_ = source->momentCapacity1Sag_;
    momentCapacity2Sag_ = source->momentCapacity2Sag_;
    momentCapacity1Hog_ = source->momentCapacity1Hog_;
    momentCapacity2Hog_ = source->momentCapacity2Hog_;
    angle1_ = source->angle1_;
    angle2_ = source->angle2_;
}

QStringList MaterialSquareVoverCriterion::csvFields(QStringList& lines, bool newType) const
{
    QStringList fields = MaterialCsv::commonFields(*this);
    // Sagging and hogging alternate here, unlike in the constructor, which takes both sagging
    // values first. The order must match the columns of csvHeader, as nothing ties a number to its
    // name.
    for (double value : {momentCapacity1Sag_, momentCapacity1Hog_, momentCapacity2Sag_, momentCapacity2Hog_, angle1_,
                         angle2_})
        fields << MaterialCsv::number(value);
    const QStringList result = MaterialCsv::lines(Material::csvHeader() + csvHeader(), fields, newType);
    lines << result;
    return result;
}

int MaterialSquareVoverCriterion::readCsvFields(const QStringList& fields, const QStringList& header)
{
    MaterialCsv::Record record;
    // A column that is absent leaves its value at 0.
    double inputs[6] = {0.0, 0.0, 0.0, 0.0, 0.0, 0.0};
    MaterialCsv::readColumns(fields, header, [&](const QString& column, const QString& value) {
        if (column == QLatin1String("name"))
            record.name = value;
        else if (column == QLatin1String("unit weight"))
            record.unitWeight = MaterialCsv::toNumber(value);
        else if (column == QLatin1String("thickness"))
            record.thickness = MaterialCsv::toNumber(value);
        else if (column == QLatin1String("color"))
            MaterialCsv::readColour(value, record);
        else {
            // The position in this list is the index into inputs: "mp2-" is 3 and ends in
            // momentCapacity2Hog_. The comparison and the assignments below rely on the same
            // order, so a new column must be added in all three places. Names match only in this
            // lower-case spelling, and unknown ones give -1 and are ignored.
            const int index = QStringList{QStringLiteral("mp1+"), QStringLiteral("mp1-"), QStringLiteral("mp2+"),
                                          QStringLiteral("mp2-"), QStringLiteral("angle1"), QStringLiteral("angle2")}
                                  .indexOf(column);
            if (index >= 0)
                inputs[index] = MaterialCsv::toNumber(value);
        }
    });
    return MaterialCsv::addDefinition(
        *this, record, MaterialCsv::UnitWeightAndColour,
        [&](const Material& present) {
            // The cast is unchecked, so the callback must be handed materials of this class only.
            const auto& other = static_cast<const MaterialSquareVoverCriterion&>(present);
            const double values[6] = {other.momentCapacity1Sag_, other.momentCapacity1Hog_, other.momentCapacity2Sag_,
                                      other.momentCapacity2Hog_, other.angle1_, other.angle2_};
            // One differing number is enough to make it another material.
            for (int i = 0; i < 6; ++i)
                if (!MaterialCsv::sameNumber(inputs[i], values[i]))
                    return false;
            return true;
        },
        [&] {
            // Writes the record into this material. The principal values are not renewed here;
            // principalCapacities must follow before the material is used in a solve.
            setUnitWeight(record.unitWeight);
            setThickness(record.thickness);
            momentCapacity1Sag_ = inputs[0];
            momentCapacity1Hog_ = inputs[1];
            momentCapacity2Sag_ = inputs[2];
            momentCapacity2Hog_ = inputs[3];
            angle1_ = inputs[4];
            angle2_ = inputs[5];
        });
}

} // namespace zelk

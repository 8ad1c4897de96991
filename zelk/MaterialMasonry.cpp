/*
 * Computes the bending capacity of a masonry slab across a line from two flexural strengths, the
 * thickness and the normal stress. principalCapacities() has to run first: it makes
 * stressFunction_ from the enabled override grid, passes the strengths to the base criterion and
 * rebuilds the factors. capacityNormalToLine() then takes the stress from that grid or from the
 * weight above the line, turns stresses into moments and leaves the direction of the line to the
 * base class. The strengths and the depth setting also travel through CSV, whereas the override
 * grid is stored in XML only.
 */
#include "zelk/MaterialMasonry.h"

#include "zelk/MaterialCsv.h"
#include "zelk/MaterialHooks.h"
#include "zelk/ProductConstants.h"

#include "lo/Node.h"
#include "lo/Project.h"
#include "lo/Zone.h"

#include "clfbase/Numeric.h"
#include "kernel/ObjectFunction.h"
#include "kernelObj/DrawingOffset.h"
#include "kernelObj/SpatialValues.h"
#include "obj/GridValues.h"
#include "obj/SpatialFunctionBilinearGrid.h"

#include "att/PEAttrib.h"
#include "att/PEAttribGroup.h"
#include "att/XmlAttrib.h"

#include <QCoreApplication>

#include <algorithm>
#include <cmath>

CLF_DEFINE_OBJECT_CLASS_WITH_LEVEL(zelk::MaterialMasonry, zelk::MaterialSquareVoverCriterion)

namespace zelk {

namespace {

constexpr int pressureUnit = 8;

} // namespace

MaterialMasonry::MaterialMasonry(double flexuralTensileStrength1, double flexuralTensileStrength2)
    : MaterialSquareVoverCriterion(1.0, 1.0, 1.0, 1.0, 0.0, 90.0),
      flexuralTensileStrength1_(flexuralTensileStrength1),
      flexuralTensileStrength2_(flexuralTensileStrength2)
{
    // Neither constructor delegates to the other, so this value is set in both and has to be
    // changed in both.
    leastCapacityShare_ = 1e-8;
    // Type 2 is the one diagramTypeName() calls "Bending moment"; type 0 has no name there.
    setDiagramAfterClick(2);
    setDiagramAfterSolve(0);
}

MaterialMasonry::MaterialMasonry(clf::PrototypeTag tag)
    : MaterialSquareVoverCriterion(tag)
{
    leastCapacityShare_ = 1e-8;
}

MaterialMasonry::~MaterialMasonry() = default;

QString MaterialMasonry::tr(const char* text) { return QCoreApplication::translate("zelk::MaterialMasonry", text); }

void MaterialMasonry::declareAttributes()
{
    using Self = MaterialMasonry;
    clf::AttributeSets& sets = classAttributes();

    auto* first = new clf::PEAttribute<Self, double>(&Self::flexuralTensileStrength1,
                                                     &Self::setFlexuralTensileStrength1,
                                                     QStringLiteral("Flexural stress X (#P)"), QStringLiteral("f1"),
                                                     QString(), pressureUnit);
    auto* second = new clf::PEAttribute<Self, double>(&Self::flexuralTensileStrength2,
                                                      &Self::setFlexuralTensileStrength2,
                                                      QStringLiteral("Flexural stress Y (#P)"), QStringLiteral("f2"),
                                                      QString(), pressureUnit);
    // "Advanced" passes its filter only where the capacities are editable,
    // which a masonry material never is. Its two members are not made its
    // children: the property editor lists no child of a group on its own,
    // and "Change..." of the override grid would be out of reach.
    auto* advanced = new clf::PEAttribGroup<Self>(QStringLiteral("Advanced"), QString(), QString());
    auto* depth = new clf::PEAttribute<Self, bool>(&Self::stressIncreaseWithDepth, &Self::setStressIncreaseWithDepth,
                                                   QStringLiteral("Stress increase with depth"), QString(), QString());
    auto* override = new clf::PEAttribGroup<Self>(QStringLiteral("Override stresses"), QString(),
                                                  QStringLiteral("Override calculated normal stresses."));
    override->setValueFunction(&Self::overridenStressesText);
    // A row gets its dynamic flag and its place in the property editor's set only through this
    // list, so a new row has to be added here too.
    for (clf::PEAttrib* row : std::initializer_list<clf::PEAttrib*>{first, second, advanced, depth, override}) {
        row->setDynamic(true);
        sets.dynamicPe.append(row);
    }
    // The set holds pointers, so a filter or function given after the append still reaches the
    // same row.
    advanced->filterFunction(&Self::capacitiesEditable);
    override->setObjectFunction(
        new clf::ObjectFunction<Self>(QStringLiteral("Change..."), QString(), &Self::changeOverridenStresses));

    sets.xml.append(new clf::XmlAttributeDirect<Self, double>(&Self::flexuralTensileStrength1_,
                                                              QStringLiteral("flexuralTensileStrength1")));
    sets.xml.append(new clf::XmlAttributeDirect<Self, double>(&Self::flexuralTensileStrength2_,
                                                              QStringLiteral("flexuralTensileStrength2")));
    sets.xml.append(new clf::XmlAttributeDirect<Self, bool>(&Self::stressIncreaseWithDepth_,
                                                            QStringLiteral("stressIncreaseWithDepth")));
    // The grid is declared as a pointer attribute. The function made from it is not stored,
    // because principalCapacities() makes it anew from the grid.
    sets.xml.append(new clf::XmlAttributePointerDirect<Self, clf::SpatialValues>(&Self::overridenStresses_,
                                                                                 QStringLiteral("overridenStresses")));
}

// Hides the static Material::csvHeader() and gives only the columns masonry adds; csvFields()
// joins the two.
const QStringList& MaterialMasonry::csvHeader() { return ProductConstants::masonryCsvFields(); }

QString MaterialMasonry::overridenStressesText() const
{
    return overridenStresses_ ? tr("True (user-defined stresses)") : tr("False");
}

void MaterialMasonry::changeOverridenStresses()
{
    // The cast gives null both without an override and for spatial values that are no grid; either
    // way the dialog starts with a new grid.
    auto* grid = dynamic_cast<clf::GridValues*>(overridenStresses_);
    const bool isNew = grid == nullptr;
    if (isNew)
        grid = new clf::GridValues(true, 1.0);
    clf::GridValues* kept = grid;
    // On acceptance a null kept clears the override, so overridenStressesText() goes back to
    // "False". On cancel an existing grid stays referenced, and only a grid made above is deleted.
    if (MaterialHooks::instance().editStressGrid(*grid, isNew, kept))
        overridenStresses_ = kept;
    else if (isNew)
        delete grid;
}

// Has the form of a smart-pointer deleter: the function is given back through release() instead of
// delete, and null is skipped.
void MaterialMasonry::ReleaseFunction::operator()(clf::SpatialFunction* function) const
{
    if (function)
        function->release();
}

clf::GridValues* MaterialMasonry::activeStressGrid() const
{
    auto* grid = dynamic_cast<clf::GridValues*>(overridenStresses_);
    // A disabled grid counts as none, so the stress may then come from the weight above the line.
    return grid && grid->isEnabled() ? grid : nullptr;
}

void MaterialMasonry::principalCapacities()
{
    // Made here, before the checks' threads read it.
    const clf::GridValues* grid = activeStressGrid();
    // Without an active grid this resets to null; otherwise the function of an earlier solve would
    // go on supplying stresses.
    stressFunction_.reset(grid ? grid->createSpatialFunction() : nullptr);

    // The strengths go in as stresses, each one twice. They become moments only in
    // capacityNormalToLine(), where the thickness and the line are at hand.
    setPrincipal(flexuralTensileStrength1_, flexuralTensileStrength1_, flexuralTensileStrength2_,
                 flexuralTensileStrength2_, 1.0, 0.0, 1.0, 0.0);
    // The factor list; not the base criterion's principal capacities.
    Material::principalCapacities();
}

// Adds the normal stress to the first strength and multiplies both strengths by the section
// modulus per unit length. The hogging inputs are ignored because principalCapacities() gives them
// the same strengths as the sagging ones, and the base method likewise gets each moment for both
// senses. With t = 0.25 the modulus is 0.0625 / 6 = 0.0104; a strength of 100 under a stress of 20
// gives 120 * 0.0104 = 1.25.
void MaterialMasonry::capacityNormalToLine(lo::Node* first, lo::Node* second, double sagAlong, double hogAlong,
                                           double sagNormal, double hogNormal, double& sagging,
                                           double& hogging) const
{
    Q_UNUSED(hogAlong)
    Q_UNUSED(hogNormal)
    const double length = MaterialTerms::planDistance(first, second);
    // Written as a negation so that a length that is not a number ends here too. Both results have
    // to be set, as the base method is not reached, and the division by length below needs a
    // positive value.
    if (!(length > 0.0)) {
        sagging = 0.0;
        hogging = 0.0;
        return;
    }
    // The extent of the line along x: from (0, 0) to (3, 4) the length is 5 and projected is 3. A
    // line parallel to y gives 0.
    const double projected = std::fabs((second->x() - first->x()) / length) * length;
    const double t = thickness();
    const double modulus = t * t / 6.0;
    double stress = 0.0;
    // Keeps the division by t * projected away from zero. A line parallel to y or a zero thickness
    // therefore gets no stress, from a grid either, and works with its strengths alone.
    if (t * projected > 0.0) {
        if (const auto* grid = dynamic_cast<const clf::SpatialFunctionBilinearGrid*>(stressFunction_.get())) {
            // An end within the tolerance outside the grid counts as on its edge.
            const auto onto = [](double value, double low, double high) {
                // Both conditions hold only for a value just below the edge. One further out is
                // returned unchanged, and lineIntegral() is asked with it as it is.
                if (value < low && clf::compareWithTolerance(value, ">=", low))
                    return low;
                if (value > high && clf::compareWithTolerance(value, "<=", high))
                    return high;
                return value;
            };
            // The grid lies where the user gave it: the line's ends are looked
            // up where they lie in the drawing, also while the solve works in
            // the slab's own frame.
            const double dx = clf::DrawingOffset::x();
            const double dy = clf::DrawingOffset::y();
            const double x1 = onto(first->x() + dx, grid->minX(), grid->maxX());
            const double y1 = onto(first->y() + dy, grid->minY(), grid->maxY());
            const double x2 = onto(second->x() + dx, grid->minX(), grid->maxX());
            const double y2 = onto(second->y() + dy, grid->minY(), grid->maxY());
            double integral = 0.0;
            // Filled by lineIntegral() along with the integral; the mean stress does not use it.
            double moment = 0.0;
            // Measured between the adjusted ends, so that the divisor fits the path integrated: an
            // integral of 60 over 3 gives a stress of 20. If both ends fall on one point, or the
            // integral fails, the stress stays 0.
            const double moved = std::hypot(x2 - x1, y2 - y1);
            // The mean over the line as moved onto the grid.
            if (moved > 0.0 && grid->lineIntegral(integral, moment, x1, y1, 0.0, x2, y2, 0.0))
                stress = integral / moved;
        } else if (activeStressGrid()) {
            // A grid in use that makes no function: the checks refuse it.
            stress = 0.0;
        } else if (stressIncreaseWithDepth_) {
            // Reached only without an active grid. The zone is taken from the first node, and a
            // node without a zone counts as carrying no weight.
            lo::Zone* zone = first->zone();
            const double weight = zone ? MaterialHooks::instance().lineWeight(*zone, first, second) : 0.0;
            // Weight over the horizontal area it rests on: 15 on 0.25 * 3 = 0.75 gives a stress of
            // 20.
            stress = weight / (t * projected);
        }
    }
    // A tensile stress beyond the strength leaves no capacity, never a negative one.
    const double alongX = std::max(0.0, sagAlong + stress) * modulus;
    // The second strength is used without the normal stress, so neither a grid nor the depth
    // setting changes this part.
    const double alongY = sagNormal * modulus;
    MaterialSquareVoverCriterion::capacityNormalToLine(first, second, alongX, alongX, alongY, alongY, sagging,
                                                       hogging);
}

void MaterialMasonry::copyFrom(const ult::Material& other)
{
    MaterialSquareVoverCriterion::copyFrom(other);
    const auto* source = dynamic_cast<const MaterialMasonry*>(&other);
    // From any other kind of material only what the base classes copy is taken over.
    if (!source)
        return;
    flexuralTensileStrength1_ = source->flexuralTensileStrength1_;
    flexuralTensileStrength2_ = source->flexuralTensileStrength2_;
    stressIncreaseWithDepth_ = source->stressIncreaseWithDepth_;
    // Each material edits a grid of its own.
    const auto* grid = dynamic_cast<const clf::GridValues*>(source->overridenStresses_);
    if (!grid)
        return;
    // Sharing the source's pointer would let "Change..." on one material alter the stresses of the
    // other.
    auto* copy = new clf::GridValues(*grid);
    overridenStresses_ = copy;
    if (lo::Project* project = lo::Project::current())
        project->spatialValues()->add(copy);
    // Nothing until grids have a scene object of their own.
    copy->createSceneObject();
    copy->updateViewer();
}

QStringList MaterialMasonry::csvFields(QStringList& lines, bool newType) const
{
    // The order has to follow the joined header below, because readColumns() pairs names and
    // values by position.
    const QStringList fields = MaterialCsv::commonFields(*this)
                               << MaterialCsv::number(flexuralTensileStrength1_)
                               << MaterialCsv::number(flexuralTensileStrength2_)
                               << (stressIncreaseWithDepth_ ? tr("true") : tr("false"));
    const QStringList result = MaterialCsv::lines(Material::csvHeader() + csvHeader(), fields, newType);
    // The same lines are appended to the caller's list and returned; newType decides whether the
    // header line comes first.
    lines << result;
    return result;
}

int MaterialMasonry::readCsvFields(const QStringList& fields, const QStringList& header)
{
    MaterialCsv::Record record;
    // The values are gathered in locals, since addDefinition() may find the record already present
    // and this material must then stay unchanged. A column the file lacks leaves 0 or false.
    double strength1 = 0.0;
    double strength2 = 0.0;
    bool depth = false;
    // Columns are matched by name, so their order in the file does not matter, and a name not
    // listed here, such as "type", is passed over.
    MaterialCsv::readColumns(fields, header, [&](const QString& column, const QString& value) {
        if (column == QLatin1String("name"))
            record.name = value;
        else if (column == QLatin1String("unit weight"))
            record.unitWeight = MaterialCsv::toNumber(value);
        else if (column == QLatin1String("thickness"))
            record.thickness = MaterialCsv::toNumber(value);
        else if (column == QLatin1String("flexural_1"))
            strength1 = MaterialCsv::toNumber(value);
        else if (column == QLatin1String("flexural_2"))
            strength2 = MaterialCsv::toNumber(value);
        else if (column == QLatin1String("stress depth increase"))
            depth = value == tr("true");
        else if (column == QLatin1String("color"))
            MaterialCsv::readColour(value, record);
    });
    // Answers the number of definitions added, 0 or 1.
    return MaterialCsv::addDefinition(
        *this, record, MaterialCsv::UnitWeightAndColour,
        [&](const Material& present) {
            // The static cast holds because addDefinition() asks this only of a material whose
            // class is exactly that of this one.
            const auto& other = static_cast<const MaterialMasonry&>(present);
            return MaterialCsv::sameNumber(strength1, other.flexuralTensileStrength1_) &&
                   MaterialCsv::sameNumber(strength2, other.flexuralTensileStrength2_) &&
                   depth == other.stressIncreaseWithDepth_;
        },
        [&] {
            // Runs once a free name is found and set, and before the new definition is made around
            // this material.
            setUnitWeight(record.unitWeight);
            setThickness(record.thickness);
            flexuralTensileStrength1_ = strength1;
            flexuralTensileStrength2_ = strength2;
            stressIncreaseWithDepth_ = depth;
        });
}

} // namespace zelk

// The slab in the product report: the solid objects table and the
// structural definitions the zones use, in one table per kind of material.
#include "zelk/ReportData.h"

#include "zelk/Material.h"
#include "zelk/MaterialMasonry.h"
#include "zelk/MaterialMasonryShear.h"
#include "zelk/MaterialSquareVoverCriterion.h"
#include "zelk/PhysicalDefinition.h"
#include "zelk/Project.h"
#include "zelk/Zone.h"

#include "lo/Project.h"

#include "report/ReportGenerator.h"
#include "report/ReportTable.h"
#include "report/ReportTableCell.h"
#include "report/ReportTableRow.h"
#include "report/ReportTextStyle.h"

#include "kernelObj/BaseContainer.h"
#include "kernelObj/UnitTable.h"
#include "obj/ReportTextRun.h"
#include "shape/Line.h"
#include "shape/Point.h"
#include "shape/Polygon.h"

#include <QCoreApplication>

#include <functional>
#include <typeinfo>
#include <vector>

namespace zelk {

using clf::ReportTextStyle;

namespace {

// These numbers go straight to UnitTable::formatValue through formatted(), so the values matter
// and not the order: a new entry needs its explicit number.
enum Dimension { Length = 0, UnitWeight = 4, Angle = 10, MomentPerLength = 13 };
// N/m² (Pa): the stresses are written in the pressure unit.
const int stressUnit = 42;

// Writes a value with six significant digits in the unit the table holds for the dimension, so
// 0.12345678 in an unscaled unit becomes 0.123457.
QString formatted(double value, int dimension)
{
    return clf::UnitTable::instance().formatValue(value, dimension, 1.0, 'g', 6);
}

// Names one particular unit instead of a dimension, which is why it calls formatUnitValue and must
// not be given a Dimension.
QString stress(double value)
{
    return clf::UnitTable::instance().formatUnitValue(value, stressUnit, 1.0, 'g', 6);
}

// The short label of the zone that owns the shape ("B3"); empty without one.
QString ownerLabel(const clf::Object* shape)
{
    // A line or polygon reaches its zone through its parent. A null shape, or a parent that is not
    // a zone, ends as an empty label and not as an error, and addSolidRow relies on that.
    const auto* owner = shape ? dynamic_cast<const eng::Zone*>(shape->parent()) : nullptr;
    return owner ? owner->shortLabel() : QString();
}

QString unitNote(const char* text)
{
    // Translation comes first, so the translated text must keep placeholders such as #L and #P;
    // they are replaced by unit names afterwards. The lookup uses the "QObject" context, not the
    // one of this class.
    QString note = QCoreApplication::translate("QObject", text);
    return clf::UnitTable::replacePlaceholders(note);
}

} // namespace

// ---- solid objects

void ReportData::addSolidObjects()
{
    // Lists the solids that carry self weight, one row each through addSolidRow. The heading goes
    // out before the table is filled, and the footnote after it explains the star that addSolidRow
    // puts behind the ID.
    text(tr("Solid Objects"), ReportTextStyle::Heading2, subHeadingColour());
    const auto solids = table();
    clf::ReportTableRow* header = newRow(solids.get(), 1, 300);
    header->addCell(cell(tr("ID")));
    // This heading spans two columns, so the vertex cell in addSolidRow has to span two as well or
    // the later cells would shift under the wrong headings.
    header->addCell(cell(tr("Vertex IDs (x, y)"), 2));
    header->addCell(cell(tr("Boundary IDs")));
    header->addCell(cell(tr("Baseline Nodal Spacing (x / y)")));
    header->addCell(cell(tr("Structural Definition(s)")));
    solids->addRow(header);
    for (Zone* zone : Project::productZones(project()))
        if (zone->isSolid() && zone->selfWeightFactor() > 0.0)
            addSolidRow(zone, solids.get());
    writeTable(solids.get(), 6);
    text(tr("* Loaded solid (self weight)."), ReportTextStyle::Italic, black());
    generator_->addParagraphBreak();
}

void ReportData::addSolidRow(eng::Zone* zone, clf::ReportTable* table)
{
    // The first region shape stands for the solid. A zone with no shapes, or whose first shape is
    // no polygon, gets no row.
    const std::vector<clf::Shape*> shapes = zone->regionShapes();
    const auto* polygon = shapes.empty() ? nullptr : dynamic_cast<const clf::Polygon*>(shapes.front());
    if (!polygon)
        return;
    const auto* dloZone = dynamic_cast<const dlo::Zone*>(zone);
    // The factor is tested again here because the method can be called for any zone: one that is
    // no dlo::Zone, or has no positive factor, is listed without the star.
    const QString marker = dloZone && dloZone->selfWeightFactor() > 0.0 ? tr("*") : QString();
    // The label of the zone owning the polygon is preferred, and the zone's own label fills in
    // when the polygon has no owning zone.
    QString id = ownerLabel(polygon);
    if (id.isEmpty())
        id = zone->shortLabel();

    QStringList vertices;
    for (int i = 0; i < polygon->numPoints(); ++i)
        vertices << pointText(polygon->point(i));
    // One entry per polygon line, in line order. A line without an owning zone still adds an empty
    // entry, so entry i keeps belonging to line i.
    QStringList boundaries;
    for (int i = 0; i < polygon->numLines(); ++i)
        boundaries << ownerLabel(polygon->line(i));
    QStringList definitions;
    if (const auto* held = zone->physicalDefinitions())
        for (int i = 0; i < held->count(); ++i)
            if (const eng::PhysicalDefinition* definition = held->at(i))
                definitions << definition->name().toQString();
    // A solid without definitions shows a dash, so that the cell is visibly empty on purpose.
    if (definitions.isEmpty())
        definitions << QStringLiteral("-");

    clf::ReportTableRow* body = newRow(table, 0, 300);
    body->addCell(cell(id + marker));
    clf::ReportTableCell* points = newCell(vertices, 1);
    points->setColSpan(2);
    body->addCell(points);
    body->addCell(newCell(boundaries, 1));
    body->addCell(cell(formatted(zone->xSpacing(), Length) + QStringLiteral(" / ")
                       + formatted(zone->ySpacing(), Length)));
    body->addCell(newCell(definitions, 1));
    table->addRow(body);
}

// ---- structural definitions

struct ReportData::DefinitionTable {
    // Title, note and plain header labels are kept as untranslated literals; addDefinitionTable
    // translates them when it writes the table.
    const char* title;
    const char* note;
    QColor noteColour;
    std::vector<const char*> header;
    // Header cells made of runs, after the plain ones.
    std::vector<std::vector<clf::ReportTextRun>> fragments;
    // Relative column widths. In the four tables below they add up to 11, so a column of width 1
    // looks the same in each. Where the columns use less, one last entry takes up the rest: the
    // rigid table has four columns and the widths 1, 2, 1, 1, 6.
    QList<float> widths;
    // The values after the key and the name; false leaves the definition out.
    std::function<bool(const Material*, QStringList&)> values;
};

// Sorts the definitions held by the product's zones into four lists by material, then writes one
// table per list. The lists live until the end of this method, which covers the calls that read
// them.
void ReportData::addStructuralDefinitions()
{
    text(tr("Structural Definitions"), ReportTextStyle::Heading1, headingColour());
    Definitions flexural(QStringLiteral("BaseContainer"));
    Definitions rigid(QStringLiteral("BaseContainer"));
    Definitions masonry(QStringLiteral("BaseContainer"));
    Definitions shear(QStringLiteral("BaseContainer"));
    for (Zone* zone : Project::productZones(project())) {
        const auto* held = zone->physicalDefinitions();
        if (!held)
            continue;
        for (int i = 0; i < held->count(); ++i) {
            auto* definition = dynamic_cast<PhysicalDefinition*>(held->at(i));
            if (!definition)
                continue;
            const Material* material = definition->material();
            // Flexural is the fallback: a definition with no material, or with one that matches
            // none of the tests, lands there and is left to that table's values function. Shear is
            // tested before masonry, so a material passing both counts as shear. The rigid test
            // compares the exact type, since a cast to Material would accept the derived materials
            // too.
            Definitions* kind = &flexural;
            if (dynamic_cast<const MaterialMasonryShear*>(material))
                kind = &shear;
            else if (dynamic_cast<const MaterialMasonry*>(material))
                kind = &masonry;
            else if (material && typeid(*material) == typeid(Material))
                kind = &rigid;
            // Zones often share a definition, so it is added once, at the place where it was first
            // met: one held by three zones gives one row.
            if (kind->indexOf(definition) < 0)
                kind->add(definition);
        }
    }
    addFlexuralDefinitions(&flexural);
    addRigidDefinitions(&rigid);
    addMasonryDefinitions(&masonry);
    addMasonryShearDefinitions(&shear);
}

// Common writer of the four tables. The kind supplies texts, widths and a function that either
// fills the values of a row or rejects the definition.
void ReportData::addDefinitionTable(const DefinitionTable& kind, Definitions* definitions)
{
    // An empty list writes nothing at all, not even the heading, so a project without masonry has
    // no masonry section.
    if (!definitions || definitions->count() == 0)
        return;
    text(tr(kind.title), ReportTextStyle::Heading2, subHeadingColour());
    generator_->addParagraphBreak();
    text(unitNote(kind.note), ReportTextStyle::Italic, kind.noteColour);
    const auto listed = table();
    clf::ReportTableRow* header = newRow(listed.get(), 1, 300);
    for (const char* label : kind.header)
        header->addCell(cell(tr(label)));
    // The kind is const and its runs are reused by value, so each cell gets its own heap copy of a
    // run. These headings follow the plain ones, and the values must be in that same order.
    for (const auto& runs : kind.fragments) {
        clf::ReportTableCell* made = cell(QString());
        for (const clf::ReportTextRun& run : runs)
            made->addTextRun(new clf::ReportTextRun(run));
        header->addCell(made);
    }
    listed->addRow(header);
    for (int i = 0; i < definitions->count(); ++i) {
        PhysicalDefinition* definition = definitions->at(i);
        // The list starts empty for each definition, and the values are asked for before a row is
        // created, so a rejected definition leaves no half-made row behind.
        QStringList values;
        if (!definition || !kind.values(definition->material(), values))
            continue;
        clf::ReportTableRow* body = newRow(listed.get(), 0, 300);
        // Key and name fill the first two columns, so the values function has to supply one value
        // for each remaining heading: eight for the ten columns of the flexural table.
        body->addCell(keyCell(definition));
        body->addCell(cell(definition->name().toQString()));
        for (const QString& value : values)
            body->addCell(cell(value));
        listed->addRow(body);
    }
    // The widths are specific to the kind, so the table is given them here and goes directly to
    // the generator instead of through writeTable.
    listed->setColumnWidths(kind.widths);
    generator_->addTable(listed.get());
    generator_->addParagraphBreak();
    generator_->addLineBreak();
}

namespace {

// Thickness and unit weight, which every table starts with.
void addCommonValues(const Material* material, QStringList& values)
{
    values << formatted(material->thickness(), Length) << formatted(material->unitWeight(), UnitWeight);
}

std::vector<clf::ReportTextRun> capacityRuns(const char* first, const char* sign)
{
    using Run = clf::ReportTextRun;
    // Three runs make one symbol: "First: M" on the line, p as a subscript, then the sign as a
    // superscript. Plain header labels cannot do this, hence the separate fragments.
    return {Run(QString::fromLatin1(first), Run::NormalFont, static_cast<int>(Run::Normal)),
            Run(QStringLiteral("p"), Run::NormalFont, static_cast<int>(Run::Subscript)),
            Run(QString::fromLatin1(sign), Run::NormalFont, static_cast<int>(Run::Superscript))};
}

// Made of runs, though it has no raised or lowered part, so that the angle can stand between the
// capacity headings, which are fragments too.
std::vector<clf::ReportTextRun> angleRuns(const char* first)
{
    using Run = clf::ReportTextRun;
    return {Run(QString::fromLatin1(first), Run::NormalFont, static_cast<int>(Run::Normal)),
            Run(QStringLiteral("Angle"), Run::NormalFont, static_cast<int>(Run::Normal))};
}

} // namespace

void ReportData::addFlexuralDefinitions(Definitions* definitions)
{
    const DefinitionTable flexural{
        "Flexural",
        "(unit weights (weight densities) in #F_V, plastic moments of resistance in #BM_L, thicknesses in #L, "
        "angles in degrees)",
        black(),
        {"Key", "Name", "Thickness", "Unit Weight"},
        {capacityRuns("First: M", "+"), capacityRuns("First: M", "-"), angleRuns("First: "),
         capacityRuns("Second: M", "+"), capacityRuns("Second: M", "-"), angleRuns("Second: ")},
        {1, 2, 1, 1, 1, 1, 1, 1, 1, 1},
        // Von Mises and opening definitions come here too but have no row.
        [](const Material* material, QStringList& values) {
            const auto* square = dynamic_cast<const MaterialSquareVoverCriterion*>(material);
            if (!square)
                return false;
            addCommonValues(square, values);
            // The order mirrors the fragments above: sagging under "+", hogging under "-", then
            // the angle, first for direction 1 and then for direction 2. Changing one list means
            // changing the other.
            values << formatted(square->momentCapacity1Sag(), MomentPerLength)
                   << formatted(square->momentCapacity1Hog(), MomentPerLength) << formatted(square->angle1(), Angle)
                   << formatted(square->momentCapacity2Sag(), MomentPerLength)
                   << formatted(square->momentCapacity2Hog(), MomentPerLength) << formatted(square->angle2(), Angle);
            return true;
        }};
    addDefinitionTable(flexural, definitions);
}

void ReportData::addRigidDefinitions(Definitions* definitions)
{
    const DefinitionTable rigid{
        "Rigid",
        "\n(unit weights (weight densities) in #F_V, thicknesses in #L)",
        noteColour(),
        {"Key", "Name", "Thickness", "Unit Weight"},
        {},
        {1, 2, 1, 1, 6},
        [](const Material* material, QStringList& values) {
            // Any material is accepted here, because addStructuralDefinitions has already picked
            // out the rigid ones by exact type.
            if (!material)
                return false;
            addCommonValues(material, values);
            return true;
        }};
    addDefinitionTable(rigid, definitions);
}

void ReportData::addMasonryDefinitions(Definitions* definitions)
{
    const DefinitionTable masonry{
        "Masonry",
        "\n(unit weights (weight densities) in #F_V, flexural stress in #P, thicknesses in #L)",
        noteColour(),
        {"Key", "Name", "Thickness", "Unit Weight",
         "Flexural Stress X", "Flexural Stress Y"},
        {},
        {1, 2, 1, 1, 1, 1, 4},
        [](const Material* material, QStringList& values) {
            const auto* walls = dynamic_cast<const MaterialMasonry*>(material);
            if (!walls)
                return false;
            addCommonValues(walls, values);
            // Strength 1 goes under the X heading and strength 2 under Y. Both are stresses, so
            // they use stress() and match the #P in the note.
            values << stress(walls->flexuralTensileStrength1()) << stress(walls->flexuralTensileStrength2());
            return true;
        }};
    addDefinitionTable(masonry, definitions);
}

void ReportData::addMasonryShearDefinitions(Definitions* definitions)
{
    const DefinitionTable shear{
        "Shear",
        "\n(stresses in #P, thicknesses in #L)",
        noteColour(),
        {"Key", "Name", "Thickness",
         "Friction Coefficient", "Initial Shear Stress",
         "Max. Shear Stress"},
        {},
        {1, 2, 1, 1, 1, 1, 4},
        [](const Material* material, QStringList& values) {
            const auto* joint = dynamic_cast<const MaterialMasonryShear*>(material);
            if (!joint)
                return false;
            // This table has no unit weight column, so the thickness is written alone and not
            // through addCommonValues. The friction coefficient is a pure ratio and passes -1 in
            // place of a Dimension.
            values << formatted(joint->thickness(), Length) << formatted(joint->frictionCoef(), -1)
                   << stress(joint->shearStrength()) << stress(joint->maxShearStrength());
            return true;
        }};
    addDefinitionTable(shear, definitions);
}

} // namespace zelk

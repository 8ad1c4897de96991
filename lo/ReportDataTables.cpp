// The partial-factor, geometry, boundary and load sections of the
// layout-optimisation report, and the texts of vertices and flags.
#include "lo/ReportData.h"

#include "lo/Project.h"
#include "lo/ReportOptionsData.h"
#include "lo/Scenario.h"
#include "lo/Zone.h"

#include "report/ReportGenerator.h"
#include "report/ReportTable.h"
#include "report/ReportTableCell.h"
#include "report/ReportTableRow.h"
#include "report/ReportTextStyle.h"

#include "eng/AttachedLoad.h"
#include "eng/DesignFactors.h"
#include "eng/PhysicalDefinition.h"
#include "kernelObj/BaseContainer.h"
#include "clfbase/String.h"
#include "kernelObj/UnitTable.h"
#include "shape/Line.h"
#include "shape/Point.h"
#include "kernelObj/Product.h"

#include <QCoreApplication>
#include <QLocale>

#include <vector>

namespace lo {

using clf::ReportTextStyle;

namespace {

// Shared number format of the tables: general notation with precision 6. Callers pass dimension -1
// for counts and factors, 0 for the nodal spacing and 8 for load components.
QString formatted(double value, int dimension)
{
    return clf::UnitTable::instance().formatValue(value, dimension, 1.0, 'g', 6);
}

// A note of the context "QObject" with its unit placeholders replaced.
QString unitNote(const char* text)
{
    // The text is translated with its placeholders still in it, so a translation must keep marks
    // such as #L for the replacement that follows.
    QString note = QCoreApplication::translate("QObject", text);
    return clf::UnitTable::replacePlaceholders(note);
}

// The layer's zones among the project's parts, in order.
std::vector<eng::Zone*> zonesOf(Project* project)
{
    std::vector<eng::Zone*> zones;
    // A missing project or parts container gives an empty list, so callers can loop over the
    // result without a test of their own.
    if (!project || !project->parts())
        return zones;
    for (int i = 0; i < project->parts()->count(); ++i)
        if (auto* zone = dynamic_cast<Zone*>(project->parts()->at(i)))
            zones.push_back(zone);
    return zones;
}

// The boundary's line: the first shape of its region when that is a line.
const clf::Line* lineOf(eng::Zone* zone)
{
    const std::vector<clf::Shape*> shapes = zone->regionShapes();
    // The empty test must come first, since front() on an empty vector is undefined. A first shape
    // that is not a line also gives null, and both row writers then leave the zone out.
    return shapes.empty() ? nullptr : dynamic_cast<const clf::Line*>(shapes.front());
}

// The short label of the zone that owns the shape ("B3"); empty without one.
QString ownerLabel(const clf::Object* shape)
{
    // The cast of a null parent is null too, so a shape without a parent and one whose parent is
    // not a zone both end as an empty label.
    const auto* owner = shape ? dynamic_cast<const eng::Zone*>(shape->parent()) : nullptr;
    return owner ? owner->shortLabel() : QString();
}

} // namespace

// ---- partial factors

void ReportData::addPartialFactors()
{
    Scenario* scenario = options()->scenario();
    text(tr("Partial Factors"), ReportTextStyle::Heading1, subHeadingColour());
    Scenarios all(QStringLiteral("BaseContainer"));
    // The result is ignored on purpose of the flow here: what matters is the filled container, and
    // an empty one simply leads to no table.
    collectLoadCases(&all);
    Scenarios chunk(QStringLiteral("BaseContainer"));
    int count = 0;
    // Splits the cases into sets of four, the number of factor columns a table has room for. Nine
    // cases give tables of 4, 4 and 1; the chunk is cleared and the count reset after each full
    // set, or the next table would repeat earlier cases.
    for (int i = 0; i < all.count(); ++i) {
        chunk.add(all.at(i));
        if (++count == 4) {
            addPartialFactorSet(&chunk);
            chunk.clear();
            count = 0;
        }
    }
    // Writes the last one to three cases. With a multiple of four, or no cases at all, nothing is
    // left over and no empty table appears.
    if (count > 0)
        addPartialFactorSet(&chunk);
    // Without a report scenario there is no case to name.
    if (scenario)
        text(tr("*These partial factors were used in %1 (described in this report).")
                 .arg(scenario->name().toQString()),
             ReportTextStyle::Italic, black());
    generator_->addParagraphBreak();
}

// Appends to whatever the container already holds, without clearing it. A missing project or case
// list adds nothing, and the result is false in every case, so it can't be used to tell whether
// cases were found.
bool ReportData::collectLoadCases(Scenarios* scenarios)
{
    Project* current = project();
    if (current && current->loadCases())
        for (int i = 0; i < current->loadCases()->count(); ++i)
            scenarios->add(current->loadCases()->at(i));
    return false;
}

void ReportData::addPartialFactorSet(Scenarios* scenarios)
{
    // Every table but the first this builder ever wrote follows a break.
    if (tabulatedScenarioCount_ > 0)
        generator_->addParagraphBreak();
    // Raised only after the break test above, so the first set sees 0. With nine cases the three
    // calls see 0, 4 and 8, and the breaks come before the second and third tables.
    tabulatedScenarioCount_ += scenarios->count();
    const auto factors = table();
    // The rows come from this hook, so it has to run before the table is written. The six columns
    // are two for the label and one for each of four scenarios.
    addPartialFactorHeader(scenarios, factors.get());
    writeTable(factors.get(), 6);
}

// Common body of the six factor rows below. The label arrives untranslated and is translated here;
// the factor is a plain function pointer, so the lambdas passed in can't capture anything.
void ReportData::addFactorRow(clf::ReportTable* table, const char* label, FactorOf factor, ult::LoadCase* s1,
                              ult::LoadCase* s2, ult::LoadCase* s3, ult::LoadCase* s4)
{
    clf::ReportTableRow* body = newRow(table, 0, 300);
    body->addCell(cell(tr(label), 2));
    // All four places are visited even when a pointer is null, so a short last set still gets four
    // cells and the columns stay aligned.
    for (ult::LoadCase* scenario : {s1, s2, s3, s4}) {
        // A scenario that refers to no design factors leaves its cell empty.
        const bool known = scenario && scenario->designFactors();
        // The factor is called only when the design factors are known, because the lambdas
        // dereference designFactors() without a test.
        body->addCell(cell(known ? formatted(factor(*scenario), -1) : QString()));
    }
    table->addRow(body);
}

void ReportData::addUnfavourablePermanentRow(clf::ReportTable* table, ult::LoadCase* s1, ult::LoadCase* s2,
                                             ult::LoadCase* s3, ult::LoadCase* s4)
{
    // The lambda relies on addFactorRow having checked the scenario and its design factors;
    // calling it directly would need the same check. This holds for the five rows that follow as
    // well.
    addFactorRow(
        table, "Unfavourable: permanent",
        [](const ult::LoadCase& s) { return s.designFactors()->unfavourablePermanent(); }, s1, s2, s3, s4);
}

void ReportData::addUnfavourableVariableRow(clf::ReportTable* table, ult::LoadCase* s1, ult::LoadCase* s2,
                                            ult::LoadCase* s3, ult::LoadCase* s4)
{
    addFactorRow(
        table, "Unfavourable: variable",
        [](const ult::LoadCase& s) { return s.designFactors()->unfavourableVariable(); }, s1, s2, s3, s4);
}

void ReportData::addUnfavourableAccidentalRow(clf::ReportTable* table, ult::LoadCase* s1, ult::LoadCase* s2,
                                              ult::LoadCase* s3, ult::LoadCase* s4)
{
    addFactorRow(
        table, "Unfavourable: accidental",
        [](const ult::LoadCase& s) { return s.designFactors()->unfavourableAccidental(); }, s1, s2, s3, s4);
}

void ReportData::addFavourablePermanentRow(clf::ReportTable* table, ult::LoadCase* s1, ult::LoadCase* s2,
                                           ult::LoadCase* s3, ult::LoadCase* s4)
{
    addFactorRow(
        table, "Favourable: permanent",
        [](const ult::LoadCase& s) { return s.designFactors()->favourablePermanent(); }, s1, s2, s3, s4);
}

void ReportData::addFavourableVariableRow(clf::ReportTable* table, ult::LoadCase* s1, ult::LoadCase* s2,
                                          ult::LoadCase* s3, ult::LoadCase* s4)
{
    addFactorRow(
        table, "Favourable: variable",
        [](const ult::LoadCase& s) { return s.designFactors()->favourableVariable(); }, s1, s2, s3, s4);
}

void ReportData::addFavourableAccidentalRow(clf::ReportTable* table, ult::LoadCase* s1, ult::LoadCase* s2,
                                            ult::LoadCase* s3, ult::LoadCase* s4)
{
    addFactorRow(
        table, "Favourable: accidental",
        [](const ult::LoadCase& s) { return s.designFactors()->favourableAccidental(); }, s1, s2, s3, s4);
}

// ---- geometry and boundaries

void ReportData::addGeometry()
{
    Project* current = project();
    // Leaves before the heading, so without a project the section is absent altogether. Later
    // calls may then use the project without a test.
    if (!current)
        return;
    text(tr("Geometry"), ReportTextStyle::Heading1, headingColour());
    generator_->addParagraphBreak();
    text(unitNote("(all distances in #L)"), ReportTextStyle::Italic, noteColour());
    generator_->addParagraphBreak();
    text(tr("All Geometrical Objects"), ReportTextStyle::Heading2, subHeadingColour());
    const auto counts = table();
    clf::ReportTableRow* header = newRow(counts.get(), 1, 300);
    // Three labels of two columns each fill the six columns given to writeTable.
    for (const char* label : {"No. of Vertices (V)", "No. of Boundaries (B)", "No. of Solids (S)"})
        header->addCell(cell(tr(label), 2));
    counts->addRow(header);
    clf::ReportTableRow* body = newRow(counts.get(), 0, 300);
    // The order must match the labels above: 0-D zones count as vertices, 1-D as boundaries and
    // 2-D as solids.
    for (unsigned int number : {current->zones0D(), current->zones1D(), current->zones2D()})
        body->addCell(cell(formatted(number, -1), 2));
    counts->addRow(body);
    writeTable(counts.get(), 6);
    generator_->addParagraphBreak();
    addBoundaryObjects();
    addSolidObjects();
}

void ReportData::addBoundaryObjects()
{
    text(tr("Boundary Objects"), ReportTextStyle::Heading2, subHeadingColour());
    const auto boundaries = table();
    addBoundaryHeader(boundaries.get());
    // Without a project this loop has nothing to visit, and the section still shows its heading,
    // the header row and the note.
    for (eng::Zone* zone : zonesOf(project()))
        if (zone->isBoundary())
            addBoundaryRow(boundaries.get(), zone);
    writeTable(boundaries.get(), 6);
    text(tr("* Loaded boundary."), ReportTextStyle::Italic, black());
    generator_->addParagraphBreak();
}

void ReportData::addBoundaryHeader(clf::ReportTable* table)
{
    clf::ReportTableRow* header = newRow(table, 0, 300);
    header->setKind(1);
    const bool structural = clf::product().structuralDefinitions;
    // Six labels, in the order in which addBoundaryRow adds its cells; a change to one needs the
    // same change in the other. The product decides only the wording of the last.
    for (const char* label : {"ID", "Start Vertex ID (x, y)", "End Vertex ID (x, y)", "Baseline Nodal Spacing",
                              "Support Type", structural ? "Structural Definition(s)" : "Material(s)"})
        header->addCell(cell(tr(label)));
    table->addRow(header);
}

void ReportData::addBoundaryRow(clf::ReportTable* table, eng::Zone* zone)
{
    // A boundary whose first shape is not a line has no end vertices to show, so it gets no row.
    const clf::Line* line = lineOf(zone);
    if (!line)
        return;
    // The star is explained by the note that addBoundaryObjects writes under the table.
    const QString marker = zone->hasNonZeroLoad() ? tr("*") : QString();
    // The label comes from the zone that owns the line, which need not be this zone; the zone's
    // own label serves only when the line has no labelled owner.
    QString id = ownerLabel(line);
    if (id.isEmpty())
        id = zone->shortLabel();
    // Each side without a definition shows "-"; a spacer separates the sides.
    QStringList lines;
    // Tells whether the current side already has a name. For A, spacer, B the lines are A and B;
    // for spacer, B they are "-" and B; for A, spacer they are A and "-"; an empty list gives a
    // single "-".
    bool lastWasName = false;
    if (const auto* definitions = zone->physicalDefinitions())
        for (int i = 0; i < definitions->count(); ++i) {
            const eng::PhysicalDefinition* definition = definitions->at(i);
            // A null entry is passed over without touching the flag, so it counts neither as a
            // name nor as a separator.
            if (!definition)
                continue;
            if (definition->isSpacer()) {
                if (!lastWasName)
                    lines << QStringLiteral("-");
                // The spacer opens a new side, which has no name yet.
                lastWasName = false;
            } else {
                lines << definition->name().toQString();
                lastWasName = true;
            }
        }
    // The last side has no spacer after it, so its missing name is filled in here.
    if (!lastWasName)
        lines << QStringLiteral("-");

    clf::ReportTableRow* body = newRow(table, 0, 300);
    body->addCell(cell(id + marker));
    body->addCell(cell(startVertexText(line)));
    body->addCell(cell(endVertexText(line)));
    body->addCell(cell(formatted(zone->xSpacing(), 0)));
    body->addCell(cell(zone->supportTypeText()));
    // All definition lines go into one cell, so the row keeps its six cells however many
    // definitions there are.
    body->addCell(newCell(lines, 1));
    table->addRow(body);
}

void ReportData::addPhysicalDefinitions(eng::Zone* zone, clf::ReportTable* table)
{
    const int count = zone->numberOfPhysicalDefinitions();
    clf::ReportTableRow* header = newRow(table, 1, 300);
    // The heading spans one column per definition, but three when there are none or just one: a
    // count of 5 spans 5, a count of 1 spans 3.
    header->addCell(cell(tr("Physical Definitions:"), count <= 1 ? 3 : count));
    table->addRow(header);
    QStringList names;
    // Null entries become empty texts to keep their place in the row. Unlike addBoundaryRow, this
    // lists spacers by name too.
    if (const auto* definitions = zone->physicalDefinitions())
        for (int i = 0; i < definitions->count(); ++i)
            names << (definitions->at(i) ? definitions->at(i)->name().toQString() : QString());
    table->addRow(row(table, names, 0));
}

// ---- loads

void ReportData::addLoads()
{
    text(tr("Loads"), ReportTextStyle::Heading2, subHeadingColour());
    text(unitNote("(normal and shear loads in #P)"), ReportTextStyle::Italic, noteColour());
    generator_->addParagraphBreak();
    // The breaks around the two parts are written even when no boundary is loaded or addSolidLoads
    // does nothing.
    addBoundaryLoads();
    generator_->addParagraphBreak();
    addSolidLoads();
    generator_->addParagraphBreak();
}

void ReportData::addBoundaryLoads()
{
    const std::vector<eng::Zone*> zones = zonesOf(project());
    std::vector<eng::Zone*> boundaries;
    bool anyLoaded = false;
    // The zones are gathered and tested before any output, since the heading and table must not
    // appear when no boundary carries a load.
    for (eng::Zone* zone : zones)
        if (zone->isBoundary()) {
            boundaries.push_back(zone);
            anyLoaded = anyLoaded || zone->hasNonZeroLoad();
        }
    if (!anyLoaded)
        return;
    text(tr("Boundary Objects"), ReportTextStyle::Heading2, subHeadingColour());
    const auto loads = table();
    // Six titles in the order of the cells in addLoadRows, with Normal before Shear.
    loads->addRow(row(loads.get(),
                      {tr("Loaded Object"), tr("Type"), tr("Loading Type"), tr("Adequacy?"), tr("Normal"),
                       tr("Shear")},
                      1));
    // Unloaded boundaries are passed on too; addLoadRows adds no row for them.
    for (eng::Zone* zone : boundaries)
        addLoadRows(loads.get(), zone);
    writeTable(loads.get(), 6);
}

void ReportData::addLoadRows(clf::ReportTable* table, eng::Zone* zone)
{
    // Loads without the adequacy flag first, then the adequacy loads.
    std::vector<const eng::AttachedLoad*> gathered;
    if (const auto* loads = zone->loads())
        for (int type : {1, 2})
            for (int i = 0; i < loads->count(); ++i) {
                const eng::AttachedLoad* load = loads->at(i);
                // Zero forces are dropped here, as are null entries and loads of a type other than
                // 1 or 2. The outer loop over the types sets the order; within a type the zone's
                // own order is kept.
                if (load && load->type() == type && !load->isZeroForce())
                    gathered.push_back(load);
            }
    const clf::Line* line = lineOf(zone);
    // Either condition ends the method before a row is made, so a zone adds one row per gathered
    // load or none.
    if (gathered.empty() || !line)
        return;
    QString id = ownerLabel(line);
    if (id.isEmpty())
        id = zone->shortLabel();
    // The direction belongs to the zone, so all its loads show the same one. It is compared with
    // fixed English words and only then translated; a text other than these two, even an empty
    // one, reads as favourable.
    const QString direction = zone->loadingDirectionText();
    const QString loadingType = direction == QLatin1String("Unfavourable") ? tr("unfavourable")
                                : direction == QLatin1String("Neutral")    ? tr("neutral")
                                                                           : tr("favourable");
    // The y component goes under Normal and the x component under Shear, so fy comes before fx.
    for (const eng::AttachedLoad* load : gathered)
        table->addRow(row(table,
                          {id, load->loadCategoryName(), loadingType, boolText(load->adequacy()),
                           formatted(load->fy(), 8), formatted(load->fx(), 8)},
                          0));
}

// Two header rows of seven columns: the group row spans 1 + 3 + 3, and the second row has one cell
// for the line and three for each group.
void ReportData::addLoadHeader(clf::ReportTable* table)
{
    clf::ReportTableRow* groups = newRow(table, 0, 300);
    groups->setKind(1);
    groups->addCell(cell(QString()));
    groups->addCell(cell(tr("Live Load"), 3));
    groups->addCell(cell(tr("Dead Load"), 3));
    table->addRow(groups);
    table->addRow(row(table, {tr("Line"), tr("Fx"), tr("Fy"), tr("Moment"), tr("Fx"), tr("Fy"), tr("Moment")}, 1));
}

// ---- texts

QString ReportData::vertexText(const clf::Point* point, const QString& separator) const
{
    // The line methods and pointText pass their points on untested, so the null case is settled
    // here with an empty text.
    if (!point)
        return QString();
    // Every digit the user gave: far corners apart print apart.
    const clf::UnitTable& units = clf::UnitTable::instance();
    // The separator follows the list separator: with a comma there, a space gives "V1 (0, 2.5)"
    // and an empty one "V1 (0,2.5)". A point without an owning zone has no label, and its text
    // starts at the space before the bracket.
    return ownerLabel(point) + QStringLiteral(" (") + units.formatExact(point->x(), 0) + clf::listSeparator()
           + separator + units.formatExact(point->y(), 0) + QStringLiteral(")");
}

QString ReportData::startVertexText(const clf::Line* line) const
{
    // Only the line needs a test here; a line without a first point is handled by vertexText.
    return line ? vertexText(line->firstPoint(), QStringLiteral(" ")) : QString();
}

QString ReportData::endVertexText(const clf::Line* line) const
{
    return line ? vertexText(line->lastPoint(), QStringLiteral(" ")) : QString();
}

QString ReportData::pointText(const clf::Point* point) const
{
    // The empty separator gives the compact form without a space between the coordinates.
    return vertexText(point, QString());
}

QString ReportData::boolText(bool flag) const
{
    // The words are translated, so the result is for display and should not be compared with fixed
    // text.
    return flag ? tr("true") : tr("false");
}

} // namespace lo

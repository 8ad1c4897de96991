// The load cases of the product report: the load case table with the note
// on the critical case, the partial-factor tables and the loads section,
// and the self weights of the solids.
#include "zelk/ReportData.h"

#include "zelk/Project.h"
#include "zelk/Zone.h"

#include "lo/Project.h"
#include "lo/ReportOptionsData.h"
#include "lo/Scenario.h"

#include "report/ReportGenerator.h"
#include "report/ReportTable.h"
#include "report/ReportTableCell.h"
#include "report/ReportTableRow.h"
#include "report/ReportTextStyle.h"

#include "clfbase/Exception.h"
#include "eng/LineLoad.h"
#include "eng/Load.h"
#include "eng/LoadInfo.h"
#include "eng/PartialSafetyFactors.h"
#include "eng/PointLoad.h"
#include "eng/SelfWeightLoad.h"
#include "kernelObj/BaseContainer.h"
#include "kernelObj/UnitTable.h"
#include "shape/Point.h"

#include <QCoreApplication>
#include <QLocale>

#include <memory>

namespace zelk {

using clf::ReportTextStyle;

namespace {

// The second argument chooses the unit conversion: addSelfWeightLoads passes 4 for a unit weight,
// while the -1 here serves figures without a unit, such as case numbers, partial factors and
// adequacy factors.
QString plainNumber(double value)
{
    return clf::UnitTable::instance().formatValue(value, -1, 1.0, 'g', 6);
}

// A point or line load's place in the editor's form, "(x,y)" or
// "(x,y) - (x,y)", with every digit given; other loads name their zone.
QString positionOf(const eng::Load* load)
{
    // The editor's form: a decimal point whatever the locale.
    const clf::UnitTable& units = clf::UnitTable::instance();
    // Shared by point and line loads so that both write a point alike. A line from the origin to
    // (5, 0) reads "(0,0) - (5,0)".
    const auto place = [&units](const clf::Point& point) {
        return QStringLiteral("(%1,%2)").arg(units.formatExact(point.x(), 0, QLocale::c()),
                                             units.formatExact(point.y(), 0, QLocale::c()));
    };
    // A point load that has no point falls through to the zone text at the end, as does a line
    // load that lacks either end.
    if (const auto* single = dynamic_cast<const eng::PointLoad*>(load))
        if (single->point())
            return place(*single->point());
    if (const auto* line = dynamic_cast<const eng::LineLoad*>(load))
        if (line->point1() && line->point2())
            return place(*line->point1()) + QStringLiteral(" - ") + place(*line->point2());
    return load->locationText();
}

// The scenario's partial factor set; null when it names none of the
// project's sets.
eng::PartialSafetyFactors* factorSetOf(const ult::LoadCase* loadCase)
{
    // A dynamic_cast of null gives null, so a null load case is allowed here. collectLoadCases and
    // the padded columns of the factor table depend on that.
    const auto* scenario = dynamic_cast<const lo::Scenario*>(loadCase);
    if (!scenario)
        return nullptr;
    // The lookup can throw when the set is missing. Catching it here turns that into null, so one
    // lost set blanks its cells and does not stop the report.
    try {
        return scenario->partialSafetyFactors();
    } catch (const clf::Exception&) {
        return nullptr;
    }
}

QString setName(const ult::LoadCase* loadCase)
{
    // A case without a set gives an empty name, which leaves the cell blank.
    const eng::PartialSafetyFactors* set = factorSetOf(loadCase);
    return set ? set->name().toQString() : QString();
}

// Rounded to four significant digits first: the report shows no more
// precision than the solve has.
double fourDigits(double value)
{
    // The same locale writes and reads the text, so its decimal sign and digit grouping survive
    // the round trip. 1.23456 becomes "1.235" and then 1.235; 123456 becomes 123500.
    const QLocale locale;
    return locale.toDouble(locale.toString(value, 'G', 4));
}

} // namespace

// ---- load case table and the critical case

void ReportData::addLoadCaseSummary()
{
    lo::Project* current = project();
    if (!current || !current->loadCases())
        return;
    const auto summary = table();
    summary->addRow(
        row(summary.get(), {tr("Load Case"), tr("Partial Factor Set"), tr("Analysis Type"), tr("Adequacy Factor")}, 1));
    // May be null when the report has no scenario; then no row is starred.
    const lo::Scenario* own = options()->scenario();
    // The solve type belongs to the project, so each row repeats the same analysis text. A type
    // other than 0 or 1 leaves that cell empty.
    const int type = current->solveType();
    const QString analysis = type == 0   ? QCoreApplication::translate("ult::Project", "Factor Load(s)")
                             : type == 1 ? QCoreApplication::translate("ult::Project", "Factor Strength(s)")
                                         : QString();
    for (int i = 0; i < current->loadCases()->count(); ++i) {
        ult::LoadCase* loadCase = current->loadCases()->at(i);
        if (!loadCase)
            continue;
        // The report's own case gets a star after its number, which the note from addSummary
        // explains, and the same last argument to row() as the header. The number is the list
        // place plus one, so a null entry leaves a gap: entries 1 and 3 stay 1 and 3.
        const bool isOwn = own && loadCase == own;
        summary->addRow(row(summary.get(),
                            {plainNumber(i + 1) + (isOwn ? QStringLiteral("*") : QString()), setName(loadCase),
                             analysis, plainNumber(fourDigits(loadCase->result()))},
                            isOwn ? 1 : 0));
    }
    summary->setColumnWidths({1, 3, 1, 1, 1});
    generator_->addTable(summary.get());
}

void ReportData::addSummary()
{
    // The base class writes its summary first; the note on the starred case has to follow it.
    lo::ReportData::addSummary();
    lo::Project* current = project();
    lo::Scenario* own = options()->scenario();
    // Before a solve named a critical case (or after a failed one) there is
    // nothing to say about it.
    const int critical = current ? current->criticalLoadCaseIndex() : -1;
    // Critical cases are numbered from 1, so both 0 and -1 mean none. A missing project gives -1,
    // and the range test then fails before the project is touched.
    if (own && critical >= 1 && critical <= current->numLoadCases()) {
        QString note;
        // Compares numbers, not pointers: loadCaseNumber has to count from 1 as
        // criticalLoadCaseIndex does.
        if (current->loadCaseNumber(own) == critical)
            note = tr("*This report provides details of this load case, which has been identified as the most "
                      "critical.");
        else
            note = tr("*This report provides details of this load case, which has NOT been identified as the "
                      "most critical (the critical scenario is %1.)")
                       .arg(current->criticalLoadCase()->name().toQString());
        text(note, ReportTextStyle::Italic, black());
    }
    // The two line breaks are written with or without a note, so the spacing below the summary
    // stays the same.
    generator_->addLineBreak();
    generator_->addLineBreak();
}

// ---- partial factors

bool ReportData::collectLoadCases(Scenarios* scenarios)
{
    // Picks one load case for each different factor set, so the factor table has no repeated
    // columns. With sets A, A, B the first and third cases are taken. The result is false when no
    // case was added.
    lo::Project* current = project();
    if (!current || !current->loadCases())
        return false;
    QSet<const eng::PartialSafetyFactors*> seen;
    for (int i = 0; i < current->loadCases()->count(); ++i) {
        ult::LoadCase* loadCase = current->loadCases()->at(i);
        // Null counts as a set of its own: the first case without a set is added too, and later
        // ones without a set are skipped.
        const eng::PartialSafetyFactors* set = factorSetOf(loadCase);
        if (!loadCase || seen.contains(set))
            continue;
        seen.insert(set);
        scenarios->add(loadCase);
    }
    return !seen.isEmpty();
}

void ReportData::addPartialFactorHeader(Scenarios* scenarios, clf::ReportTable* table)
{
    // In spite of its name this method writes the whole table: the header, nine load factor rows
    // and the material row. The same four entries serve them all; scenarios past the fourth are
    // left out, and null fills the free places so that each row has the same number of cells.
    QList<ult::LoadCase*> entries;
    for (int i = 0; i < scenarios->count() && entries.size() < 4; ++i)
        if (dynamic_cast<lo::Scenario*>(scenarios->at(i)))
            entries << scenarios->at(i);
    while (entries.size() < 4)
        entries << nullptr;

    // The star marks the factor set, not the case. collectLoadCases keeps the first case with a
    // set, so the starred column may come from another case that shares the report scenario's set.
    const eng::PartialSafetyFactors* ownSet = factorSetOf(options()->scenario());
    clf::ReportTableRow* header = newRow(table, 1, 300);
    // The label cell's 2 has to match the one in addValueRow, or the values would no longer stand
    // under their set names.
    header->addCell(cell(tr("Factor"), 2));
    for (ult::LoadCase* entry : entries) {
        clf::ReportTableCell* column = cell(QString());
        if (entry) {
            // Testing the set itself first keeps a column without a set unstarred when the
            // report's scenario has none either, as two nulls would compare equal.
            const eng::PartialSafetyFactors* set = factorSetOf(entry);
            column->setText(setName(entry) + (set && set == ownSet ? QStringLiteral("*") : QString()));
        }
        header->addCell(column);
    }
    table->addRow(header);

    // Loading type 2 is neutral, 1 unfavourable and 0 favourable; category 0 is permanent, 1
    // variable and 2 accidental. The pairs go straight to Scenario::loadFactor, so label and codes
    // must stay together. addFactorRow translates the labels.
    static const struct {
        const char* label;
        int loadingType;
        int category;
    } rows[] = {
        {"Neutral: permanent", 2, 0},      {"Neutral: variable", 2, 1},      {"Neutral: accidental", 2, 2},
        {"Unfavourable: permanent", 1, 0}, {"Unfavourable: variable", 1, 1}, {"Unfavourable: accidental", 1, 2},
        {"Favourable: permanent", 0, 0},   {"Favourable: variable", 0, 1},   {"Favourable: accidental", 0, 2},
    };
    for (const auto& factor : rows)
        addFactorRow(table, factor.label, factor.loadingType, factor.category, entries);
    addMaterialFactorRow(table, entries);
}

void ReportData::addFactorRow(clf::ReportTable* table, const char* label, int loadingType, int category,
                              const QList<ult::LoadCase*>& entries)
{
    QStringList values;
    // A null entry fails the cast and gives an empty text, which keeps the row at four values.
    for (ult::LoadCase* entry : entries) {
        const auto* scenario = dynamic_cast<const lo::Scenario*>(entry);
        // A scenario whose set is gone leaves its cell empty.
        values << (scenario && factorSetOf(scenario) ? plainNumber(scenario->loadFactor(loadingType, category))
                                                     : QString());
    }
    addValueRow(table, tr(label), values);
}

// The material factor is read from the set itself, with no loading type or category, which is why
// it has a method of its own beside addFactorRow.
void ReportData::addMaterialFactorRow(clf::ReportTable* table, const QList<ult::LoadCase*>& entries)
{
    QStringList values;
    for (ult::LoadCase* entry : entries) {
        const eng::PartialSafetyFactors* set = factorSetOf(entry);
        values << (set ? plainNumber(set->material()) : QString());
    }
    addValueRow(table, tr("Material"), values);
}

void ReportData::addValueRow(clf::ReportTable* table, const QString& label, const QStringList& values)
{
    // Lays out one label cell and one cell for each value. It does not check the count, so callers
    // pass as many values as the header has columns.
    clf::ReportTableRow* body = newRow(table, 0, 300);
    body->addCell(cell(label, 2));
    for (const QString& value : values) {
        clf::ReportTableCell* made = cell(QString());
        made->setText(value);
        body->addCell(made);
    }
    table->addRow(body);
}

// ---- loads

void ReportData::addLoadSection()
{
    lo::Project* current = project();
    if (!current)
        return;
    text(tr("Loads"), ReportTextStyle::Heading1, subHeadingColour());
    // The table functions return a table made with new that the caller must delete. The unique_ptr
    // does so after the generator has been given it.
    const std::unique_ptr<clf::ReportTable> definitions(loadDefinitionsTable());
    generator_->addTable(definitions.get());
    generator_->addParagraphBreak();
    // The heading and the definitions are already written here, so a project without load cases
    // still lists its loads.
    if (!current->loadCases())
        return;
    for (int i = 0; i < current->loadCases()->count(); ++i) {
        ult::LoadCase* loadCase = current->loadCases()->at(i);
        if (!loadCase)
            continue;
        text(loadCase->name().toQString(), ReportTextStyle::Heading2, subHeadingColour());
        const std::unique_ptr<clf::ReportTable> loads(loadCaseLoadsTable(loadCase));
        generator_->addTable(loads.get());
        generator_->addParagraphBreak();
    }
}

QSet<eng::LoadInfo*> ReportData::collectUsedLoadDefinitions() const
{
    QSet<eng::LoadInfo*> used;
    lo::Project* current = project();
    if (!current || !current->loadInfos())
        return used;
    for (int i = 0; i < current->loadInfos()->count(); ++i) {
        eng::LoadInfo* info = current->loadInfos()->at(i);
        // Definitions that no load uses are left out. Null entries are skipped too, so the set
        // never holds null, and loadDefinitionsTable counts on that.
        if (info && info->numberOfLoads() != 0)
            used.insert(info);
    }
    return used;
}

clf::ReportTable* ReportData::loadDefinitionsTable()
{
    const QSet<eng::LoadInfo*> used = collectUsedLoadDefinitions();
    clf::ReportTable* definitions = newTable(true);
    definitions->setColumnWidths(equalWidths(6));
    definitions->addRow(row(definitions, {tr("Load"), tr("Value"), tr("Units"), tr("Load Type")}, 1));
    lo::Project* current = project();
    if (current && current->loadInfos())
        for (int i = 0; i < current->loadInfos()->count(); ++i) {
            eng::LoadInfo* info = current->loadInfos()->at(i);
            if (used.contains(info))
                definitions->addRow(row(definitions,
                                        {info->name().toQString(), info->valueText(), info->unitText(),
                                         eng::Load::categoryText(info->category())},
                                        0));
        }
    return definitions;
}

clf::ReportTable* ReportData::loadCaseLoadsTable(ult::LoadCase* loadCase)
{
    clf::ReportTable* loads = newTable(true);
    loads->setColumnWidths(equalWidths(6));
    loads->addRow(row(loads, {tr("Name"), tr("Action Type"), tr("Position"), tr("Adequacy")}, 1));
    // A null case or one without loads still gives a table, with just the header row.
    if (loadCase && loadCase->loads())
        for (int i = 0; i < loadCase->loads()->count(); ++i) {
            const eng::Load* load = loadCase->loads()->at(i);
            if (!load)
                continue;
            // A self weight load is shown under this fixed name whatever name it carries.
            const QString name = dynamic_cast<const eng::SelfWeightLoad*>(load) ? QStringLiteral("Self weight")
                                                                                : load->name().toQString();
            loads->addRow(row(loads,
                              {name, clf::BaseLoad::directionName(load->direction()), positionOf(load),
                               boolText(load->adequacy())},
                              0));
        }
    return loads;
}

// ---- self weights

void ReportData::addSolidLoads()
{
    // Gathered before anything is written, so that a project with no solid zone of positive self
    // weight gets no heading and no empty table.
    std::vector<Zone*> loaded;
    for (Zone* zone : Project::productZones(project()))
        if (zone->isSolid() && zone->selfWeightFactor() > 0.0)
            loaded.push_back(zone);
    if (loaded.empty())
        return;
    text(tr("Solid Objects"), ReportTextStyle::Heading2, subHeadingColour());
    const auto loads = table();
    clf::ReportTableRow* header = newRow(loads.get(), 1, 300);
    header->addCell(cell(tr("Loaded Object")));
    // The type cell takes three columns, so the row fills 1 + 3 + 1 + 1 = 6, the count given to
    // writeTable. The rows of addSelfWeightLoads have to follow the same pattern.
    header->addCell(cell(tr("Type"), 3));
    header->addCell(cell(tr("Loading Type")));
    header->addCell(cell(tr("Adequacy?")));
    loads->addRow(header);
    for (Zone* zone : loaded)
        addSelfWeightLoads(loads.get(), zone);
    writeTable(loads.get(), 6);
}

void ReportData::addSelfWeightLoads(clf::ReportTable* table, eng::Zone* zone)
{
    // A zone that is null or not of the product's class adds no row.
    auto* product = dynamic_cast<Zone*>(zone);
    if (!product)
        return;
    QString type = QCoreApplication::translate("QObject", "Permanent (unfactored self weight: %1 #F_V)");
    // Changes the text in place, turning #F_V into the current unit while %1 is still open for the
    // value below.
    clf::UnitTable::replacePlaceholders(type);
    // The factor goes through the unit-weight conversion, as the label's unit says.
    type = type.arg(clf::UnitTable::instance().formatValue(product->selfWeightFactor(), 4, 1.0, 'g', 6));
    const QString direction = product->loadingDirectionText();
    // The direction is compared with its English words, and anything that is neither
    // "Unfavourable" nor "Neutral" is reported as favourable.
    const QString loadingType = direction == QLatin1String("Unfavourable") ? tr("unfavourable")
                                : direction == QLatin1String("Neutral")    ? tr("neutral")
                                                                           : tr("favourable");
    clf::ReportTableRow* body = newRow(table, 0, 300);
    body->addCell(cell(product->shortLabel()));
    body->addCell(cell(type, 3));
    body->addCell(cell(loadingType));
    body->addCell(cell(boolText(product->adequacy())));
    table->addRow(body);
}

} // namespace zelk

/*
 * Writes a material as a CSV record and turns a record back into a definition, without keeping any
 * state. Export goes from commonFields(), to which the material appends its own values, to
 * lines(); import goes from readColumns(), whose callback fills a Record, to addDefinition(),
 * which skips, renames or adds. sameNumber() recognises exported values by repeating the rounding
 * of number(), so the import follows any change of the written precision.
 */
#include "zelk/MaterialCsv.h"

#include "zelk/Material.h"
#include "zelk/PhysicalDefinition.h"

#include "lo/CsvLine.h"
#include "lo/Project.h"

#include "clfbase/Color.h"
#include "kernel/OutputText.h"

#include <cmath>
#include <typeinfo>

namespace zelk {

QString MaterialCsv::number(double value) { return QString::number(value, 'g', 6); }

QString MaterialCsv::colourText(const clf::Color* colour)
{
    const clf::Color black;
    const clf::Color& shown = colour ? *colour : black;
    return QStringLiteral("%1_%2_%3").arg(shown.red()).arg(shown.green()).arg(shown.blue());
}

QStringList MaterialCsv::commonFields(const Material& material, bool withBody)
{
    // Null for a material without a product definition, which is then written under its own name
    // and in black.
    const lo::PhysicalDefinition* definition = material.physicalDefinition();
    QStringList fields;
    fields << (definition ? definition->name() : material.name()).toQString() << material.idName().toQString();
    // Without the body two fields drop out and the colour moves up, so the header used with the
    // record must lack the same two columns: readColumns() pairs by position.
    if (withBody)
        fields << number(material.unitWeight()) << number(material.thickness());
    fields << colourText(definition ? definition->color() : nullptr);
    return fields;
}

QStringList MaterialCsv::lines(const QStringList& header, const QStringList& fields, bool withHeader)
{
    QStringList result;
    if (withHeader)
        result << lo::CsvLine::join(header);
    result << lo::CsvLine::join(fields);
    return result;
}

void MaterialCsv::readColumns(const QStringList& values, const QStringList& header,
                              const std::function<void(const QString&, const QString&)>& read)
{
    // Values beyond the last header column are ignored too.
    const int count = std::min(values.size(), header.size());
    for (int i = 0; i < count; ++i)
        read(header.at(i).toLower(), values.at(i));
}

double MaterialCsv::toNumber(const QString& text)
{
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    return ok && std::isfinite(value) ? value : 0.0;
}

bool MaterialCsv::sameNumber(double read, double present)
{
    // A stored 1.0 / 3 is written as "0.333333". Read back it differs from the stored value, but
    // number(present) parses to the same 0.333333, so the two match; 0.3334 matches neither way.
    return read == present || read == toNumber(number(present));
}

void MaterialCsv::readColour(const QString& text, Record& record)
{
    const QStringList parts = text.split(QLatin1Char('_'));
    if (parts.size() != 3)
        return;
    // A part that is no unsigned number becomes 0: "210_x_30" gives 210, 0, 30.
    record.red = static_cast<int>(parts.at(0).toUInt(nullptr, 10));
    record.green = static_cast<int>(parts.at(1).toUInt(nullptr, 10));
    record.blue = static_cast<int>(parts.at(2).toUInt(nullptr, 10));
}

// The material is named, filled and attached only on the way to answering 1; after a 0 no
// definition refers to it and set() has not run.
int MaterialCsv::addDefinition(Material& material, Record record, Duplicate duplicate,
                               const std::function<bool(const Material& present)>& sameRest,
                               const std::function<void()>& set)
{
    lo::Project* project = lo::Project::current();
    if (!project)
        return 0;
    // Each new name is looked up again, so the loop ends at a free name or at an equal record. An
    // altered record imported twice can thus meet, on the second run, the renamed definition of
    // the first.
    while (lo::PhysicalDefinition* present = project->physicalDefinitionByMaterialName(record.name)) {
        const clf::Color* colour = present->color();
        const bool sameColour = colour && colour->red() == record.red && colour->green() == record.green &&
                                colour->blue() == record.blue;
        // Every column the record carries, in a material of its class.
        const auto* presentMaterial = dynamic_cast<const Material*>(present->material());
        // The exact class is compared, since the cast alone would accept a derived one. sameRest()
        // is called last in the test below, so it may rely on a non-null material of the same
        // class.
        const bool sameClass = presentMaterial && typeid(*presentMaterial) == typeid(material);
        const bool sameBody = duplicate == ColourOnly ||
                              (sameClass && presentMaterial->unitWeight() == record.unitWeight &&
                               sameNumber(record.thickness, presentMaterial->thickness()));
        if (sameColour && sameClass && sameBody && sameRest(*presentMaterial))
            return 0;
        record.name = clf::modifiedName(record.name);
    }
    // The loop may have changed the name, so it is set here and not left to set().
    material.setName(clf::String(record.name));
    set();
    auto* definition = new PhysicalDefinition(&material);
    definition->setColor(new clf::Color(record.red, record.green, record.blue, 255));
    definition->setReadOnly(false);
    project->addDefaultPhysicalDefinition(definition);
    return 1;
}

} // namespace zelk

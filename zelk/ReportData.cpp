/*
 * Writes the body of the report: the sections chosen in the report options go to the shared
 * generator in a fixed order, after whatever the layer's own addContent puts first. The order of
 * the calls in addContent is therefore the order of the printed report. The sections that write a
 * fixed text or a small table, About and the model settings, are filled in here, while the others
 * are called by name. They share the generator, the options and the project that the base class
 * hands out, and a project may be absent.
 */
#include "zelk/ReportData.h"

#include "lo/Project.h"
#include "lo/ReportOptionsData.h"

#include "report/ReportGenerator.h"
#include "report/ReportTable.h"
#include "report/ReportTableRow.h"
#include "report/ReportTextStyle.h"

#include <QLocale>

namespace zelk {

using clf::ReportTextStyle;

namespace {

// The preset's name of the target number of nodes; "Custom" for any other.
QString nodalDensityName(unsigned int target)
{
    // Walks the presets in their order and takes the first whose number matches. An entry called
    // "Custom" is passed over even when its number matches, so a real name listed after it can
    // still be found.
    for (const auto& preset : lo::Project::nodalDensityPresets())
        if (preset.second == target && preset.first != QLatin1String("Custom"))
            return preset.first;
    return QStringLiteral("Custom");
}

} // namespace

void ReportData::addContent()
{
    lo::ReportData::addContent();
    // Without a generator the work ends here, because the line breaks below and in the section
    // methods dereference it unchecked.
    if (!generator_)
        return;
    const lo::ReportOptionsData* chosen = options();
    if (chosen->about())
        addAbout();
    if (chosen->summary()) {
        addSummary();
        addFailureMechanism();
        // The analysis options belong to solve type 1 alone, and the project is tested first
        // because it can be null. The line break after them closes the summary for other solve
        // types too.
        if (project() && project()->solveType() == 1)
            addAnalysisOptions();
        generator_->addLineBreak();
    }
    if (chosen->geometry())
        addGeometry();
    if (chosen->materials())
        addStructuralDefinitions();
    if (chosen->partialFactors())
        addPartialFactors();
    if (chosen->loads())
        addLoadSection();
    // The product offers no free bodies: their sums would be checked, and
    // their equilibrium complaints printed, for a section nobody asked for.
    if (chosen->freeBodyDiagrams() && project() && project()->offersFreeBodyDiagrams())
        addFreeBodyDiagrams();
}

bool ReportData::copyLogo()
{
    const QString folder = formatFolder();
    return copyResourceIfMissing(QStringLiteral(":format/zelkLogo.png"), folder,
                                 folder + QStringLiteral("/zelkLogo.png"));
}

void ReportData::addAbout()
{
    text(tr("About this Report"), ReportTextStyle::Heading1, headingColour());
    static const char* const paragraphs[] = {
        "This report has been generated using Quellmarch:Zelk, a software application capable of directly "
        "identifying the critical failure mechanism for a wide variety of reinforced concrete slab problems. ",
        "Quellmarch:Zelk uses the Discontinuity Layout Optimization (DLO) procedure to obtain a solution [1, 2]. "
        "The procedure has three primary steps: i) nodes are distributed across the problem domain; ii) every "
        "node is connected to every other node with potential discontinuities (potential vover lines); "
        "iii) rigorous optimization identifies the critical subset of discontinuities, hence the critical "
        "failure mechanism and the margin of safety. ",
        "The accuracy of the solution is controlled by the nodal density. All translational mechanisms within "
        "the potential discontinuities are considered, and rotations along the edges of solid bodies can be "
        "identified, so that the solution found is the most critical one for the problem posed, without the "
        "mechanism being prescribed or failure modes being considered separately. The mechanism and the "
        "collapse load factor follow the upper bound theorem of plasticity. ",
        "Quellmarch:Zelk reports the solution to a problem both visually, as a collapse mechanism, and "
        "numerically in terms of an Adequacy Factor, which is defined as the factor by which specified loads "
        "must be increased, in order for the system under consideration to reach a collapse state. ",
        "REFERENCES",
        "[1] Application of discontinuity layout optimization to plane plasticity problems. Journal article.",
        "[2] Automatic vover-line analysis of slabs using discontinuity layout optimization. Journal article.",
    };
    // The entries are written in array order in one style, "REFERENCES" included, so a new
    // paragraph belongs at its place in the array.
    for (const char* paragraph : paragraphs)
        text(tr(paragraph), ReportTextStyle::Paragraph, black());
    generator_->addLineBreak();
}

void ReportData::addModelSettings()
{
    lo::Project* current = project();
    if (!current)
        return;
    const auto settings = table();
    settings->addRow(row(settings.get(), {tr("Target Nodal Density"), tr("Nodal Spacing Scale Factor")}, 1));
    // The target serves twice: as the key for the preset name and as the number in brackets. If no
    // preset has 750, the cell reads "Custom (750 nodes)".
    const unsigned int target = current->refinement();
    const QString density = nodalDensityName(target) + QStringLiteral(" (") + QLocale().toString(target)
                            + tr(" nodes") + QStringLiteral(")");
    settings->addRow(row(settings.get(), {density, QLocale().toString(current->nodalScaleFactor(), 'g', 6)}, 0));
    writeTable(settings.get(), 6);
    generator_->addLineBreak();
}

} // namespace zelk

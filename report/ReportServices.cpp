/*
 * Connects batch runs to report generation: the installed writer fetches the project's ReportData
 * and generates RTF with askOptions false, which skips the options dialog.
 */
#include "report/ReportServices.h"

#include "report/ReportData.h"

#include "kernel/Project.h"
#include "kernel/RunModes.h"

namespace clf {

bool writeBatchReport(Project* project, const QString& fileName)
{
    ReportData* report = project ? project->reportData() : nullptr;
    return report && report->generate(ReportData::Rtf, fileName, false);
}

void installReportServices()
{
    RunModes::setReportWriter(
        [](Project* project, const QString& fileName, double) { return writeBatchReport(project, fileName); });
}

} // namespace clf

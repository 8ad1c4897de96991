#pragma once

#include <QString>

namespace clf {

class Project;

// The batch run's report: the RTF report of the project's report content,
// without questions. False, and no file, for a project without one.
bool writeBatchReport(Project* project, const QString& fileName);

// Gives the batch run writeBatchReport as its report writer. Called by the
// start-up beside the register calls.
void installReportServices();

} // namespace clf

/*
 * Builds the answer table of a solve and the words for its outcomes. In the full table startRow()
 * opens a row, writeValues() adds the solution and writeProgress() the figures after it; the
 * compact table gets finished rows from writeScenarioRow(). Later cells are placed by column
 * number, so the header, the row's first cells and the offsets must change together.
 * pendingRescales_ ties the calls to each other: writeValues() counts rescaling retries in it,
 * startRow() opens no row while it is above zero, and statusText() clears it.
 */
#include "ult/SolveTable.h"

#include "ult/FullMessages.h"
#include "ult/Project.h"
#include "ult/Settings.h"
#include "ult/Solver.h"

#include "eng/Zone.h"
#include "kernel/Application.h"
#include "kernel/Settings.h"
#include "kernelObj/Product.h"
#include "mpl/Problem.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QLocale>

namespace ult {

// The flag adds a name cell after the scenario number and moves the later cells one column to the
// right. It has to agree with the header, which has a load case column only when the product's
// tableScenarioColumn is off.
SolveTable::SolveTable(bool namesLoadCase)
    : namesLoadCase_(namesLoadCase)
{
}

namespace {

clf::Application* app()
{
    return clf::Application::instance();
}

// Counts significant digits, as the 'G' format takes them: with the fallback of 4, 1.23456 is
// shown as 1.235.
int precision()
{
    clf::Settings* settings = clf::Settings::instance();
    return settings ? settings->solveAnswerPrecision() : 4;
}

// Without a current project the table is one of load factors.
bool strengthMode()
{
    Project* project = Project::current();
    return project && project->solveType() == 1;
}

// Looks the word up in the "Solver" context; where no translation is found, the source text itself
// comes back.
QString solverWord(const char* text)
{
    return QCoreApplication::translate("Solver", text);
}

// The two-argument arg() fills both places in one pass, so a %1 inside the text would stay as it
// is.
QString linkTo(const char* section, const QString& text)
{
    return QStringLiteral("<a href=\"sec:%1\">%2</a>").arg(QLatin1String(section), text);
}

} // namespace

// With fullMessage true the result may be a link even where statusText() or strengthStatusText()
// was asked for an unlinked text, so plain output needs fullMessage false as well.
QString SolveTable::valueText(double value, bool fullMessage)
{
    const QString number = QString::number(value, 'G', precision());
    if (!fullMessage)
        return number;
    Project* project = Project::current();
    const QString message = project ? project->resultMessage(value) : QString();
    // Only a null message means that there is nothing to link; an empty one that is not null still
    // gets a link.
    if (message.isNull())
        return number;
    // The size before the append is the index the message is about to get: with two messages in
    // the list, the link reads fullmsg:2. Removing or reordering entries would break links already
    // written.
    const int position = fullMessages.size();
    fullMessages.append(message);
    return QStringLiteral("<a href=\"fullmsg:%1\">%2</a>").arg(position).arg(number);
}

QString SolveTable::statusText(double value, int status, bool linked, bool fullMessage)
{
    QString suffix;
    // The first text made after the retries uses up the count, whatever its status and even when
    // the count is not displayed. With the scaling display on, two retries followed by an
    // unbounded solve read "unstable [2]"; an optimal value is shown without the count.
    if (pendingRescales_ > 0) {
        Settings* settings = Settings::instance();
        if (settings && settings->displayScalingInformation())
            suffix = QStringLiteral(" [%1]").arg(pendingRescales_);
        pendingRescales_ = 0;
    }
    QString plain;
    switch (status) {
    case mpl::Optimal:
        return valueText(value, fullMessage);
    case mpl::Unbounded:
        plain = solverWord("unstable%1").arg(suffix);
        return linked ? linkTo("analysisNoSolutionUnstable", plain) : plain;
    case mpl::Infeasible:
        plain = solverWord("locked%1").arg(suffix);
        return linked ? linkTo("analysisNoSolutionLocked", plain) : plain;
    // The value is shown although the solve ended short of optimal; the linked form strikes it
    // through to set it apart.
    case mpl::NearOptimal:
        plain = solverWord("%1%2").arg(QString::number(value, 'G', precision()), suffix);
        return linked ? QStringLiteral("<s>%1</s>").arg(linkTo("analysisNoSolutionSlowProgress", plain)) : plain;
    case mpl::Rescaled:
        plain = solverWord("scaling%1").arg(suffix);
        return linked ? linkTo("analysisNoSolutionScaling", QStringLiteral("scaling")) : plain;
    case mpl::StoppedByUser:
        plain = solverWord("terminated");
        return linked ? linkTo("analysisNoSolutionTerminated", plain) : plain;
    case mpl::SolutionInfoFailed:
        plain = solverWord("out of space");
        return linked ? linkTo("analysisNoSolutionOutOfSpace", QStringLiteral("out_of_space")) : plain;
    default:
        plain = solverWord("unknown");
        return linked ? linkTo("analysisNoSolutionUnknown", plain) : plain;
    }
}

QString SolveTable::strengthStatusText(double value, int status, const QString& message, bool linked, bool withMore,
                                   bool fullMessage)
{
    QString plain;
    QString link;
    // Decides whether "more..." may follow. It is cleared while the search goes on, for an exact
    // factor and for an undefined status; withMore can only take the link away, not force it.
    bool more = true;
    switch (status) {
    case eng::StrengthStatus::SearchGoesOn:
        plain = link = QString::number(value, 'G', precision());
        more = false;
        break;
    case eng::StrengthStatus::LockedEverywhere:
        plain = solverWord("locked");
        link = linkTo("analysisNoSolutionLocked", plain);
        break;
    case eng::StrengthStatus::UnstableEverywhere:
        plain = solverWord("unstable");
        link = linkTo("analysisNoSolutionUnstable", plain);
        break;
    case eng::StrengthStatus::UnknownResults:
        plain = solverWord("unknown");
        link = linkTo("analysisNoSolutionUnknown", plain);
        break;
    case eng::StrengthStatus::NotConverged:
        plain = solverWord("not converged");
        link = linkTo("analysisNoSolutionFound", plain);
        break;
    // These outcomes all carry a value. The four bracketed ones keep the "more..." link to the
    // message, the exact factor does not.
    case eng::StrengthStatus::ExactFactor:
    case eng::StrengthStatus::BracketedBySolved:
    case eng::StrengthStatus::BracketedLockedSolved:
    case eng::StrengthStatus::BracketedSolvedUnstable:
    case eng::StrengthStatus::BracketedLockedUnstable:
        plain = link = valueText(value, fullMessage);
        more = status != eng::StrengthStatus::ExactFactor;
        break;
    default:
        plain = link = solverWord("Undefined status");
        more = false;
        break;
    }
    const QString text = linked ? link : plain;
    if (!withMore || !more)
        return text;
    // arg() applies to the literal before the two strings are joined, so the message lands in this
    // link whatever the text before it contains.
    return text + QStringLiteral(" [<a href=\"msg:%1\">more...</a>]").arg(message);
}

void SolveTable::writeHeader(bool compact)
{
    clf::Application* application = app();
    Project* project = Project::current();
    if (!application)
        return;
    // Zones are counted through the current project; without one the line reports 0 nodes.
    const unsigned int nodes = project ? project->sumOverZones(&eng::Zone::numberOfRegionPoints) : 0;
    const QDateTime now = QDateTime::currentDateTime();
    const QString time = now.time().toString(Qt::TextDate);
    const QString date = now.date().toString(Qt::TextDate);
    if (compact)
        application->output(Solver::tr("Solving problem containing %1 nodes at %2 on %3... <br><br>").arg(nodes).arg(time, date));
    else
        // Counted only here: the list may still be filled beside the first solve.
        application->output(Solver::tr("Solving problem containing %1 nodes and %2 potential inter-node connections at %3 on %4... <br><br>")
                                .arg(nodes)
                                .arg(project ? project->sumOverZones(&eng::Zone::numberOfPotentialConnections) : 0u)
                                .arg(time, date));

    const clf::Product& product = clf::product();
    const bool strength = strengthMode();
    QStringList header;
    if (product.tableScenarioColumn)
        header << Solver::tr("Scenario");
    else
        header << Solver::tr("#") << Solver::tr("Load case");
    if (product.tablePartialFactors)
        header << Solver::tr("Partial factors");
    if (!compact)
        header << Solver::tr("Iteration") << Solver::tr("Variables") << Solver::tr("Constraints");
    if (product.tableScenarioColumn) {
        // The full table has room for both factors in strength mode. The compact one has a single
        // result column, because writeScenarioRow() writes a single result cell.
        if (!compact) {
            header << Solver::tr("Adequacy on load");
            if (strength)
                header << Solver::tr("Adequacy on strength");
        } else {
            header << (strength ? Solver::tr("Adequacy on strength") : Solver::tr("Adequacy on load"));
        }
    } else {
        header << Solver::tr("Solution");
    }
    if (!compact)
        header << Solver::tr("Violation%") << Solver::tr("Vars added") << Solver::tr("Cons added") << Solver::tr("Time(secs)");
    application->outputTableHeader(header);
}

// Returns false when no row was opened, but true for the compact table, where nothing is written
// yet. After a rescaled solve the count is 1, so the retry gets false here and its writeValues()
// fills the row that is already there.
bool SolveTable::startRow(bool compact, int scenario, const QString& name, const QString& factorSetName,
                          const QString& iterationText, int columns, int rows)
{
    // After a rescaling retry the retried row stays the last one.
    if (pendingRescales_ > 0)
        return false;
    clf::Application* application = app();
    if (!application)
        return false;
    if (!compact) {
        const QLocale locale = QLocale::system();
        QStringList cells;
        cells << locale.toString(scenario);
        if (namesLoadCase_)
            cells << name;
        // With the scenario number these make five cells, or six with the name; writeValues() and
        // writeProgress() count on that.
        cells << factorSetName << iterationText << locale.toString(columns) << locale.toString(rows);
        application->outputTableRow(cells);
    }
    return true;
}

void SolveTable::writeValues(bool compact, double loadValue, double strengthValue, int status, int strengthStatus,
                             const QString& message, bool linkStrength)
{
    // Tested before the compact flag, so that retries are counted for both tables. Nothing is
    // written for the rescaled solve itself: its row waits for the outcome of the retry.
    if (status == mpl::Rescaled) {
        ++pendingRescales_;
        return;
    }
    clf::Application* application = app();
    if (compact || !application)
        return;
    // The console cuts cells to their columns: no markup to cut there.
    const bool linked = !application->isExecuteMode() && !application->isTestMode();
    QStringList cells;
    cells << statusText(loadValue, status, linked, false);
    // linkStrength takes both the link and the "more..." part from the strength cell; the load
    // cell keeps its link.
    if (strengthMode())
        cells << strengthStatusText(strengthValue, strengthStatus, message, linkStrength && linked,
                                    linkStrength && linked, false);
    // Skips the cells startRow() wrote: the solution starts at column 5, or at 6 when the name
    // cell is there.
    application->updateOutputRow(cells, 5 + (namesLoadCase_ ? 1 : 0));
}

void SolveTable::writeProgress(bool compact, double violationPercent, int addedColumns, int addedRows,
                               double seconds)
{
    clf::Application* application = app();
    if (compact || !application)
        return;
    const QLocale locale = QLocale::system();
    QStringList cells;
    cells << locale.toString(violationPercent, 'g', 6) << locale.toString(addedColumns) << locale.toString(addedRows)
          << locale.toString(seconds, 'g', 6);
    // One column past the load value, and one more when a strength value follows it: with both a
    // name cell and strength mode that is 6 + 1 + 1 = 8.
    application->updateOutputRow(cells, 6 + (namesLoadCase_ ? 1 : 0) + (strengthMode() ? 1 : 0));
    // These are the row's last cells, so the console line ends here.
    if (application->isExecuteMode())
        application->writeConsole(QStringLiteral("\n"));
}

void SolveTable::writeScenarioRow(bool compact, int scenario, const QString& name, const QString& factorSetName,
                                  double loadValue, double strengthValue, int status, int strengthStatus,
                                  const QString& message)
{
    clf::Application* application = app();
    if (!compact || !application)
        return;
    QStringList cells;
    cells << QLocale::system().toString(scenario);
    if (namesLoadCase_)
        cells << name;
    cells << factorSetName;
    const bool linked = !application->isExecuteMode() && !application->isTestMode();
    // The strength result takes the place of the load result. Only the load branch goes through
    // statusText() and so uses up a pending rescale count.
    if (strengthMode())
        cells << strengthStatusText(strengthValue, strengthStatus, message, linked, linked, false);
    else
        cells << statusText(loadValue, status, linked, false);
    application->outputTableRow(cells);
}

QString SolveTable::progressText(bool strength, int scenario, int round, double value, int status,
                                 double strengthValue, int strengthStatus, const QString& message)
{
    // Unlinked and without full messages, as the text goes to a status bar. Making it clears the
    // pending rescale count, so a call between a rescaled solve and the retry's startRow() would
    // let the retry open a new row.
    const QString load = statusText(value, status, false, false);
    if (!strength)
        return Solver::tr("Solving - please wait... (scenario: %1 | iteration: %2 | adequacy on load(s): %3)")
            .arg(scenario)
            .arg(round)
            .arg(load);
    return Solver::tr("Solving - please wait... (scenario: %1 | iteration: %2 | adequacy on load(s): %3 | adequacy on "
                      "strength(s): %4)")
        .arg(scenario)
        .arg(round)
        .arg(load, strengthStatusText(strengthValue, strengthStatus, message, false, false, false));
}

} // namespace ult

// The solve table of the adaptive solver and the texts of its cells.
#include "ult/Solver.h"

#include "ult/FullMessages.h"
#include "ult/Project.h"
#include "ult/Settings.h"

#include "eng/Zone.h"
#include "kernel/Application.h"
#include "kernel/Settings.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QLocale>

namespace ult {

namespace {

clf::Application* app()
{
    return clf::Application::instance();
}

// Significant digits of the answers, 4 when there are no settings.
int precision()
{
    clf::Settings* settings = clf::Settings::instance();
    return settings ? settings->solveAnswerPrecision() : 4;
}

bool strengthMode()
{
    Project* project = Project::current();
    return project && project->solveType() == 1;
}

// Looks the word up in the translation context "Solver", which is not the context tr() uses inside
// this class.
QString solverWord(const char* text)
{
    return QCoreApplication::translate("Solver", text);
}

QString linkTo(const char* section, const QString& text)
{
    return QStringLiteral("<a href=\"sec:%1\">%2</a>").arg(QLatin1String(section), text);
}

} // namespace

// The link does not hold the message, only its place in fullMessages. The place is the list's size
// before the append, so with three messages stored the new one becomes "fullmsg:3". Entries must
// therefore keep their places as long as a text that links to them is shown.
QString Solver::valueText(double value, bool fullMessage)
{
    const QString number = QString::number(value, 'G', precision());
    if (!fullMessage)
        return number;
    Project* project = Project::current();
    const QString message = project ? project->resultMessage(value) : QString();
    // A null message means there is none for this value, and the plain number is returned. An
    // empty message that is not null still gets its link.
    if (message.isNull())
        return number;
    const int position = fullMessages.size();
    fullMessages.append(message);
    return QStringLiteral("<a href=\"fullmsg:%1\">%2</a>").arg(position).arg(number);
}

// Has a side effect: the count of pending rescales goes back to zero even when the settings hide
// it or the status does not show it. With two retries pending and the scaling information on,
// status 2 reads "unstable [2]", and the next call reads "unstable".
QString Solver::statusText(double value, int status, bool linked, bool fullMessage)
{
    QString suffix;
    if (pendingRescales_ > 0) {
        Settings* settings = Settings::instance();
        if (settings && settings->displayScalingInformation())
            suffix = QStringLiteral(" [%1]").arg(pendingRescales_);
        pendingRescales_ = 0;
    }
    QString plain;
    switch (status) {
    case 1:
        return valueText(value, fullMessage);
    case 2:
        plain = solverWord("unstable%1").arg(suffix);
        return linked ? linkTo("analysisNoSolutionUnstable", plain) : plain;
    case 4:
        plain = solverWord("locked%1").arg(suffix);
        return linked ? linkTo("analysisNoSolutionLocked", plain) : plain;
    // The load factor of a solve with slow progress is still shown, but struck through when
    // linked, so that it is not taken for an answer.
    case 32:
        plain = solverWord("%1%2").arg(QString::number(value, 'G', precision()), suffix);
        return linked ? QStringLiteral("<s>%1</s>").arg(linkTo("analysisNoSolutionSlowProgress", plain)) : plain;
    case 128:
        plain = solverWord("scaling%1").arg(suffix);
        return linked ? linkTo("analysisNoSolutionScaling", QStringLiteral("scaling")) : plain;
    case 16:
        plain = solverWord("terminated");
        return linked ? linkTo("analysisNoSolutionTerminated", plain) : plain;
    case 64:
        plain = solverWord("out of space");
        return linked ? linkTo("analysisNoSolutionOutOfSpace", QStringLiteral("out_of_space")) : plain;
    default:
        plain = solverWord("unknown");
        return linked ? linkTo("analysisNoSolutionUnknown", plain) : plain;
    }
}

// These status numbers are not those of statusText: here 1 is locked and 4 is unstable, while
// there 2 is unstable and 4 is locked. A status of one kind must not be passed to the other
// function.
QString Solver::strengthStatusText(double value, int status, const QString& message, bool linked, bool withMore,
                                   bool fullMessage)
{
    QString plain;
    QString link;
    bool more = true;
    switch (status) {
    case 0:
        plain = link = QString::number(value, 'G', precision());
        more = false;
        break;
    case 1:
        plain = solverWord("locked");
        link = linkTo("analysisNoSolutionLocked", plain);
        break;
    case 4:
        plain = solverWord("unstable");
        link = linkTo("analysisNoSolutionUnstable", plain);
        break;
    case 5:
        plain = solverWord("unknown");
        link = linkTo("analysisNoSolutionUnknown", plain);
        break;
    case 9:
        plain = solverWord("not converged");
        link = linkTo("analysisNoSolutionFound", plain);
        break;
    // These statuses all carry a factor worth showing. Status 2 alone gets no "more..." link, as
    // does status 0 above.
    case 2:
    case 3:
    case 6:
    case 7:
    case 8:
        plain = link = valueText(value, fullMessage);
        more = status != 2;
        break;
    default:
        plain = link = solverWord("Undefined status");
        more = false;
        break;
    }
    const QString text = linked ? link : plain;
    if (!withMore || !more)
        return text;
    // arg() works on the link's literal alone, before the two are joined, so a percent sign in the
    // cell text is left as it is.
    return text + QStringLiteral(" [<a href=\"msg:%1\">more...</a>]").arg(message);
}

void Solver::outputSolveHeader(bool compact)
{
    clf::Application* application = app();
    Project* project = Project::current();
    if (!application)
        return;
    // The counts are taken from the zones at the time of the call, so the zones have to be
    // prepared before the header is written. Without a project both are zero.
    const unsigned int nodes = project ? project->sumOverZones(&eng::Zone::numberOfRegionPoints) : 0;
    const unsigned int connections = project ? project->sumOverZones(&eng::Zone::numberOfPotentialConnections) : 0;
    const QDateTime now = QDateTime::currentDateTime();
    const QString time = now.time().toString(Qt::TextDate);
    const QString date = now.date().toString(Qt::TextDate);
    if (compact)
        application->output(tr("Solving problem containing %1 nodes at %2 on %3... <br><br>").arg(nodes).arg(time, date));
    else
        application->output(tr("Solving problem containing %1 nodes and %2 potential inter-node connections at %3 on %4... <br><br>")
                                .arg(nodes)
                                .arg(connections)
                                .arg(time, date));

    const QString applicationName = application->applicationName();
    const bool wexo = applicationName == QLatin1String("wexo");
    const bool tarno = applicationName == QLatin1String("tarno");
    const bool strength = strengthMode();
    QStringList header;
    if (wexo)
        header << tr("Scenario");
    else
        header << tr("#") << tr("Load case");
    if (!tarno)
        header << tr("Partial factors");
    // The cells of outputRowStart, outputIterationValues and outputIterationProgress fill these
    // columns from left to right; a column added here needs its cell there and new start positions
    // in the last two.
    if (!compact)
        header << tr("Iteration") << tr("Variables") << tr("Constraints");
    if (wexo) {
        if (!compact) {
            header << tr("Adequacy on load");
            if (strength)
                header << tr("Adequacy on strength");
        } else {
            // A compact row has one result cell, so the header names only the factor that the
            // solve looks for.
            header << (strength ? tr("Adequacy on strength") : tr("Adequacy on load"));
        }
    } else {
        header << tr("Solution");
    }
    if (!compact)
        header << tr("Violation%") << tr("Vars added") << tr("Cons added") << tr("Time(secs)");
    application->outputTableHeader(header);
}

// Opens the row that the iteration's values and progress are later written into. In compact mode
// no row is written, but pending events are still processed, so the application keeps responding
// during a long solve.
void Solver::outputRowStart(bool compact, int scenario, const QString& name, const QString& factorSetName,
                            const QString& iterationText, int columns, int rows)
{
    // After a rescaling retry the retried row stays the last one.
    if (pendingRescales_ > 0)
        return;
    clf::Application* application = app();
    if (!application)
        return;
    if (!compact) {
        const QLocale locale = QLocale::system();
        QStringList cells;
        cells << locale.toString(scenario);
        // This cell moves every later one by one place, which is why the two functions that update
        // the row add one to their positions when isZelk_ is set.
        if (isZelk_)
            cells << name;
        cells << factorSetName << iterationText << locale.toString(columns) << locale.toString(rows);
        application->outputTableRow(cells);
    }
    application->processEvents();
}

void Solver::outputIterationValues(bool compact, double loadValue, double strengthValue, int status,
                                   int strengthStatus, const QString& message, bool linkStrength)
{
    // The retry is counted before the compact test, so it counts in both modes. Nothing is
    // written: while the count is above zero outputRowStart opens no new row, and the next result
    // lands in the retried one, where statusText shows the count and clears it.
    if (status == 128) {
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
    if (strengthMode())
        cells << strengthStatusText(strengthValue, strengthStatus, message, linkStrength && linked,
                                    linkStrength && linked, false);
    // The row start wrote five cells: scenario, factor set, iteration, variables and constraints.
    // The results follow at position 5, or at 6 when the name is there too.
    application->updateOutputRow(cells, 5 + (isZelk_ ? 1 : 0));
}

void Solver::outputIterationProgress(bool compact, double violationPercent, int addedColumns, int addedRows,
                                     double seconds)
{
    clf::Application* application = app();
    if (compact || !application)
        return;
    const QLocale locale = QLocale::system();
    QStringList cells;
    cells << locale.toString(violationPercent, 'g', 6) << locale.toString(addedColumns) << locale.toString(addedRows)
          << locale.toString(seconds, 'g', 6);
    // Five cells of the row start and the load factor come first, then one more each for the name
    // and for the factor on strength. With both, the progress starts at 8.
    application->updateOutputRow(cells, 6 + (isZelk_ ? 1 : 0) + (strengthMode() ? 1 : 0));
    // These are the last cells of the row, so the console line ends here.
    if (application->isExecuteMode())
        application->writeConsole(QStringLiteral("\n"));
}

void Solver::outputScenarioRow(bool compact, int scenario, const QString& name, const QString& factorSetName,
                               double loadValue, double strengthValue, int status, int strengthStatus,
                               const QString& message)
{
    // The test is the reverse of the one in the iteration functions: callers may call them all in
    // either mode, and only those that fit it write.
    clf::Application* application = app();
    if (!compact || !application)
        return;
    QStringList cells;
    cells << QLocale::system().toString(scenario);
    if (isZelk_)
        cells << name;
    cells << factorSetName;
    const bool linked = !application->isExecuteMode() && !application->isTestMode();
    if (strengthMode())
        cells << strengthStatusText(strengthValue, strengthStatus, message, linked, linked, false);
    else
        cells << statusText(loadValue, status, linked, false);
    application->outputTableRow(cells);
}

} // namespace ult

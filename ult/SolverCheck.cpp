// The adaptive solver's check of the model before a solve.
#include "ult/Solver.h"

#include "ult/LoadCase.h"
#include "ult/Project.h"

#include "kernel/Application.h"
#include "kernel/FormInterface.h"
#include "kernel/OutputText.h"
#include "kernel/Settings.h"
#include "shape/DiagnosticList.h"

#include <QRegularExpression>

namespace ult {

namespace {

// A message of the checks as one plain line: no markup, no link.
QString plainText(const QString& text)
{
    // A sentence that only points at a help section ("For more details, see
    // here.") says nothing on a console: it goes with its link.
    static const QRegularExpression helpLink(
        QStringLiteral("[^.>]*<a\\b[^>]*href\\s*=\\s*[\"']sec:[^>]*>.*?</a>[^.<]*\\.?"));
    // Paragraphs and list items part words; links and emphasis vanish.
    static const QRegularExpression block(QStringLiteral("</?(p|li|ul|ol|br)\\b[^>]*>"));
    QString plain = clf::stripHtml(QString(text).remove(helpLink).replace(block, QStringLiteral(" ")));
    plain.replace(QLatin1String("&lt;"), QLatin1String("<"));
    plain.replace(QLatin1String("&gt;"), QLatin1String(">"));
    plain.replace(QLatin1String("&amp;"), QLatin1String("&"));
    return plain.simplified();
}

} // namespace

bool Solver::preSolveCheck()
{
    Project* project = Project::current();
    if (!project)
        return false;
    if (project->numLoadCases() == 0) {
        project->setLoadCaseCount(1);
        project->setDesignFactorsCount(1);
        if (LoadCase* first = project->loadCase(1)) {
            first->setDesignFactors(project->designFactors(1));
            first->activate();
        }
    }

    messageText_.clear();
    clf::DiagnosticList list;
    const bool warningsAccepted = project->preSolveWarnings(list);
    project->checkModel(list);

    QStringList texts[3];
    for (int i = 0; i < list.size(); ++i) {
        const clf::DiagnosticEntry entry = list.entry(i);
        if (entry.level() >= 0 && entry.level() <= 2)
            texts[entry.level()] << entry.text();
    }
    const int information = texts[0].size();
    const int warnings = texts[1].size();
    const int errors = texts[2].size();
    if (information > 0)
        messageText_ += QStringLiteral("Information (%1):\n(%2)\n\n").arg(information).arg(texts[0].join('\n'));
    if (warnings > 0)
        messageText_ += QStringLiteral("Warnings (%1):\n(%2)\n\n").arg(warnings).arg(texts[1].join('\n'));
    if (errors > 0)
        messageText_ += QStringLiteral("Errors (%1):\n(%2)\n").arg(errors).arg(texts[2].join('\n'));

    clf::Application* application = clf::Application::instance();
    const bool headless = !application || application->isTestMode() || application->isExecuteMode();
    if (application) {
        if (errors == 0 && warnings > 0)
            application->output(
                tr("<br>Diagnostic information messages: <a href='dialog:DiagnosticDialog'>%1 warning(s)</a>").arg(warnings));
        else if (errors == 0 && information > 0)
            application->output(
                tr("<br>Diagnostic information messages: <a href='dialog:DiagnosticDialog'>%1</a>").arg(information));
        else
            application->output(QStringLiteral(" "));
        // Nobody sees the dialog the link opens in these runs: the messages
        // themselves go to the console, as plain text.
        if (headless && errors == 0)
            for (int level : {1, 0})
                for (const QString& text : texts[level])
                    application->writeConsole(QStringLiteral(" - ") + plainText(text) + QLatin1Char('\n'));
    }
    if (!warningsAccepted)
        return false;

    if (headless) {
        if (errors > 0) {
            if (application) {
                application->writeConsole(tr("\nThis file could not be solved, because of %1 error(s).").arg(errors) +
                                          QLatin1Char('\n'));
                for (const QString& text : texts[2])
                    application->writeConsole(QStringLiteral(" - ") + plainText(text) + QLatin1Char('\n'));
            }
            return false;
        }
        return true;
    }

    clf::Settings* settings = clf::Settings::instance();
    const int level = settings ? settings->onSolveWarningDisplayLevel() : 1;
    if (errors > 0 || level == 0 || (level == 1 && warnings > 0)) {
        clf::FormInterface* form = clf::FormInterface::existing();
        // The output ends with why nothing was solved, so that an earlier
        // answer above it is not read as this model's.
        if (errors > 0) {
            if (form)
                form->showDiagnostics(list, false);
            if (application) {
                QString refusal = QStringLiteral("<b style=\"color: red; \">") +
                                  tr("This file could not be solved, because of %1 error(s).").arg(errors) +
                                  QStringLiteral("</b>");
                for (const QString& text : texts[2]) {
                    QString line = plainText(text);
                    line.replace(QLatin1Char('&'), QLatin1String("&amp;"));
                    line.replace(QLatin1Char('<'), QLatin1String("&lt;"));
                    line.replace(QLatin1Char('>'), QLatin1String("&gt;"));
                    refusal += QStringLiteral("<br> - ") + line;
                }
                application->output(refusal);
            }
            return false;
        }
        const bool accepted = form ? form->showDiagnostics(list, true) : true;
        if (!accepted && application)
            application->output(tr("The solve was cancelled in the Diagnostics dialog."));
        return accepted;
    }
    return true;
}

} // namespace ult

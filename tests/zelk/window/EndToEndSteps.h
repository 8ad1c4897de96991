#pragma once

// What the window's end-to-end runs share: a watch on windows nobody
// answers, the adequacy factor read from the output, and the batch run of
// a saved project.
#include "clv/GuiFixture.h"

#include <QPointer>
#include <QProcess>
#include <QRegularExpression>
#include <QTimer>

// A modal window still up three seconds later fails the test and is
// closed (after its screenshot), instead of hanging the run.
class UnansweredWindows : public QObject {
public:
    explicit UnansweredWindows(QString screenshot)
        : screenshot_(std::move(screenshot))
    {
        connect(&timer_, &QTimer::timeout, this, &UnansweredWindows::look);
        timer_.start(3000);
    }

private:
    void look()
    {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal && modal == last_) {
            auto* box = qobject_cast<QMessageBox*>(modal);
            saveScreenshot(modal, screenshot_);
            ADD_FAILURE() << "unanswered window: " << modal->windowTitle().toStdString() << ' '
                          << (box ? box->text().toStdString() : std::string());
            modal->close();
        }
        last_ = modal;
    }

    QString screenshot_;
    QTimer timer_;
    QPointer<QWidget> last_;
};

// The last adequacy factor the text reports; -1 without one.
inline double adequacyFactorIn(const QString& text)
{
    const QRegularExpression answer(QStringLiteral("Adequacy factor on applied load\\(s\\) is ([0-9.eE+-]+)"));
    QRegularExpressionMatchIterator matches = answer.globalMatch(text);
    double last = -1.0;
    while (matches.hasNext())
        last = matches.next().captured(1).toDouble();
    return last;
}

struct BatchRun {
    bool finished = false;
    int exitCode = -1;
    QString console;
};

// `zelk -x -nr` on the project file, without a display.
inline BatchRun batchRun(const QString& project)
{
    QProcess batch;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    batch.setProcessEnvironment(environment);
    batch.start(QStringLiteral(ZELK_PROGRAM), {QStringLiteral("-x"), QStringLiteral("-nr"), project});
    BatchRun run;
    run.finished = batch.waitForFinished(300000);
    run.exitCode = batch.exitCode();
    run.console = QString::fromUtf8(batch.readAllStandardOutput());
    return run;
}

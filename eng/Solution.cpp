/*
 * Keeps the iterations of a solve and reports them as rows of a table. appendIteration makes a
 * record current; updateOutput later ends that record, writes its row and shows the answer in the
 * status bar. Without an application the lines are dropped, and without a form the message is.
 * Numbers may repeat, so iteration searches from the newest back.
 */
#include "eng/Solution.h"

#include "clfbase/String.h"
#include "kernel/Application.h"
#include "kernel/FormInterface.h"
#include "kernel/Project.h"

#include <QStringList>

namespace eng {

namespace {

// Significant digits of the table's numbers; they stay in force for the
// answer texts that follow the solve.
constexpr int tablePrecision = 4;

void writeLine(const QString& line)
{
    if (clf::Application::exists())
        clf::Application::instance()->output(line);
}

// Reads the shared precision at the moment of the call, which is why updateOutput sets it before
// it builds the row.
QString number(double value)
{
    return clf::localeNumber(value, 'g', clf::resultPrecision);
}

} // namespace

Solution::Solution() = default;

Solution::~Solution() = default;

Iteration* Solution::appendIteration(int number)
{
    // Held by pointer, so iterations already handed out stay valid while the vector grows.
    iterations_.push_back(std::make_unique<Iteration>());
    current_ = iterations_.back().get();
    current_->setScenarioNumber(number);
    return current_;
}

Iteration* Solution::iteration(int number) const
{
    if (number <= 0)
        return nullptr;
    // A solve again (a lower floor) files every scenario anew after the first.
    for (auto entry = iterations_.rbegin(); entry != iterations_.rend(); ++entry)
        if ((*entry)->scenarioNumber() == number)
            return entry->get();
    return nullptr;
}

void Solution::outputHeader()
{
    writeLine(QStringList{QStringLiteral("Iter"), QStringLiteral("Upper"), QStringLiteral("Total Vol"),
                          QStringLiteral("Add Connect"), QStringLiteral("Cons"), QStringLiteral("Var"),
                          QStringLiteral("Beta"), QStringLiteral("Time:"), QStringLiteral("Sort/Solve/Display")}
                  .join(QLatin1Char('\t')));
}

void Solution::updateOutput()
{
    if (!current_)
        return;
    current_->markEnd();
    // The size is 1 for the first iteration alone, so later rows follow without a header.
    if (iterations_.size() == 1)
        outputHeader();
    clf::resultPrecision = tablePrecision;
    const QStringList times{QString::number(current_->sortTime()), QString::number(current_->solveTime()),
                            QString::number(current_->displayTime())};
    // The first column is the count of iterations made so far, not the scenario number.
    const QStringList row{QString::number(iterations_.size()),
                          number(current_->upperBound()),
                          number(current_->totalVolume()),
                          number(current_->addedConnections()),
                          number(current_->constraints()),
                          number(current_->variables()),
                          number(current_->beta()),
                          QString::number(current_->elapsed()),
                          times.join(QLatin1Char('/'))};
    writeLine(row.join(QLatin1Char('\t')));
    if (clf::FormInterface* form = clf::FormInterface::existing())
        form->showMessage(QStringLiteral("The answer = ") + number(current_->upperBound()),
                          clf::FormInterface::statusMessageTime);
}

} // namespace eng

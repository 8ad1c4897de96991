/*
 * Searches for the strength factor at which a solve gives the target load factor. After reset(),
 * the caller solves at a factor and hands the outcome to step() or stepRecord(), which answer with
 * the next factor or with the end of the search. The code relies on the load factor falling as the
 * factor rises: locked outcomes push the factor up, unstable ones pull it down. Each usable
 * outcome becomes the low or high bracket, and the estimates draw on both; unusable ones go
 * through recoveryStep() and leave the brackets alone.
 */
#include "ult/FOSFinder.h"

#include "clfbase/Exception.h"
#include "kernel/Application.h"

#include <QCoreApplication>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace ult {

namespace {

constexpr double minimumFactor = 1e-6;
constexpr double maximumFactor = 1e6;
constexpr int maximumSteps = 50;
constexpr int maximumUnknowns = 24;
// Shares of the way from the last proposal to its upper or lower limit; recoveryStep() tries each
// share on both sides before taking the next.
constexpr double fractions[] = {0.05, 0.1, 0.2, 0.4, 0.8, 0.5, 0.3};
constexpr int fractionCount = 7;

QString tr(const char* text) { return QCoreApplication::translate("FOSFinder", text); }

void tell(const QString& text)
{
    // Without an application object the text is dropped and the search carries on with the
    // replaced value.
    if (clf::Application::exists())
        clf::Application::instance()->messageBox(text, clf::Application::Information, clf::Application::Ok);
}

bool nearlyEqual(double y1, double y2)
{
    // Equal means a difference below a millionth of the mean: 1.0 and 1.0000005 pass. The second
    // test is needed for values at or near zero, where the relative margin vanishes and even 0 and
    // 0 would fail.
    return std::fabs(y1 + y2) * 1e-6 / 2.0 > std::fabs(y1 - y2) || (std::fabs(y1) < 1e-6 && std::fabs(y2) < 1e-6);
}

QString lockedText() { return tr("Problem appears to be LOCKED at any factor on strength."); }
QString unstableText() { return tr("Problem appears to be UNSTABLE at any factor on strength."); }

QString number(double value) { return QString::number(value, 'g'); }

} // namespace

void FOSFinder::reset(double target, double tolerance, bool extrapolate, double stepFactor, bool useSystemAdequacy)
{
    Q_UNUSED(extrapolate)
    iter_ = 1;
    target_ = target;
    if (target < 0.0) {
        tell(tr("<p>Negative target load factor specified.</p><p>A value of 1.0 will be used for this solve.</p>"));
        target_ = 1.0;
    }
    tolerance_ = tolerance;
    // Written as a negation so that a NaN tolerance is replaced too. The message speaks in
    // percent, so its 1.0 is the 0.01 stored here.
    if (!(tolerance > 0.0 && tolerance < 1.0)) {
        tell(tr("<p>Solution tolerance for Factor on Strength analysis set outside the range 0-100%.</p><p>A value "
                "of 1.0 will be used for this solve.</p>"));
        tolerance_ = 0.01;
    }
    stepFactor_ = stepFactor;
    useSystemAdequacy_ = useSystemAdequacy;
    // The low end counts as set from the start, locked at factor 0, so that halving has somewhere
    // to go. The high end stays unset, which makes the search step outwards until an outcome
    // supplies it.
    low_ = Bracket{0.0, 0.0, true, 0};
    high_ = Bracket{0.0, 0.0, false, 2};
    // The starting limits 2.0 and 0.5 give recoveryStep() a range to work in even when the very
    // first outcome is unknown.
    proposal_ = Proposal{1.0, 2.0, 0.5, 2.0, true};
    fractionIndex_ = 0;
    unknownCount_ = 0;
    lockedCount_ = 0;
    unstableCount_ = 0;
    solvedSeen_ = unstableSeen_ = lockedSeen_ = false;
    inRecovery_ = doneSoln_ = doneFOS_ = done_ = false;
}

eng::StrengthStatus FOSFinder::stepRecord(double a, double b, int kind)
{
    eng::StrengthStatus record;
    double proposal = 0.0;
    int code = eng::StrengthStatus::SearchGoesOn;
    record.continues = step(a, b, kind, record.usable, proposal, code, record.message);
    record.factor = a;
    record.estimate = proposal;
    record.status = code == eng::StrengthStatus::Contradicted ? eng::StrengthStatus::SearchGoesOn : code;
    record.searching = code == eng::StrengthStatus::Contradicted;
    return record;
}

// Works in a fixed order: threshold checks, a proposal by kind of outcome, the bracket update,
// then the tests for the end. The estimates must see the brackets as they were before this
// outcome, so the update comes after the switch.
bool FOSFinder::step(double a, double b, int kind, bool& usable, double& proposal, int& code, QString& message)
{
    doneSoln_ = false;
    usable = true;
    // Shared exit for a search that ends without an estimate: the proposal becomes 0 and the
    // result false, which tells the caller to stop.
    const auto stop = [&](const QString& text, int stopCode, bool stopUsable) {
        message = text;
        code = stopCode;
        usable = stopUsable;
        proposal = 0.0;
        return false;
    };
    // At the smallest factor, an outcome that asks for a still smaller one ends the search. The
    // next test is its mirror image at the largest factor.
    if (a <= minimumFactor && (kind == unstableKind || (kind == solvedKind && b < target_)))
        return stop(tr("Unable to find factor on strength solution above minimum search threshold of %1. Last "
                       "solution found is displayed.")
                        .arg(number(minimumFactor)),
                    eng::StrengthStatus::NotConverged, true);
    if (a >= maximumFactor && (kind == lockedKind || (kind == solvedKind && b > target_)))
        return stop(tr("Unable to find factor on strength solution below maximum search threshold of %1. Last "
                       "solution found is displayed.")
                        .arg(number(maximumFactor)),
                    eng::StrengthStatus::NotConverged, true);

    bool valid = true;
    bool recover = false;
    double next = proposal_.next;
    switch (kind) {
    case lockedKind:
        // A locked outcome above an unstable low contradicts the expected order. It is not stored;
        // the search tries another point nearby instead.
        if (low_.kind == unstableKind) {
            valid = false;
            recover = true;
            break;
        }
        // With a high end the next factor is halfway: a = 2 and high 4 give 3. Without one it is a
        // times stepFactor_, and twice that serves as the upper limit for recovery.
        if (high_.set) {
            next = (a + high_.factor) / 2.0;
            proposal_.upper = high_.factor;
        } else {
            next = a * stepFactor_;
            proposal_.upper = 2.0 * next;
        }
        proposal_.lower = a;
        proposal_.next = next;
        fractionIndex_ = 0;
        inRecovery_ = false;
        proposal_.side = true;
        lockedSeen_ = true;
        // Counts only while no other kind has been seen; the ninth locked outcome in such a run
        // ends the search.
        if (!unstableSeen_ && !solvedSeen_ && ++lockedCount_ > 8)
            return stop(lockedText(), eng::StrengthStatus::LockedEverywhere, false);
        break;
    case solvedKind:
        if (low_.kind == unstableKind || (high_.set && high_.kind == lockedKind)) {
            valid = false;
            recover = true;
            break;
        }
        // Cleared before every estimate, because secant() and inverseQuadratic() only ever set it.
        equalLoads_ = false;
        next = b < target_ ? nextBelow(a, b) : nextAbove(a, b);
        // For a target of 1.0 the load factor must lie within 0.0000005 of it. The last test
        // covers a target near zero, where that relative margin shrinks to nothing.
        doneSoln_ = equalLoads_ || std::fabs(b - target_) < 5e-7 * target_ || (b < 1e-6 && target_ < 1e-6);
        if (doneSoln_)
            next = a;
        proposal_.next = next;
        fractionIndex_ = 0;
        inRecovery_ = false;
        proposal_.side = true;
        solvedSeen_ = true;
        break;
    case unstableKind:
        if (high_.set && high_.kind == lockedKind) {
            valid = false;
            recover = true;
            break;
        }
        equalLoads_ = false;
        // An unstable outcome enters the secant as load factor 0. Otherwise the step down goes
        // halfway to low but never divides by more than stepFactor_: a = 8, low 0 and stepFactor_
        // 1.25 give max(4, 6.4) = 6.4.
        if (high_.set && high_.kind == solvedKind)
            next = secant(a, 0.0, high_.factor, high_.loadFactor);
        else
            next = std::max((a + low_.factor) / 2.0, a / stepFactor_);
        proposal_.upper = a;
        proposal_.lower = low_.factor;
        proposal_.next = next;
        fractionIndex_ = 0;
        inRecovery_ = false;
        proposal_.side = true;
        unstableSeen_ = true;
        if (!lockedSeen_ && !solvedSeen_ && ++unstableCount_ > 8)
            return stop(unstableText(), eng::StrengthStatus::UnstableEverywhere, false);
        break;
    default:
        // An unknown outcome recovers with valid still true, so its code is SearchGoesOn and not
        // Contradicted.
        recover = true;
        break;
    }

    if (recover) {
        if (!recoveryStep(next))
            return stop(tr("Solver is repeatedly finding UNKNOWN results.<br><br>This may be due to the problem "
                           "solution being at a singularity which can occur for friction only problems. In such a "
                           "case, re-solving with a small cohesion included in the problem can resolve the issue."),
                        eng::StrengthStatus::UnknownResults, false);
    } else {
        const Bracket outcome{a, b, true, kind};
        // The direction of the next step decides the side: going up makes a the new low end, going
        // down or staying makes it the high end.
        if (next > a) {
            const bool wasUnstable = low_.kind == unstableKind;
            low_ = outcome;
            // Only another unstable outcome gets here after an unstable low, since the other kinds
            // went to recovery. Stored as solved with load factor 0, it can serve as a point for
            // interpolation and bracketReport() does not throw for it.
            if (wasUnstable && useSystemAdequacy_) {
                low_.loadFactor = 0.0;
                low_.kind = solvedKind;
            }
        } else {
            high_ = outcome;
        }
        // The width is measured against the low end: with tolerance 0.01 and low 2.0, any high
        // below 2.02 ends the search.
        doneFOS_ = low_.set && high_.set && (1.0 + tolerance_) * low_.factor > high_.factor;
        done_ = doneSoln_ || doneFOS_ || iter_ > maximumSteps;
    }

    // Recovery steps raise iter_ as well but do not test it here; their own limits are in
    // recoveryStep().
    if (recover || !done_) {
        proposal = next;
        code = valid ? eng::StrengthStatus::SearchGoesOn : eng::StrengthStatus::Contradicted;
        ++iter_;
        return true;
    }
    if (doneSoln_) {
        message.clear();
        code = eng::StrengthStatus::ExactFactor;
        usable = true;
        proposal = a;
        return false;
    }
    if (doneFOS_) {
        // A narrow bracket reached through one kind of outcome alone shows no crossing of the
        // target, so it is reported as a diagnosis and not as an estimate.
        if (unstableSeen_ && !lockedSeen_ && !solvedSeen_)
            return stop(unstableText(), eng::StrengthStatus::UnstableEverywhere, false);
        if (lockedSeen_ && !unstableSeen_ && !solvedSeen_)
            return stop(lockedText(), eng::StrengthStatus::LockedEverywhere, false);
        proposal = next;
        bracketReport(b, kind, usable, proposal, code, message);
        return false;
    }
    ++iter_;
    return stop(tr("Number of solve attempts exceeded maximum allowable in Factor on Strength search iteration."),
                eng::StrengthStatus::NotConverged, false);
}

// Tries points on alternate sides of the last regular proposal, which stays the fixed centre. With
// next 1.0, upper 2.0 and lower 0.5 the points are 1.05, 0.975, 1.1, 0.95 and so on.
bool FOSFinder::recoveryStep(double& next)
{
    inRecovery_ = true;
    ++unknownCount_;
    const double fraction = fractions[std::min(fractionIndex_, fractionCount - 1)];
    if (proposal_.side) {
        next = proposal_.next + fraction * (proposal_.upper - proposal_.next);
        proposal_.side = false;
    } else {
        next = proposal_.next + fraction * (proposal_.lower - proposal_.next);
        proposal_.side = true;
        ++fractionIndex_;
    }
    // Fourteen failures in a row use up the seven fractions. A usable outcome resets the fraction
    // index but not unknownCount_, so the 24th failure of the whole search ends it as well.
    return fractionIndex_ < fractionCount && unknownCount_ < maximumUnknowns;
}

// For a solved outcome under the target, which needs a smaller factor. Three solved points allow
// the quadratic estimate and two a secant; with only a and high solved, the line is extended below
// a. Without a solved neighbour the step goes halfway to low.
double FOSFinder::nextBelow(double a, double b)
{
    double next;
    if (low_.kind == solvedKind)
        next = high_.set && high_.kind == solvedKind
                   ? inverseQuadratic(low_.factor, low_.loadFactor, a, b, high_.factor, high_.loadFactor)
                   : secant(low_.factor, low_.loadFactor, a, b);
    else if (high_.set && high_.kind == solvedKind)
        next = secant(a, b, high_.factor, high_.loadFactor);
    else
        next = (a + low_.factor) / 2.0;
    proposal_.upper = a;
    proposal_.lower = low_.factor;
    return next;
}

// Counterpart of nextBelow() for a load factor at or above the target. The line through low and a
// is extended upwards even when high is not solved; secant() keeps it short of high.
double FOSFinder::nextAbove(double a, double b)
{
    double next;
    if (low_.kind == solvedKind)
        next = high_.set && high_.kind == solvedKind
                   ? inverseQuadratic(low_.factor, low_.loadFactor, a, b, high_.factor, high_.loadFactor)
                   : secant(low_.factor, low_.loadFactor, a, b);
    else if (high_.set)
        next = high_.kind == solvedKind ? secant(a, b, high_.factor, high_.loadFactor) : (a + high_.factor) / 2.0;
    else
        next = a * stepFactor_;
    proposal_.lower = a;
    proposal_.upper = high_.set ? high_.factor : 2.0 * next;
    return next;
}

double FOSFinder::secant(double x1, double y1, double x2, double y2)
{
    const double t = target_;
    // Beyond the two points the estimate may cover at most nine tenths of the way to the bracket
    // and one stepFactor_. With x1 = 2, low 1 and stepFactor_ 2 the lower limit is max(1, 1.1) =
    // 1.1.
    double lowerLimit = x1 / stepFactor_;
    if (low_.set && x1 - 0.9 * (x1 - low_.factor) > lowerLimit)
        lowerLimit = x1 - 0.9 * (x1 - low_.factor);
    double upperLimit = x2 * stepFactor_;
    if (high_.set)
        upperLimit = std::min(upperLimit, x2 + 0.9 * (high_.factor - x2));
    // A flat line never meets the target and would divide by almost zero. Both loads above the
    // target send the search up, both below send it down; otherwise the target lies between them
    // and equalLoads_ lets step() accept a solved a as the answer.
    if (nearlyEqual(y1, y2)) {
        if (y2 > t)
            return upperLimit;
        if (y1 < t)
            return lowerLimit;
        equalLoads_ = true;
        return (x1 + x2) / 2.0;
    }
    // Points (1, 1.5) and (2, 0.5) with target 1 give 1 + 0.5 * 1 / 1 = 1.5.
    double estimate = x1 + (y1 - t) * (x2 - x1) / (y1 - y2);
    estimate = std::min(std::max(estimate, lowerLimit), upperLimit);
    const double tenth = std::fabs(x2 - x1) / 10.0;
    // An estimate within a tenth of a known point would narrow the bracket very little, so the
    // middle is taken while the loads still differ clearly. Loads 1.02 and 0.5 at factors 1 and 2
    // with target 1 estimate about 1.04, which becomes 1.5.
    const bool nearEnd = (estimate >= x1 && estimate - x1 < tenth) || (estimate <= x2 && x2 - estimate < tenth);
    if (nearEnd && std::fabs(y2 - y1) > std::max(0.2 * t, 0.01))
        return (x1 + x2) / 2.0;
    return estimate;
}

// Treats the factor as a quadratic function of the load factor through three points and evaluates
// it at the target. Needs x1 < x2 < x3, with x2 the factor just solved.
double FOSFinder::inverseQuadratic(double x1, double y1, double x2, double y2, double x3, double y3)
{
    const double t = target_;
    if (nearlyEqual(y1, y3))
        equalLoads_ = true;
    const double p = (y1 - t) / (y3 - t);
    const double q = (y2 - t) / (y3 - t);
    const double s = (y2 - t) / (y1 - t);
    double estimate = x2 + s * ((x3 - x2) * p * (q - p) - (1.0 - q) * (x2 - x1)) / ((p - 1.0) * (q - 1.0) * (s - 1.0));
    // The negated test also rejects NaN, which equal loads can produce. The fallback halves the
    // part holding the target: a middle load under it means the answer lies between x1 and x2.
    if (!(estimate > std::min(x1, x3) && estimate < std::max(x1, x3)))
        estimate = y2 < t ? (x1 + x2) / 2.0 : (x2 + x3) / 2.0;
    const double limit = std::max(0.2 * t, 0.01);
    if (std::fabs(estimate - x1) < std::fabs(x2 - x1) / 10.0 && std::fabs(y2 - y1) > limit)
        return (x1 + x2) / 2.0;
    if (std::fabs(x3 - estimate) < std::fabs(x3 - x2) / 10.0 && std::fabs(y3 - y2) > limit)
        return (x2 + x3) / 2.0;
    return estimate;
}

void FOSFinder::bracketReport(double b, int kind, bool& usable, double& proposal, int& code, QString& message) const
{
    if (low_.kind == unstableKind)
        throw clf::Exception("Factor on Strength bracketed below by UNSTABLE solution in Factor on Strength search "
                             "iteration.",
                             1033, 0);
    if (low_.kind == solvedKind && high_.kind == lockedKind)
        throw clf::Exception("Factor on Strength bracketed above by LOCKED solution in Factor on Strength search "
                             "iteration.",
                             1032, 0);
    if (low_.kind == lockedKind && high_.kind == lockedKind)
        throw clf::Exception("Factor on Strength bracketed above and below by LOCKED solution in Factor on Strength "
                             "search iteration.",
                             1031, 0);
    if (low_.kind != lockedKind && low_.kind != solvedKind) {
        code = eng::StrengthStatus::SearchGoesOn;
        proposal = 0.0;
        message.clear();
        return;
    }
    const double mid = (low_.factor + high_.factor) / 2.0;
    // Half the bracket width as a percentage of its middle: 1.0 and 1.01 give about 0.5.
    const double error = ((mid - low_.factor) * 100.0 / mid + (high_.factor - mid) * 100.0 / mid) / 2.0;
    // A narrower bracket earns more digits: an error of 0.5 percent is 0.005, whose logarithm has
    // floor -3, so 5 digits are used.
    const int digits = static_cast<int>(2.0 - std::floor(std::log10(error * 0.01)));
    if (proposal > 0.0) {
        const double power = std::pow(10.0, static_cast<int>(std::log10(proposal) + 1.0 - digits));
        // Rounds to a multiple of power. With 5 digits, 1.00637 has the exponent -3.997, which the
        // cast cuts to -3, so it becomes 1.006.
        proposal = std::floor(proposal / power + 0.5) * power;
    }
    const QString estimate = QString::number(proposal, 'g', digits);
    const QString band = QString::number(error, 'g', 2);
    usable = true;
    const QString noMechanism =
        tr("<p>A failure mechanism is not available for this result. However a Factor Load(s) analysis can be "
           "undertaken, using the identified Factor on Strength. Click <a "
           "href=sec:modellingGuideAdequacyFactorMethodTwo>here</a> for further information.</p>");
    // A mechanism exists to describe only if the last solve gave a solution; otherwise the text
    // points to another kind of analysis.
    const bool lastSolved = kind == solvedKind;
    if (low_.kind == solvedKind && high_.kind == unstableKind) {
        code = eng::StrengthStatus::BracketedSolvedUnstable;
        message = tr("<p>The Factor on Strength has been bracketed to lie between:</p><p>Low: %1 (Load Factor = "
                     "%2)<br/>High: %3 (UNSTABLE)</p><p>The estimated Factor on Strength is:</p><p><b>%4</b> "
                     "&plusmn; %5%</p>")
                      .arg(number(low_.factor), number(low_.loadFactor), number(high_.factor), estimate, band);
        message += lastSolved ? tr("<p>Note the mechanism displayed corresponds to a Load factor of %1</p>").arg(number(b))
                              : noMechanism;
    } else if (low_.kind == solvedKind) {
        code = eng::StrengthStatus::BracketedBySolved;
        message = tr("<p>The Factor on Strength has been bracketed to lie between:</p><p>Low: %1 (Load Factor = "
                     "%2)<br/>High: %3 (Load Factor = %4)</p><p>The estimated Factor on Strength is:</p><p><b>%5</B> "
                     "&plusmn; %6%</p>")
                      .arg(number(low_.factor), number(low_.loadFactor), number(high_.factor),
                           number(high_.loadFactor), estimate, band);
        message += lastSolved
                       ? tr("<p>Note that the mechanism displayed corresponds to a Load Factor of %1</p>").arg(number(b))
                       : noMechanism;
    } else if (high_.kind == solvedKind) {
        code = eng::StrengthStatus::BracketedLockedSolved;
        message = tr("<p>The Factor on Strength has been bracketed to lie between:</p>Low: %1 (LOCKED)<br/>High: %2 "
                     "(Load Factor = %3)</p><p>The estimated Factor on Strength is:</p><p><b>%4</B> &plusmn; %5%</p>")
                      .arg(number(low_.factor), number(high_.factor), number(high_.loadFactor), estimate, band);
        message += lastSolved ? tr("<p>Note the displayed mechanism corresponds to a Load Factor of %1</p>").arg(number(b))
                              : noMechanism;
    } else {
        code = eng::StrengthStatus::BracketedLockedUnstable;
        message = tr("<p>The Factor on Strength has been bracketed to lie between:</p>Low: %1 (LOCKED)<br/>High: %2 "
                     "(UNSTABLE)</p><p>The estimated Factor on Strength is:</p><p><b>%3</b> &plusmn; %4%</p>")
                      .arg(number(low_.factor), number(high_.factor), estimate, band);
        message += noMechanism;
    }
}

int gcd(int a, int b)
{
    unsigned int u = static_cast<unsigned int>(std::abs(a));
    unsigned int v = static_cast<unsigned int>(std::abs(b));
    // Zeros must leave here, because the halving loops below would never end on them.
    if (u == 0)
        return static_cast<int>(v);
    if (v == 0)
        return static_cast<int>(u);
    int shift = 0;
    // Shared factors of two are counted and put back at the end: 12 and 18 become 6 and 9 with
    // shift 1, the loop finds 3, and 3 << 1 is 6.
    while (((u | v) & 1u) == 0) {
        u >>= 1;
        v >>= 1;
        ++shift;
    }
    while ((u & 1u) == 0)
        u >>= 1;
    do {
        while ((v & 1u) == 0)
            v >>= 1;
        if (u > v)
            std::swap(u, v);
        // Both are odd here, so the difference is even and the next pass halves it at least once.
        v -= u;
    } while (v != 0);
    return static_cast<int>(u << shift);
}

} // namespace ult

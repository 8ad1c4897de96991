#pragma once

#include "eng/StrengthStatus.h"

#include <QString>

namespace ult {

// The search for the factor on strength that gives the target load factor.
// Each step takes the outcome of a solve at factor a (load factor b, kind
// 0 locked, 1 solved, 2 unstable, 3 unknown) and proposes the next factor:
// outward steps by the step multiplier until the answer is bracketed, then
// secant and inverse quadratic estimates inside the bracket, and recovery
// points around the last proposal after unknown or contradicting outcomes.
// It ends with the exact factor, a bracket narrower than the tolerance, or
// a diagnosis. Texts are translated in the context "FOSFinder".
class FOSFinder {
public:
    // What a solve told the search.
    enum Kind { lockedKind = 0, solvedKind = 1, unstableKind = 2, failedKind = 3 };
    struct Bracket {
        double factor = 0.0;
        double loadFactor = 0.0;
        bool set = false;
        int kind = lockedKind; // locked, solved or unstable
    };
    struct Proposal {
        double next = 0.0;
        double upper = 0.0;
        double lower = 0.0;
        double upperMultiplier = 0.0;
        bool side = false;
    };

    FOSFinder() = default;
    virtual ~FOSFinder() = default;

    // A negative target becomes 1.0 and a tolerance not strictly between 0
    // and 1 becomes 0.01, each with an information box.
    void reset(double target, double tolerance, bool extrapolate, double stepFactor, bool useSystemAdequacy);
    // One step, packed: the internal code 10 (a contradicting outcome)
    // becomes status 0 with searching set.
    eng::StrengthStatus stepRecord(double a, double b, int kind);
    // One step; true while the search goes on (the caller solves at proposal).
    bool step(double a, double b, int kind, bool& usable, double& proposal, int& code, QString& message);

    double target() const { return target_; }
    double tolerance() const { return tolerance_; }
    const Bracket& low() const { return low_; }
    const Bracket& high() const { return high_; }

protected:
    // For tests of the bracket report: the brackets as given.
    void setBrackets(const Bracket& low, const Bracket& high)
    {
        low_ = low;
        high_ = high;
    }
    // The report of a bracket narrower than the tolerance; throws
    // clf::Exception 1031 to 1033 for brackets a consistent run never makes.
    void bracketReport(double b, int kind, bool& usable, double& proposal, int& code, QString& message) const;

private:
    double nextBelow(double a, double b);
    double nextAbove(double a, double b);
    double secant(double x1, double y1, double x2, double y2);
    double inverseQuadratic(double x1, double y1, double x2, double y2, double x3, double y3);
    // False when the recovery has run out.
    bool recoveryStep(double& next);

    int iter_ = 0;
    double target_ = 0.0;
    double tolerance_ = 0.0;
    double stepFactor_ = 0.0;
    bool useSystemAdequacy_ = false;
    Bracket low_;
    Bracket high_;
    Proposal proposal_;
    int fractionIndex_ = 0;
    int unknownCount_ = 0;
    int lockedCount_ = 0;
    int unstableCount_ = 0;
    bool solvedSeen_ = false;
    bool unstableSeen_ = false;
    bool lockedSeen_ = false;
    bool inRecovery_ = false;
    bool doneSoln_ = false;
    bool doneFOS_ = false;
    bool done_ = false;
    bool equalLoads_ = false;
};

// Greatest common divisor by halving and subtracting; a zero argument gives
// the other one.
int gcd(int a, int b);

} // namespace ult

#pragma once

#include <vector>

namespace ult {

// One offender found after a solve: its violation measure × 1000, and how
// to put what it stands for into the programme. Owns nothing.
class Violator {
public:
    Violator() = default;
    explicit Violator(const double& measure) : value_(measure * 1000.0) {}
    virtual ~Violator() = default;
    Violator(const Violator&) = delete;
    Violator& operator=(const Violator&) = delete;

    virtual double value() const { return value_; }
    virtual bool isViolated() const { return value_ > 0.0; }
    // Nothing here.
    virtual void apply() {}

    // The list's order: the larger value first.
    static bool compareByValue(const Violator* first, const Violator* second);
    // Stably, largest first, so that equal values keep their collection order.
    static void sortList(std::vector<Violator*>& list);

private:
    double value_ = 0.0;
};

// The violators of one adaptive iteration; the list owns them, the solve
// loop sorts, applies and deletes them. Made at start-up, never freed.
extern std::vector<Violator*>* violatorList;
// A measure strictly above it makes a violator; the solve loop tightens it.
extern double violationThreshold;

} // namespace ult

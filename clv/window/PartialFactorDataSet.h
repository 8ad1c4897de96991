#pragma once

#include <QString>

#include <array>

namespace clv {

// A named set of nine partial factors, three groups of three (group g,
// entry r at 3g + r). A locked set is shown greyed and not edited in place.
struct PartialFactorDataSet {
    static constexpr int factorCount = 9;

    QString name = QStringLiteral("New");
    std::array<double, factorCount> factors{{1.0, 1.0, 1.0, 1.0, 1.0, 1.0, 1.0, 1.0, 1.0}};
    bool locked = true;

    double factor(int group, int entry) const { return factors[static_cast<std::size_t>(3 * group + entry)]; }

    // Equal factors make equal sets, whatever their names and locks: an
    // imported set that only repeats one already there is recognised so.
    bool operator==(const PartialFactorDataSet& other) const { return factors == other.factors; }
    bool operator!=(const PartialFactorDataSet& other) const { return !(*this == other); }
};

} // namespace clv

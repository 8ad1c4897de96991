#pragma once

// Strips bent into legs, written into the bent strip's file (or the U's)
// with their corners, supports, capacity and target set.
#include <gtest/gtest.h>

#include <QFile>
#include <QRegularExpression>
#include <QString>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

namespace zelktest {

using Corner = std::pair<double, double>;

inline const double pi = std::acos(-1.0);

inline Corner along(double degrees, double length)
{
    return {length * std::cos(degrees * pi / 180.0), length * std::sin(degrees * pi / 180.0)};
}

// The outline of a strip of the width whose outer side runs along the chain,
// the slab on its left, in the order of the strip files: the chain from its
// second corner, the inner side back from the last end, the chain's first
// corner. Each inner corner is where the two legs' inner sides meet.
inline std::vector<Corner> stripOutline(const std::vector<Corner>& chain, double width)
{
    const auto leftOf = [](const Corner& a, const Corner& b) {
        const double length = std::hypot(b.first - a.first, b.second - a.second);
        return Corner{-(b.second - a.second) / length, (b.first - a.first) / length};
    };
    const std::size_t n = chain.size();
    std::vector<Corner> inner(n);
    for (std::size_t i = 0; i < n; ++i) {
        const Corner before = leftOf(chain[i == 0 ? 0 : i - 1], chain[i == 0 ? 1 : i]);
        const Corner after = leftOf(chain[i + 1 < n ? i : i - 1], chain[i + 1 < n ? i + 1 : i]);
        // The point width from both sides: n1.p = n1.c + w, n2.p = n2.c + w.
        const double det = before.first * after.second - before.second * after.first;
        if (std::fabs(det) < 1e-12) {
            inner[i] = {chain[i].first + width * before.first, chain[i].second + width * before.second};
            continue;
        }
        const double r1 = before.first * chain[i].first + before.second * chain[i].second + width;
        const double r2 = after.first * chain[i].first + after.second * chain[i].second + width;
        inner[i] = {(r1 * after.second - r2 * before.second) / det, (before.first * r2 - after.first * r1) / det};
    }
    std::vector<Corner> outline(chain.begin() + 1, chain.end());
    outline.insert(outline.end(), inner.rbegin(), inner.rend());
    outline.push_back(chain.front());
    return outline;
}

struct Strip {
    std::string what;
    std::vector<Corner> chain;
    const char* sides;
    const char* ends;
};

inline QString readStripFile(const char* path)
{
    QFile in(QString::fromUtf8(path));
    EXPECT_TRUE(in.open(QIODevice::ReadOnly)) << path;
    return QString::fromUtf8(in.readAll());
}

// The strip in the file of as many corners (every edge Simple, m = 10
// kNm/m, 1 kN/m^2), its corners, supports and capacity set: its ends
// take `ends`, its sides `sides`; every coordinate times `scale`.
inline QString stripFile(const Strip& strip, double capacity, int target, double scale = 1.0)
{
    const std::vector<Corner> corners = stripOutline(strip.chain, 1.0);
    QString text = readStripFile(corners.size() == 6 ? ZELK_BENT_STRIP_FILE : ZELK_U_STRIP_FILE);
    EXPECT_EQ(text.count(QStringLiteral("refinement=\"500\"")), 1);
    text.replace(QStringLiteral("refinement=\"500\""), QStringLiteral("refinement=\"%1\"").arg(target));
    const QString isotropic = QStringLiteral("momentCapacity1Hog=\"%1\" momentCapacity1Sag=\"%1\" "
                                             "momentCapacity2Hog=\"%1\" momentCapacity2Sag=\"%1\"");
    EXPECT_EQ(text.count(isotropic.arg(10)), 1);
    text.replace(isotropic.arg(10), isotropic.arg(capacity, 0, 'g', 17));
    QString written;
    int from = 0;
    std::size_t index = 0;
    const QRegularExpression point(QStringLiteral("<clf_Point ([^>]*) thisObject=\"([0-9]+)\"[^>]*/>"));
    for (auto match = point.globalMatch(text); match.hasNext(); ++index) {
        const QRegularExpressionMatch found = match.next();
        EXPECT_LT(index, corners.size());
        if (index >= corners.size())
            return QString();
        written += text.mid(from, found.capturedStart() - from) +
                   QStringLiteral("<clf_Point %1 thisObject=\"%2\" x=\"%3\" y=\"%4\"/>")
                       .arg(found.captured(1), found.captured(2))
                       .arg(corners[index].first * scale, 0, 'g', 17)
                       .arg(corners[index].second * scale, 0, 'g', 17);
        from = found.capturedEnd();
    }
    EXPECT_EQ(index, corners.size());
    text = written + text.mid(from);
    // Edges in order; the chain's ends are edges n - 2 and 2n - 2.
    const int n = static_cast<int>(strip.chain.size());
    written.clear();
    from = 0;
    int edge = 0;
    const QRegularExpression support(QStringLiteral("SupportType=\"Simple\""));
    for (auto match = support.globalMatch(text); match.hasNext(); ++edge) {
        const QRegularExpressionMatch found = match.next();
        const bool end = edge == n - 2 || edge == 2 * n - 2;
        written += text.mid(from, found.capturedStart() - from) +
                   QStringLiteral("SupportType=\"%1\"").arg(QString::fromUtf8(end ? strip.ends : strip.sides));
        from = found.capturedEnd();
    }
    EXPECT_EQ(edge, 2 * n);
    return written + text.mid(from);
}

// The L of legs 100 m and 60 m by 1 m, its outer corner at the origin.
inline std::vector<Corner> lBentAt(double degrees) { return {along(degrees, 60.0), {0.0, 0.0}, {100.0, 0.0}}; }

} // namespace zelktest

// The supports of an edge between two solids: three solids side by side (5,
// 5 and 3 m wide by 5 m), m = 10 kNm/m, 1 kN/m^2, a Knife-Edge between the
// first two. The window offers Free and Knife-Edge there, but the file or
// -p:SupportType could give that edge any support, which solved without a
// word: written Fixed it answered 4.37959 on one version and 5.98180 on
// another. Those are refused before the solve, naming the edge.
#include "EndToEnd.h"

#include <QStringList>

using namespace batchtest;

namespace {

// The edge between the first two solids, as the file holds it, and its key.
const QString knifeEdge = QStringLiteral("SupportType=\"Knife-Edge\" zoneCounter=\"9\"");
const QString edgeKey = QStringLiteral("150");

class InnerEdgeSupportRun : public EndToEnd {
protected:
    void SetUp() override
    {
        EndToEnd::SetUp();
        text = read(QStringLiteral(ZELK_THREE_SOLIDS_FILE));
        ASSERT_EQ(text.count(knifeEdge), 1) << "the edge between the first two solids has moved";
    }

    // The run's exit code, the CSV's answer field and the console, with the
    // edge's support written in the file or given by -p.
    int solve(const QString& support, bool inFile, QString* answer, QString* console)
    {
        QString project = text;
        if (inFile)
            project.replace(knifeEdge, QStringLiteral("SupportType=\"%1\" zoneCounter=\"9\"").arg(support));
        write(work(QStringLiteral("m.zelk")), project);
        QStringList overrides;
        if (!inFile)
            overrides << QStringLiteral("-p:SupportType:%1=%2").arg(edgeKey, support);
        return solveToCsv(QStringLiteral("m.zelk"), overrides, answer, console);
    }

    QString text;
};

TEST_F(InnerEdgeSupportRun, OnlyFreeOrKnifeEdgeBetweenTwoSolidsIsSolved)
{
    const struct {
        const char* support;
        bool inFile;
        bool refused;
    } rows[] = {
        {"Fixed", true, true},        {"Fixed", false, true},      {"Partially Fixed", false, true},
        {"Simple", true, true},       {"Symmetry", false, true},   {"Free", false, false},
        {"Knife-Edge", false, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(::testing::Message() << row.support << (row.inFile ? " in the file" : " by -p"));
        QString answer;
        QString console;
        const int code = solve(QString::fromLatin1(row.support), row.inFile, &answer, &console);
        if (!row.refused) {
            EXPECT_EQ(code, 0) << console.toStdString();
            bool number = false;
            EXPECT_GT(answer.toDouble(&number), 0.0) << answer.toStdString();
            EXPECT_TRUE(number) << answer.toStdString();
            continue;
        }
        EXPECT_EQ(code, 65) << console.toStdString();
        EXPECT_TRUE(answer.isEmpty()) << answer.toStdString();
        EXPECT_EQ(console.count(QStringLiteral("Boundary I9 lies between two solids and has the support %1; it may "
                                               "take Free or Knife-Edge.")
                                    .arg(QLatin1String(row.support))),
                  1)
            << console.toStdString();
        EXPECT_FALSE(console.contains(QStringLiteral("Solving problem"))) << console.toStdString();
    }
}

} // namespace

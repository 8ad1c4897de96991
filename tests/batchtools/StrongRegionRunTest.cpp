// A region given a huge capacity to make it rigid: three solids side by side
// (5, 5 and 3 m wide by 5 m), mixed supports, a Knife-Edge between the first
// two, 1 kN/m^2 on each; the first two of m = 10 kNm/m, the third of a
// definition of its own. As its capacity grows the third becomes rigid and
// the answer settles (7.34440 from 1e3 to 1e7); further on it left that
// value with exit 0 and no warning: 7.35066 at 1e8, 8.49 at 1e10, 0.11 at
// 1e14. Capacities further apart than the solve resolves are refused before
// it, pointing to a Rigid definition, which answers as the settled value.
#include "EndToEnd.h"

#include <QStringList>

using namespace batchtest;

namespace {

// The key of the third solid's definition's material, and of the definition.
const QString strongMaterial = QStringLiteral("90");
const QString strongDefinition = QStringLiteral("physicalDefinitions=\"91\"");
// The sample's Rigid Weightless definition.
const QString rigidDefinition = QStringLiteral("physicalDefinitions=\"15\"");

class StrongRegionRun : public EndToEnd {
protected:
    void SetUp() override
    {
        EndToEnd::SetUp();
        text = read(QStringLiteral(ZELK_THREE_SOLIDS_FILE));
        ASSERT_EQ(text.count(strongDefinition), 1) << "the third solid's definition has moved";
        write(work(QStringLiteral("m.zelk")), text);
    }

    // The run's exit code, the CSV's answer field and the console; the
    // third solid's capacities all set to capacity when one is given.
    int solve(const QString& capacity, QString* answer, QString* console, QStringList overrides = {})
    {
        if (!capacity.isEmpty())
            for (const char* name : {"1Sag", "1Hog", "2Sag", "2Hog"})
                overrides << QStringLiteral("-p:momentCapacity%1:%2=%3")
                                 .arg(QLatin1String(name), strongMaterial, capacity);
        return solveToCsv(QStringLiteral("m.zelk"), overrides, answer, console);
    }

    QString text;
};

TEST_F(StrongRegionRun, AnswersAsRigidOrIsRefusedBeforeTheSolve)
{
    QString answer;
    QString console;
    ASSERT_EQ(solve(QStringLiteral("1e6"), &answer, &console), 0) << console.toStdString();
    bool number = false;
    const double rigidLimit = answer.toDouble(&number);
    ASSERT_TRUE(number && rigidLimit > 0.0) << answer.toStdString();

    const struct {
        const char* capacity;
        bool refused;
    } rows[] = {{"1e7", false}, {"1e8", true}, {"1e10", true}, {"1e14", true}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.capacity);
        const int code = solve(QLatin1String(row.capacity), &answer, &console);
        if (!row.refused) {
            EXPECT_EQ(code, 0) << console.toStdString();
            EXPECT_NEAR(answer.toDouble(), rigidLimit, 3e-3 * rigidLimit) << console.toStdString();
            continue;
        }
        EXPECT_EQ(code, 65) << console.toStdString();
        EXPECT_TRUE(answer.isEmpty()) << answer.toStdString();
        EXPECT_EQ(console.count(QStringLiteral("Structural definitions Strong region and Isotropic slab have moment "
                                               "capacities more than 1e+06 times apart")),
                  1)
            << console.toStdString();
        EXPECT_TRUE(console.contains(QStringLiteral("give them a Rigid definition"))) << console.toStdString();
        EXPECT_TRUE(endsItsLastLine(console)) << console.toStdString();
        EXPECT_FALSE(console.contains(QStringLiteral("Solving problem"))) << console.toStdString();
    }

    // The remedy the refusal points to.
    write(work(QStringLiteral("m.zelk")), QString(text).replace(strongDefinition, rigidDefinition));
    ASSERT_EQ(solve(QString(), &answer, &console), 0) << console.toStdString();
    EXPECT_NEAR(answer.toDouble(), rigidLimit, 3e-3 * rigidLimit) << console.toStdString();
}

// A capacity the floor raises governs nothing: the two slabs of the
// isotropic definition at sagging 50 and hogging 0.001 beside the strong
// region at 6000 were refused as 1e6 apart, comparing the floor the 0.001 is
// raised to with 6000, though they answer as with hogging 0.
TEST_F(StrongRegionRun, AHoggingCapacityTheFloorRaisesIsNotJudged)
{
    const auto weak = [](const char* hogging) {
        return QStringList{"-p:momentCapacity1Sag:24=50", "-p:momentCapacity2Sag:24=50",
                           QStringLiteral("-p:momentCapacity1Hog:24=%1").arg(QLatin1String(hogging)),
                           QStringLiteral("-p:momentCapacity2Hog:24=%1").arg(QLatin1String(hogging))};
    };
    for (const char* hogging : {"0.001", "0"}) {
        SCOPED_TRACE(hogging);
        QString answer;
        QString console;
        EXPECT_EQ(solve(QStringLiteral("6000"), &answer, &console, weak(hogging)), 0) << console.toStdString();
        EXPECT_NEAR(answer.toDouble(), 25.56524, 3e-3 * 25.56524) << console.toStdString();
    }
}

} // namespace

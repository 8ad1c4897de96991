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

// A weak capacity is never refused, as a smaller one or 0 answers: the two
// slabs of the isotropic definition at sagging 50 beside the strong region
// at 6000 answered with hogging 0.001 and 0.0049 (raised to the floor of
// 0.005) and 0.006, and were refused with 0.005 to 0.0059, though the
// programme held the same.
TEST_F(StrongRegionRun, AWeakHoggingCapacityIsNeverRefused)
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
    // At target 500 they answer 25.39857 to 25.39897 across the band.
    write(work(QStringLiteral("m.zelk")), QString(text).replace(QStringLiteral("refinement=\"250\""),
                                                                QStringLiteral("refinement=\"500\"")));
    for (const char* hogging : {"0.0049", "0.005", "0.0055", "0.0059", "0.006"}) {
        SCOPED_TRACE(hogging);
        QString answer;
        QString console;
        EXPECT_EQ(solve(QStringLiteral("6000"), &answer, &console, weak(hogging)), 0) << console.toStdString();
        EXPECT_GE(answer.toDouble(), 25.3983) << console.toStdString();
        EXPECT_LE(answer.toDouble(), 25.3992) << console.toStdString();
    }
}

// A Partially Fixed edge's moment is judged beside the slab along its edge,
// not against another region: E1 with a ratio of 0.01 beside the third solid
// at 1e6 was refused, though 0 answers 7.33698 and 0.1 7.48025.
TEST_F(StrongRegionRun, APartiallyFixedMomentIsJudgedBesideItsOwnSlab)
{
    write(work(QStringLiteral("m.zelk")), QString(text).replace(QStringLiteral("refinement=\"250\""),
                                                                QStringLiteral("refinement=\"500\"")));
    QString answer;
    QString console;
    ASSERT_EQ(solve(QString(), &answer, &console,
                    {"-p:SupportType:126=Partially Fixed", "-p:supportStrengthRatio:126=0.01"}),
              0)
        << console.toStdString();
    EXPECT_NEAR(answer.toDouble(), 7.35180, 3e-3 * 7.35180) << console.toStdString();
}

// The floor is the optimiser's device, not the model's: the slabs with no
// capacity in their direction 2 beside the third solid, however strong,
// answer as the capacities are written (a build whose floor was 1e-7 of the
// definition's own gave the right-hand figures). The floor of 1e-4 of the
// definition's own raised them by up to 10.6 % with exit 0; where the
// capacities it raises carry more than 0.1 % of the answer, read from the
// mechanism found, the solve goes again with a lower floor.
TEST_F(StrongRegionRun, AWeakDirectionBesideAStrongRegionAnswersAsWritten)
{
    const QStringList oneWay{"-p:momentCapacity2Sag:24=0", "-p:momentCapacity2Hog:24=0"};
    const struct {
        const char* capacity; // none: the Rigid Weightless definition
        double answer;
        bool again;
    } rows[] = {
        {nullptr, 0.0750054, false},
        {"100", 0.0746296, true},
        {"1000", 0.0746294, true},
        {"1e5", 0.0746294, true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.capacity ? row.capacity : "Rigid");
        write(work(QStringLiteral("m.zelk")),
              row.capacity ? text : QString(text).replace(strongDefinition, rigidDefinition));
        QString answer;
        QString console;
        ASSERT_EQ(solve(QLatin1String(row.capacity), &answer, &console, oneWay), 0) << console.toStdString();
        EXPECT_NEAR(answer.toDouble(), row.answer, 1e-3 * row.answer) << console.toStdString();
        EXPECT_EQ(console.contains(QStringLiteral("momentCapacity2Sag = 0 and momentCapacity2Hog = 0 of Isotropic "
                                                  "slab) carry")),
                  row.again)
            << console.toStdString();
    }
}

} // namespace

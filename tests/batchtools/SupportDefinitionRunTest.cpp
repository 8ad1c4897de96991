// A support fails in every way its definitions allow: the sample with its
// edge E1 also given a definition of its own. A masonry "Shear" definition
// lets a Fixed or Partially Fixed edge slide at its shear capacity; holding
// the twist and shear displacement of the lines along such edges took that
// away, and the answer rose by up to 68 % with exit 0 (17.22400 for 10.35674).
// A Von Mises definition there, and no definition of the edge's own, answer
// as they always did.
#include "EndToEnd.h"

#include <QStringList>

using namespace batchtest;

namespace {

// E1's zone in the sample, and the keys of two of its definitions.
const QString edgeOne = QStringLiteral("region=\"54\" zoneCounter=\"1\"");
const QString shearDefinition = QStringLiteral("23");
const QString vonMisesDefinition = QStringLiteral("17");

class SupportDefinitionRun : public EndToEnd {
protected:
    // The CSV's answer for the sample with every edge of the support, E1 (when
    // named) of its own support, and E1 given the definition (when named).
    QString solve(const QString& support, const QString& firstEdge, const QString& definition)
    {
        QString text = read(QStringLiteral(ZELK_SAMPLE_FILE));
        text.replace(QStringLiteral("SupportType=\"Simple\""), QStringLiteral("SupportType=\"%1\"").arg(support));
        if (!firstEdge.isEmpty())
            text.replace(QStringLiteral("SupportType=\"%1\" adequacy=\"true\" %2").arg(support, edgeOne),
                         QStringLiteral("SupportType=\"%1\" adequacy=\"true\" %2").arg(firstEdge, edgeOne));
        if (!definition.isEmpty())
            text.replace(edgeOne, QStringLiteral("physicalDefinitions=\"%1\" %2").arg(definition, edgeOne));
        // The shear stress of the "Shear" definition.
        text.replace(QStringLiteral("shearStrength=\"0\""), QStringLiteral("shearStrength=\"2\""));
        write(work(QStringLiteral("s.zelk")), text);
        QString answer;
        QString console;
        EXPECT_EQ(solveToCsv(QStringLiteral("s.zelk"), {}, &answer, &console), 0) << console.toStdString();
        return answer;
    }
};

TEST_F(SupportDefinitionRun, AnEdgeSlidesAndTwistsAsItsDefinitionsAllow)
{
    const struct {
        const char* support;
        const char* firstEdge;
        const QString& definition;
        double answer;
    } rows[] = {
        {"Fixed", "", shearDefinition, 10.35674},
        {"Partially Fixed", "", shearDefinition, 8.28359},
        {"Simple", "", shearDefinition, 5.72298},
        {"Fixed", "Knife-Edge", shearDefinition, 10.28524},
        {"Fixed", "", vonMisesDefinition, 15.55975},
        {"Fixed", "", QString(), 17.27772},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(::testing::Message() << row.support << " " << row.firstEdge << " " << row.definition.toStdString());
        const QString answer = solve(QLatin1String(row.support), QLatin1String(row.firstEdge), row.definition);
        // As the CSV gives it, to its last digit.
        EXPECT_NEAR(answer.toDouble(), row.answer, 1.01e-5) << answer.toStdString();
    }
}

// An edge's own definition is judged beside the slab along it: the sample
// with every edge Fixed and E1 given a square-criterion definition of its
// own of capacity c answered 17.22400 up to 1e7, then with exit 0 17.27382
// at 1e10, 19.84320 at 1e12 and 7.27760 at 1e14, though a stronger edge can
// only raise the answer.
TEST_F(SupportDefinitionRun, AnEdgesOwnDefinitionIsJudgedBesideTheSlab)
{
    const QString concrete = QStringLiteral("13"); // Unit MP Concrete, its material 12
    for (const char* capacity : {"10", "1e7", "1e12", "1e14"}) {
        SCOPED_TRACE(capacity);
        QStringList overrides;
        for (const char* name : {"1Sag", "1Hog", "2Sag", "2Hog"})
            overrides << QStringLiteral("-p:momentCapacity%1:12=%2").arg(QLatin1String(name), QLatin1String(capacity));
        QString text = read(QStringLiteral(ZELK_SAMPLE_FILE));
        text.replace(QStringLiteral("SupportType=\"Simple\""), QStringLiteral("SupportType=\"Fixed\""));
        text.replace(edgeOne, QStringLiteral("physicalDefinitions=\"%1\" %2").arg(concrete, edgeOne));
        write(work(QStringLiteral("s.zelk")), text);
        QString answer;
        QString console;
        const int code = solveToCsv(QStringLiteral("s.zelk"), overrides, &answer, &console);
        if (QByteArray(capacity).size() <= 3) {
            EXPECT_EQ(code, 0) << console.toStdString();
            EXPECT_NEAR(answer.toDouble(), 17.22400, 1.01e-5) << console.toStdString();
            continue;
        }
        EXPECT_EQ(code, 65) << console.toStdString();
        EXPECT_TRUE(console.contains(QStringLiteral("Edge E1 has the structural definition Unit MP Concrete with "
                                                    "momentCapacity1Sag = %1, more than 1e+06 times "
                                                    "momentCapacity1Sag = 10 of Isotropic slab beside it")
                                         .arg(QString::number(QByteArray(capacity).toDouble()))))
            << console.toStdString();
        EXPECT_FALSE(console.contains(QStringLiteral("Solving problem"))) << console.toStdString();
    }
}

} // namespace

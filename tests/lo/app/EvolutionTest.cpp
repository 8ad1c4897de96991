// What the layout project keeps for evolving and strength solves: the
// solution tolerance in the file, and the project unlocked between passes.
#include "LoApplication.h"

#include "ult/Solver.h"

#include "kernelObj/SearchKey.h"

#include <QDomDocument>
#include <QDomElement>

namespace {

using lotest::LoAppTest;

// The first element at or below the given one that carries the attribute.
QDomElement carrying(const QDomElement& element, const QString& name)
{
    if (element.hasAttribute(name))
        return element;
    for (QDomElement child = element.firstChildElement(); !child.isNull(); child = child.nextSiblingElement()) {
        const QDomElement found = carrying(child, name);
        if (!found.isNull())
            return found;
    }
    return QDomElement();
}

TEST_F(LoAppTest, TheSolutionToleranceIsOneUntilSetAndTravelsWithTheFile)
{
    const QString name = QStringLiteral("factorStrengthTolerance");
    EXPECT_EQ(project->solutionTolerance(), 1.0);
    project->setSolutionTolerance(2.5);
    QDomDocument document;
    const QDomElement element = written(*project, document);
    QDomElement holder = carrying(element, name);
    ASSERT_FALSE(holder.isNull());
    EXPECT_EQ(holder.attribute(name), QStringLiteral("2.5"));

    const struct {
        const char* what;
        bool present;
        double read;
    } cases[] = {
        {"written", true, 2.5},
        {"absent", false, 1.0},
    };
    for (const auto& c : cases) {
        QDomElement edited = element.cloneNode(true).toElement();
        if (!c.present)
            carrying(edited, name).removeAttribute(name);
        clf::SearchKey::instance().clear();
        EXPECT_EQ(readBack(edited)->solutionTolerance(), c.read) << c.what;
    }
    clf::SearchKey::instance().clear();
}

TEST_F(LoAppTest, BetweenEvolvingPassesTheProjectIsUnlocked)
{
    project->setLocked(true);
    ult::Solver::instance()->setStatus(eng::Solver::failedStatus);
    project->clearBetweenPasses();
    EXPECT_FALSE(project->isLocked());
    // Unlocking runs the project's unlock hook.
    EXPECT_EQ(ult::Solver::instance()->status(), eng::Solver::initialStatus);
}

} // namespace

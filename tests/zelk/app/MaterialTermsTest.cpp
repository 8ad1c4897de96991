// What no criterion enters into the programme: terms from a factor list
// that does not fit the problems, or from a value that is no number. Each
// gives one error line naming the definition per matrix, however many
// vover lines ask.
#include "MaterialFixture.h"

#include "zelk/MaterialMasonry.h"
#include "zelk/MaterialMasonryShear.h"
#include "zelk/MaterialSquareVoverCriterion.h"
#include "zelk/MaterialVonMises.h"

#include <functional>
#include <limits>

namespace {

using zelktest::MaterialFixture;

// Runs each criterion's buildLP against input it cannot use and checks that the matrix gains no
// column and the output holds one error naming the material. Each table row starts from a new
// matrix, builds its material, asks twice through two lines, then replaces the matrix and asks
// once more. The second half shows that the report is held back per matrix and not for the life of
// the material.
class MaterialTermsTest : public MaterialFixture {};

TEST_F(MaterialTermsTest, UnfitFactorsOrValuesThatAreNoNumberGiveNoTerms)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const struct {
        const char* name;
        // A function instead of a ready material, so that each one is made after its row's matrix
        // and scenario are in place. The unique_ptr in the loop takes ownership of the result.
        std::function<zelk::Material*()> make;
        bool extraProblem;
    } cases[] = {
        {"square, factors short", [] { return new zelk::MaterialSquareVoverCriterion; }, true},
        {"square, capacity no number", [nan] { return new zelk::MaterialSquareVoverCriterion(nan, 1, 1, 1, 0, 90); },
         false},
        {"Von Mises, factors short", [] { return new zelk::MaterialVonMises(2.0); }, true},
        {"Von Mises, capacity no number", [nan] { return new zelk::MaterialVonMises(nan); }, false},
        {"masonry, factors short", [] { return new zelk::MaterialMasonry(0.5, 0.2); }, true},
        {"masonry, thickness no number",
         [nan] {
             auto* made = new zelk::MaterialMasonry(0.5, 0.2);
             made->setThickness(nan);
             return made;
         },
         false},
        {"masonry shear, factors short", [] { return new zelk::MaterialMasonryShear; }, true},
        {"masonry shear, friction no number",
         [nan] {
             auto* made = new zelk::MaterialMasonryShear;
             made->setFrictionCoef(nan);
             return made;
         },
         false},
    };
    for (const auto& row : cases) {
        ult::Matrix::deleteInstance();
        project->setLoadCaseCount(1);
        scenariosWithFactors({1.2});
        // One scenario gives one factor, 1.2, so a second problem leaves the factor list one entry
        // short.
        if (row.extraProblem)
            problems(2);
        std::unique_ptr<zelk::Material> material(row.make());
        material->setName(clf::String("Panel 7"));
        material->principalCapacities();
        auto& wall = zone(zelk::allVoverLineVariables);
        auto* first = line(wall, 0, 0, 2, 0);
        auto* second = line(wall, 0, 0, 0, 2);
        // Counted after the two lines have created their own columns, so a difference can come
        // only from buildLP.
        const int before = columnCount();
        const QString output = captured([&] {
            material->buildLP(first);
            material->buildLP(second);
        });
        EXPECT_EQ(columnCount(), before) << row.name;
        EXPECT_EQ(output.count(QStringLiteral("clf::Error")), 1) << row.name << output.toStdString();
        EXPECT_TRUE(output.contains(QStringLiteral("\"Panel 7\""))) << row.name;

        // The next solve's matrix reports again.
        ult::Matrix::deleteInstance();
        // The new matrix needs the same number of problems as before, because the material keeps
        // its old factor list and the mismatch must occur again.
        problems(row.extraProblem ? 2 : 1);
        // The earlier lines had their columns and rows in the deleted matrix, so the new one needs
        // a line of its own.
        auto& next = zone(zelk::allVoverLineVariables);
        auto* third = line(next, 0, 0, 2, 0);
        EXPECT_EQ(captured([&] { material->buildLP(third); }).count(QStringLiteral("clf::Error")), 1) << row.name;
    }
}

} // namespace

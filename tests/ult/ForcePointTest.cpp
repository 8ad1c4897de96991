// Force and vover points: the columns of the mask, the largest ratio of the
// materials, and the file form of both.
#include "UltMatrix.h"

#include "ult/ConstraintList.h"
#include "ult/ForcePoint.h"
#include "ult/LimitAnalysisClasses.h"
#include "ult/Material.h"
#include "ult/VoverPoint.h"

#include "kernelObj/KernelHooks.h"
#include "kernelObj/Prototype.h"
#include "kernelObj/SearchAttributeList.h"

#include <gtest/gtest.h>

#include <QDomDocument>

#include <cmath>
#include <limits>
#include <memory>

using ulttest::FreshMatrix;

namespace {

// A material with a fixed ratio that counts how often it is asked for its constraint list, so the
// tests can see what the point does with its materials.
class RatioMaterial : public ult::Material
{
public:
    explicit RatioMaterial(double value) : ratio(value) {}
    double voverRatio(ult::VoverPoint*) override { return ratio; }
    void addConstraintList(ult::VoverPoint*) override { ++asked; }
    double ratio;
    int asked = 0;
};

// The kinds of the columns in the order in which the point holds them.
std::vector<int> kinds(ult::ForcePoint& point)
{
    std::vector<int> result;
    for (int i = 0; i < point.variables()->count(); ++i)
        result.push_back(point.variables()->at(i)->kind());
    return result;
}

// Writes any object to a detached element, with the shared search attribute list emptied on both
// sides so that no entry is carried over to the next write or read.
QDomElement writtenObject(clf::Object& object, QDomDocument& document)
{
    clf::SearchAttributeList::instance().clear();
    const QDomElement element = object.writeXml(document, QDomElement(), false);
    clf::SearchAttributeList::instance().clear();
    return element;
}

} // namespace

// Only the twelve bits from 16 to 32768 stand for a column; the four bits below them and those
// above are kept in the mask but make nothing. So 15 and 65536 give no column, 16 + 4 + 32768
// gives two, and both 65535 and -1 give twelve.
TEST(UltForcePoint, MaskMakesOneFreeColumnPerColumnBit)
{
    const struct {
        int mask;
        int columns;
    } cases[] = {{65535, 12}, {0, 0}, {15, 0}, {65536, 0}, {16 + 4 + 32768, 2}, {-1, 12}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mask);
        FreshMatrix fresh(4);
        // The matrix may hold variables before the point adds its own, so the test compares the
        // growth and not the total.
        const int before = static_cast<int>(ult::Matrix::instance()->variables().size());
        ult::ForcePoint point;
        point.setXTerms(c.mask);
        EXPECT_EQ(point.xTerms(), c.mask);
        EXPECT_EQ(point.variables()->count(), c.columns);
        EXPECT_EQ(static_cast<int>(ult::Matrix::instance()->variables().size()), before + c.columns);
        for (int i = 0; i < point.variables()->count(); ++i) {
            const mpl::Variable* column = point.variables()->at(i);
            // Free in both directions: a force component may take either sign.
            EXPECT_EQ(column->lowerBound(), -mpl::infinity);
            EXPECT_EQ(column->upperBound(), mpl::infinity);
            for (const mpl::Problem* problem : ult::Matrix::instance()->problems())
                EXPECT_TRUE(column->isActive(problem));
        }
    }
    FreshMatrix fresh(4);
    ult::ForcePoint point;
    point.setXTerms(65535);
    // The columns come in ascending order of their bits, each with its bit as its kind.
    EXPECT_EQ(kinds(point), (std::vector<int>{16, 32, 64, 128, 256, 512, 1024, 2048, 4096, 8192, 16384, 32768}));
}

// Within one matrix each call appends; columns of a freed matrix are
// forgotten before new ones are appended.
TEST(UltForcePoint, SecondCallAppendsWithinOneMatrixOnly)
{
    FreshMatrix fresh(4);
    ult::ForcePoint point;
    point.setXTerms(16 + 32);
    // setXTerms() has already made the two columns, so this call adds a second pair behind them
    // instead of replacing the first.
    point.rebuildVariables();
    EXPECT_EQ(kinds(point), (std::vector<int>{16, 32, 16, 32}));
    ult::Matrix::deleteInstance();
    // The point drops the columns of the deleted matrix without being told, and counting them must
    // answer 0 before anything is rebuilt.
    EXPECT_EQ(point.variables()->count(), 0);
    point.rebuildVariables();
    EXPECT_EQ(kinds(point), (std::vector<int>{16, 32}));
    // Clearing has the same effect as deleting, although the matrix object itself stays.
    ult::Matrix::instance()->clear();
    EXPECT_EQ(point.variables()->count(), 0);
}

// The result behaves like a running maximum that starts at 1. Ratios of 0.5 and 1 therefore give
// 1, and the order of the materials does not matter. A NaN neither raises the maximum nor wipes it
// out: {1.2, NaN, 1.1} gives 1.2.
TEST(UltVoverPoint, RatioIsTheLargestOfItsMaterialsAndNeverBelowOne)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const struct {
        std::vector<double> ratios;
        double expected;
    } cases[] = {
        {{}, 1.0}, {{0.5, 1.0}, 1.0}, {{1.5, 2.5}, 2.5}, {{2.5, 1.5}, 2.5}, {{nan}, 1.0}, {{1.2, nan, 1.1}, 1.2},
    };
    for (const auto& c : cases) {
        ult::VoverPoint point;
        // Declared after the point, so the materials are destroyed before it. The container of the
        // point holds plain pointers to them.
        std::vector<std::unique_ptr<RatioMaterial>> materials;
        for (double ratio : c.ratios) {
            materials.push_back(std::make_unique<RatioMaterial>(ratio));
            point.materials()->add(materials.back().get());
        }
        EXPECT_EQ(point.voverRatio(), c.expected);
        // The point passes the request on to each of its materials exactly once.
        point.addConstraintLists();
        for (const auto& material : materials)
            EXPECT_EQ(material->asked, 1);
        // The container must let go of the materials here, before the unique pointers delete them
        // at the end of the loop body.
        point.materials()->clear();
    }
}

// A point without materials and lists writes no container elements. Its own element has no
// attributes either: the id set on the point appears on the nested force point, together with the
// mask.
TEST(UltVoverPoint, EmptyPointWritesOnlyItsForcePoint)
{
    ult::registerLimitAnalysisClasses();
    FreshMatrix fresh(4);
    ult::VoverPoint point;
    point.setPointId(7);
    QDomDocument document;
    const QDomElement element = writtenObject(point, document);
    EXPECT_EQ(element.tagName(), QStringLiteral("ult_VoverPoint"));
    EXPECT_EQ(element.attributes().count(), 0);
    const QDomElement force = element.firstChildElement();
    EXPECT_EQ(force.tagName(), QStringLiteral("ult_ForcePoint"));
    EXPECT_TRUE(force.nextSiblingElement().isNull());
    EXPECT_EQ(force.attribute(QStringLiteral("xTerms")), QStringLiteral("0"));
    EXPECT_EQ(force.attribute(QStringLiteral("id")), QStringLiteral("7"));
    EXPECT_EQ(force.firstChildElement().tagName(), QStringLiteral("clf_Point"));
}

// A list's container is written under a name without a blank and read back.
TEST(UltVoverPoint, PointWithMaterialAndListReadsBack)
{
    ult::registerLimitAnalysisClasses();
    const bool hadApplication = clf::kernelHooks().applicationExists;
    // Set as in a running application for the objects made below, and put back at the end because
    // the flag is shared by the whole process.
    clf::kernelHooks().applicationExists = true;
    FreshMatrix fresh(4);
    ult::VoverPoint point;
    // 16 is the lowest column bit, so the point owns a single column that can be recognised after
    // reading.
    point.setXTerms(16);
    auto* material = new ult::Material;
    material->setUnitWeight(20.0);
    point.materials()->add(material);
    point.constraintLists()->add(new ult::ConstraintList);
    QDomDocument document;
    const QDomElement element = writtenObject(point, document);
    QStringList tags;
    for (QDomElement child = element.firstChildElement(); !child.isNull(); child = child.nextSiblingElement())
        tags << child.tagName();
    EXPECT_EQ(tags, (QStringList{"ult_ForcePoint", "Materials_container", "Constraint_lists_container"}));

    // The matrix used for writing is dropped, so the column found after reading must have been
    // made by the reading itself.
    ult::Matrix::deleteInstance();
    std::unique_ptr<ult::VoverPoint> read(
        dynamic_cast<ult::VoverPoint*>(clf::Prototype::createByClassName(QStringLiteral("ult::VoverPoint"))));
    ASSERT_NE(read, nullptr);
    clf::SearchAttributeList::instance().clear();
    ASSERT_TRUE(read->readXml(element, true));
    // Has to follow readXml(), and the shared attribute list must not be cleared between the two
    // calls, since it carries entries from one to the other.
    read->readAttributes();
    clf::SearchAttributeList::instance().clear();
    EXPECT_EQ(read->xTerms(), 16);
    // The mask is not just restored as a number; the column that belongs to it is made again as
    // well.
    EXPECT_EQ(kinds(*read), std::vector<int>{16});
    ASSERT_EQ(read->materials()->count(), 1);
    EXPECT_EQ(read->materials()->at(0)->unitWeight(), 20.0);
    EXPECT_EQ(read->constraintLists()->count(), 1);
    // The read point and the written one have separate materials and lists, so each pair of
    // containers is emptied with deleteAll(), which also deletes the objects in them.
    read->materials()->deleteAll();
    read->constraintLists()->deleteAll();
    point.materials()->deleteAll();
    point.constraintLists()->deleteAll();
    clf::kernelHooks().applicationExists = hadApplication;
}

// A missing mask and one that is not a number both count as no columns, and neither makes the
// reading fail: readXml() still answers true.
TEST(UltForcePoint, ReadingWithoutOrWithABadMaskMakesNoColumn)
{
    ult::registerLimitAnalysisClasses();
    for (const char* text : {"", "abc", "12x"}) {
        SCOPED_TRACE(text);
        FreshMatrix fresh(4);
        ult::ForcePoint point;
        QDomDocument document;
        QDomElement element = writtenObject(point, document);
        // The written element holds a proper mask, which is replaced by the text of the case, or
        // removed when the text has no characters.
        if (*text)
            element.setAttribute(QStringLiteral("xTerms"), QString::fromLatin1(text));
        else
            element.removeAttribute(QStringLiteral("xTerms"));
        // Dropped after writing, so that a matrix found at the end can only come from the reading.
        ult::Matrix::deleteInstance();
        std::unique_ptr<ult::ForcePoint> read(
            dynamic_cast<ult::ForcePoint*>(clf::Prototype::createByClassName(QStringLiteral("ult::ForcePoint"))));
        ASSERT_NE(read, nullptr);
        clf::SearchAttributeList::instance().clear();
        ASSERT_TRUE(read->readXml(element, false));
        read->readAttributes();
        clf::SearchAttributeList::instance().clear();
        EXPECT_EQ(read->variables()->count(), 0);
        const ult::Matrix* matrix = ult::Matrix::existing();
        // Reading may leave no matrix at all. If there is one, it may hold at most a single
        // variable, which leaves no room for columns of the point.
        EXPECT_TRUE(!matrix || matrix->variables().size() <= 1u);
    }
}

/*
 * Checks the descriptors through which a property editor reads, writes and lists the values of
 * model objects. Each descriptor is built and then asked for values, choices or child rows of a
 * given object, and the effect of a write is read back from the object itself. The unit system and
 * the reading flag are shared by the whole process, so they are put back after use.
 */
#include "BatchSupport.h"

#include "att/ExplorerAttributeEnum.h"
#include "att/PEAttribContainer.h"
#include "att/PEAttribGroup.h"
#include "att/PEAttribList.h"
#include "att/PEAttributeEnum.h"
#include "att/PEColorAttribute.h"
#include "kernel/ObjectFunction.h"
#include "kernel/Project.h"
#include "kernelObj/UnitTable.h"
#include "shape/Part.h"
#include "shape/Point.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// A model object with a length, a support choice and a list of points.
class Slab : public clf::Point {
public:
    double thickness() { return thickness_; }
    void setThickness(const double& value) { thickness_ = value; }
    clf::String support() { return support_; }
    void setSupport(const clf::String& value) { support_ = value; }
    QStringList excluded() { return excluded_; }
    int pointCount() { return static_cast<int>(points.size()); }
    clf::Point* pointAt(int index) { return points.at(static_cast<size_t>(index)); }
    // The limit is exclusive: the initial 2.5 counts as thick, 1.0 does not.
    bool isThick() { return thickness_ > 1.0; }
    void noAction() {}

    double thickness_ = 2.5;
    clf::String support_ = clf::String("Free");
    QStringList excluded_;
    std::vector<clf::Point*> points;
};

class Descriptors : public ::testing::Test {
protected:
    // The unit source is static and would outlast this test's application, leaving later tests in
    // imperial units.
    void TearDown() override { clf::UnitTable::setImperialSource({}); }
    batchtest::ApplicationHolder<> app{QStringList(), true};
    clf::Project* project = app->createProject();
};

TEST_F(Descriptors, NumbersWithAUnitShowInTheCurrentUnit)
{
    std::unique_ptr<Slab> slabOwner(new Slab);
    auto* slab = slabOwner.get();
    clf::PEAttribute<Slab, double> withUnit(&Slab::thickness, &Slab::setThickness, "Thickness (#L)", "",
                                            "Depth in #L, load in #F_L", 2);
    clf::PEAttribute<Slab, double> plain(&Slab::thickness, &Slab::setThickness, "Thickness", "", "");
    EXPECT_EQ(withUnit.name(), "Thickness (m)");
    // With an empty sort key given, the shown name serves for sorting, its #L already replaced by
    // the unit.
    EXPECT_EQ(withUnit.sortKey(), "Thickness (m)");
    EXPECT_EQ(withUnit.getVal(slab).toQString(), "2.5");
    EXPECT_DOUBLE_EQ(plain.getVal(slab).toDouble(), 2.5);
    EXPECT_TRUE(plain.getVal(slab).isNumber());
    clf::UnitTable::setImperialSource([] { return true; });
    // 2.5 m / 0.3048 = 8.2021 ft; plain has no unit mark and stays at 2.5.
    EXPECT_EQ(withUnit.getVal(slab).toQString(), "8.2021");
    EXPECT_EQ(withUnit.helpText(), "Depth in ft, load in lb/ft");
    EXPECT_DOUBLE_EQ(plain.getVal(slab).toDouble(), 2.5);
    // Without an object the value reads as 0, so no member is called through a null pointer.
    EXPECT_EQ(withUnit.getVal(nullptr).toInt(), 0);
    // Values are set in base units.
    withUnit.setVal(slab, clf::Variant(3.0));
    EXPECT_DOUBLE_EQ(slab->thickness(), 3.0);
}

TEST_F(Descriptors, ReadOnlyAndModifiedMark)
{
    std::unique_ptr<Slab> slabOwner(new Slab);
    auto* slab = slabOwner.get();
    clf::PEAttributeReadOnly<Slab, double> shown(&Slab::thickness, "Thickness", "", "");
    EXPECT_TRUE(shown.isReadOnly());
    shown.setVal(slab, clf::Variant(9.0));
    EXPECT_DOUBLE_EQ(slab->thickness(), 2.5);

    clf::PEAttribute<Slab, double> edited(&Slab::thickness, &Slab::setThickness, "Thickness", "", "");
    project->setModified(false);
    // While a file is being read, a write reaches the object but does not mark the project as
    // modified; a write after the flag is cleared does.
    clf::Project::isReadingFile = true;
    edited.setVal(slab, clf::Variant(4.0));
    clf::Project::isReadingFile = false;
    EXPECT_DOUBLE_EQ(slab->thickness(), 4.0);
    EXPECT_FALSE(project->isModified());
    edited.setVal(slab, clf::Variant(5.0));
    EXPECT_TRUE(project->isModified());
    edited.setReadOnlyFunction(&Slab::isThick);
    // The thickness is now 5.0, above the limit of isThick, so the lock depends on the object's
    // current value.
    EXPECT_TRUE(edited.isReadOnlyFor(slab));
    EXPECT_FALSE(edited.isReadOnlyFor(project)); // not a slab
}

TEST_F(Descriptors, ChoicesLessTheExcludedOnes)
{
    std::unique_ptr<Slab> firstOwner(new Slab);
    auto* first = firstOwner.get();
    std::unique_ptr<Slab> secondOwner(new Slab);
    auto* second = secondOwner.get();
    first->excluded_ = QStringList{"Fixed"};
    clf::PEAttributeEnum<Slab> support(&Slab::support, &Slab::setSupport, {"Free", "Fixed", "Simple"}, "Support",
                                       "", "");
    // Exclusion is asked per object: first gives up Fixed, while second with an empty list keeps
    // the three choices.
    support.setExclusionFunction(&Slab::excluded);
    EXPECT_EQ(support.valueType(), 3);
    EXPECT_EQ(support.editorType(), 8);
    EXPECT_EQ(support.choicesFor(first), QStringList({"Free", "Simple"}));
    EXPECT_EQ(support.choicesFor(second), QStringList({"Free", "Fixed", "Simple"}));
    // Asked without an object, a descriptor with an exclusion function offers nothing; callers
    // need choicesFor.
    EXPECT_TRUE(support.choices().isEmpty());
    support.setVal(first, clf::Variant("Simple"));
    EXPECT_EQ(first->support(), "Simple");
    clf::PEAttributeEnumReadOnly<Slab> fixed(&Slab::support, {"Free"}, "Support", "", "");
    // The read-only form ignores the write, so the earlier Simple remains.
    fixed.setVal(first, clf::Variant("Free"));
    EXPECT_EQ(first->support(), "Simple");
}

TEST_F(Descriptors, ListRowsSkipMissingItems)
{
    std::unique_ptr<Slab> slabOwner(new Slab);
    auto* slab = slabOwner.get();
    // The gap in the middle must give no row, so row 1 stands for points[2]: row and list indexes
    // differ after a null entry.
    slab->points = {new clf::Point(1, 0, 0), nullptr, new clf::Point(2, 0, 0)};
    slab->points[0]->setName(clf::String("A"));
    slab->points[2]->setName(clf::String("C"));
    clf::PEAttribList<Slab, clf::Point> list(&Slab::pointCount, &Slab::pointAt, "Points", "", "");
    EXPECT_EQ(list.editorType(), 7);
    clf::PEAttributes rows;
    list.collectChildren(rows, clf::List::instance().keyOf(slab));
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows.at(0)->name(), "A");
    EXPECT_EQ(rows.at(1)->object(), slab->points[2]);
    EXPECT_TRUE(rows.at(1)->showAsItem());
    EXPECT_TRUE(rows.at(1)->hasChildren());
    EXPECT_EQ(rows.at(1)->editorType(), 2);
    // The rows belong to the caller and are deleted apart from the points they refer to.
    for (clf::PEAttrib* row : rows)
        delete row;
    for (clf::Point* point : slab->points)
        delete point;
}

TEST_F(Descriptors, ContainerRowsGroupsAndColours)
{
    auto* part = new clf::Part;
    project->parts()->add(part);
    part->setName(clf::String("Plate"));
    clf::PEAttribContainerReadOnly<clf::Project, clf::Part> parts(
        [](clf::Project& p) { return p.parts(); }, "Parts", "", "");
    EXPECT_EQ(parts.editorType(), 4);
    clf::PEAttributes rows;
    parts.collectChildren(rows, clf::List::instance().keyOf(project));
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows.at(0)->name(), "Plate");
    delete rows.at(0);

    clf::PEAttribGroup<Slab> group("Geometry", "", "");
    EXPECT_EQ(group.editorType(), 9);
    EXPECT_TRUE(group.isReadOnly());
    std::unique_ptr<Slab> slabOwner(new Slab);
    auto* slab = slabOwner.get();
    // A group is built without a member to read, so its value is an empty text.
    EXPECT_EQ(group.getVal(slab).toQString(), "");
    clf::PEColorAttribute<Slab> colour(&Slab::support, &Slab::setSupport, "Color", "2_Color", "");
    EXPECT_EQ(colour.editorType(), 10);
    EXPECT_EQ(colour.sortKey(), "2_Color");
}

TEST_F(Descriptors, StaticFilterIsRefusedAndFunctionsMakeKindSix)
{
    clf::PEAttribute<Slab, double> edited(&Slab::thickness, &Slab::setThickness, "Thickness", "", "");
    testing::internal::CaptureStdout();
    // Refused while the descriptor is static: the message goes to standard output and no filter is
    // stored, so the thin slab at 0.5 still passes. After setDynamic(true) the same call takes
    // effect and isThick turns the slab away.
    edited.filterFunction(&Slab::isThick);
    const std::string line = testing::internal::GetCapturedStdout();
    EXPECT_NE(line.find("filterFunction is used with dynamic attributes only!"), std::string::npos);
    std::unique_ptr<Slab> thinOwner(new Slab);
    auto* thin = thinOwner.get();
    thin->thickness_ = 0.5;
    EXPECT_TRUE(edited.filter(thin));
    edited.setDynamic(true);
    edited.filterFunction(&Slab::isThick);
    EXPECT_FALSE(edited.filter(thin));

    clf::ObjectFunction<Slab> action("Change...", QString(), &Slab::noAction);
    // An attached function changes the kind of the descriptor: its value type becomes 6 although
    // it was built for a double.
    edited.setObjectFunction(&action);
    EXPECT_EQ(edited.valueType(), 6);
    EXPECT_TRUE(edited.isFunction());

    clf::ExplorerAttributeFilter<Slab> column(&Slab::isThick, "Thick");
    column.setFilterActive(true);
    EXPECT_TRUE(column.filterActive());
}

} // namespace

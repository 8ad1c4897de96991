// The children list of a property-editor row is shared with its clones.
#include "BatchSupport.h"

#include "att/PEAttrib.h"
#include "kernel/Project.h"
#include "shape/Point.h"

#include <memory>

#include <gtest/gtest.h>

namespace {

using Coordinate = clf::PEAttribute<clf::Point, double>;

// A new application and project for each test; app is declared first because project is created
// through it.
class DescriptorChildren : public ::testing::Test {
protected:
    batchtest::ApplicationHolder<> app{QStringList(), true};
    clf::Project* project = app->createProject();
};

TEST_F(DescriptorChildren, CloneKeepsItsRowsAfterTheDescriptorItWasMadeFromIsGone)
{
    Coordinate child(&clf::Point::x, &clf::Point::setX, QStringLiteral("X"), QString(), QString());
    auto heading = std::make_unique<Coordinate>(&clf::Point::y, &clf::Point::setY, QStringLiteral("Position"),
                                                QString(), QString());
    heading->addChild(&child);
    std::unique_ptr<clf::PEAttrib> clone(static_cast<clf::PEAttrib*>(heading->clone()));
    EXPECT_EQ(clone->children(), heading->children());
    // From here the clone alone holds the shared list, so a list freed together with the heading
    // would show up in the checks below.
    heading.reset();

    ASSERT_EQ(clone->children()->size(), 1);
    EXPECT_EQ(clone->editorType(), 9);
    // The child reads x and the heading y, so 1.5 rather than 2 shows that the row came from the
    // child.
    const auto point = std::make_unique<clf::Point>(1.5, 2, 0);
    clf::PEAttributes rows;
    clone->collectChildren(rows, point->key());
    ASSERT_EQ(rows.size(), 1);
    // collectChildren hands over rows that the caller must delete.
    const std::unique_ptr<clf::PEAttrib> row(rows.at(0));
    EXPECT_DOUBLE_EQ(row->getVal(point.get()).toDoubleOrZero(), 1.5);
    // The children are not the list's: the child itself lives on.
    EXPECT_EQ(child.name(), clf::String("X"));
}

} // namespace

/*
 * Checks objects that call a member function on a remembered or given object and tell whether the
 * call is available. The target may be of another class or already deleted, and both cases must
 * end without a call. Refusals are read from captured standard output.
 */
#include "BatchSupport.h"

#include "kernel/ObjectFunction.h"
#include "kernel/Project.h"
#include "shape/Point.h"

#include <memory>

#include <gtest/gtest.h>

namespace {

// A point with an action and an availability test.
class ActivePoint : public clf::Point {
public:
    void raise() { setZ(z() + 1.0); }
    bool isLow() { return z() < 2.0; }
};

class ObjectFunctions : public ::testing::Test {
protected:
    batchtest::ApplicationHolder<> app{QStringList(), true};
    clf::Project* project = app->createProject();
};

TEST_F(ObjectFunctions, RunsOnTheRememberedObjectThroughTheSlot)
{
    clf::ObjectFunction<ActivePoint> function(QStringLiteral("  Change  "), QString(), &ActivePoint::raise);
    // Six letters and four blanks: the name is kept untrimmed.
    EXPECT_EQ(function.name().size(), 10);
    const auto owned = std::make_unique<ActivePoint>();
    ActivePoint* point = owned.get();
    EXPECT_TRUE(function.checkEnable(point)); // no enable member: always available
    function.setCheckEnableFunction(&ActivePoint::isLow);
    function.setObject(point);
    QObject trigger;
    // trigger is declared last and so destroyed first, which fires exec once more while function
    // and point are still alive.
    QObject::connect(&trigger, &QObject::destroyed, &function, &clf::BaseObjectFunction::exec);
    QMetaObject::invokeMethod(&function, "exec");
    EXPECT_DOUBLE_EQ(point->z(), 1.0);
    EXPECT_TRUE(function.checkEnable(point));
    // The second run lifts z from 1.0 to 2.0, where isLow no longer holds and the action becomes
    // unavailable.
    function.exec();
    EXPECT_FALSE(function.checkEnable(point));
    // Qt's moc does not handle class templates, so the meta-object and its slot belong to the base
    // class.
    EXPECT_EQ(function.metaObject()->className(), QByteArray("clf::BaseObjectFunction"));
}

TEST_F(ObjectFunctions, ObjectOfAnotherClassIsRefused)
{
    clf::ObjectFunction<ActivePoint> function(QStringLiteral("Change..."), QString(), &ActivePoint::raise);
    const auto owned = std::make_unique<clf::Point>(0, 0, 0);
    clf::Point* plain = owned.get();
    testing::internal::CaptureStdout();
    function.run(plain);
    const bool enabled = function.checkEnable(plain);
    const std::string lines = testing::internal::GetCapturedStdout();
    EXPECT_FALSE(enabled);
    EXPECT_DOUBLE_EQ(plain->z(), 0.0);
    EXPECT_NE(lines.find("Could not cast this object: "), std::string::npos);
    EXPECT_NE(lines.find(">::run"), std::string::npos);
    EXPECT_NE(lines.find(">::checkEnable"), std::string::npos);
}

TEST_F(ObjectFunctions, DeletedObjectIsNeverReached)
{
    clf::ObjectFunction<ActivePoint> function(QStringLiteral("Change..."), QString(), &ActivePoint::raise);
    auto* point = new ActivePoint;
    function.setObject(point);
    delete point;
    // The function is not told of the deletion, yet must not hand out the old address.
    EXPECT_EQ(function.object(), nullptr);
    function.exec(); // nothing to run on
}

} // namespace

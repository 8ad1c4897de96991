/*
 * Checks a line contact built on two points: what it holds before anything is attached, that it
 * hands back the very objects it was given, and that it owns none of them. Identity is compared by
 * address throughout, because the contact stores references to objects that live elsewhere.
 */
#include "polygon/LineContact.h"

#include "geometry/Coordinate.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

TEST(LineContact, StartsWithNothingAttachedAndSecondMarkerSet)
{
    geometry::Point a(0.0, 0.0, 0.0);
    geometry::Point b(2.0, 0.0, 0.0);
    clf::LineContact contact(&a, &b);
    EXPECT_EQ(contact.firstPoint(), &a);
    EXPECT_EQ(contact.lastPoint(), &b);
    EXPECT_DOUBLE_EQ(contact.length(), 2.0);
    EXPECT_EQ(contact.sourceLine(), nullptr);
    EXPECT_EQ(contact.firstSolid(), nullptr);
    EXPECT_EQ(contact.secondSolid(), nullptr);
    EXPECT_EQ(contact.frame(), nullptr);
    EXPECT_EQ(contact.frameShared(), 0);
    // The one number that does not start at zero.
    EXPECT_EQ(contact.secondMarker(), 1);
}

// The contact refers to everything it is given: destroying it must leave
// the points, the source line, the solids and the frame usable.
TEST(LineContact, DestroyingLeavesWhatItReferredTo)
{
    auto a = std::make_unique<geometry::Point>(0.0, 0.0, 0.0);
    auto b = std::make_unique<geometry::Point>(0.0, 3.0, 0.0);
    geometry::StraightLine source(a.get(), b.get());
    geometry::Coordinate frame;
    // Made with new so that it can be destroyed while everything it refers to is still in scope
    // and can be read afterwards.
    auto* contact = new clf::LineContact(a.get(), b.get());
    contact->setSourceLine(&source);
    contact->setFrame(&frame);
    contact->setFrameShared(1);
    EXPECT_EQ(contact->sourceLine(), &source);
    EXPECT_EQ(contact->frame(), &frame);
    EXPECT_EQ(contact->frameShared(), 1);
    delete contact;
    EXPECT_DOUBLE_EQ(b->y(), 3.0);
    EXPECT_DOUBLE_EQ(source.length(), 3.0);
    EXPECT_TRUE(frame.isGlobal());
}

TEST(LineContact, RefusesAMissingPoint)
{
    geometry::Point a;
    // Whatever the exception's type, the constructor must not finish with a null end.
    EXPECT_ANY_THROW(clf::LineContact(&a, nullptr));
}

} // namespace

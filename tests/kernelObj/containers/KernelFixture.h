/*
 * Gives the kernel tests a fixture that sets up the process-wide hooks, class registration and key
 * tables, plus small concrete shape classes. The shapes return fixed boxes and sizes instead of
 * deriving them, so they suit tests about filing and visiting rather than geometry. Since the
 * state is global, SetUp rebuilds it for each test and TearDown resets the hooks again.
 */
#pragma once

#include "kernelObj/KernelHooks.h"
#include "kernelObj/List.h"
#include "kernelObj/SearchAttributeList.h"
#include "kernelObj/SearchKey.h"
#include "shape/Facet.h"
#include "shape/Line.h"
#include "shape/Part.h"
#include "shape/Point.h"
#include "shape/ShapeClasses.h"
#include "shape/Solid.h"
#include "shape/StraightLine.h"

#include <gtest/gtest.h>

// Concrete stand-ins for the shape kinds whose own classes are still abstract.
class TestLine : public clf::StraightLine
{
public:
    // Has no end points; its box is fixed and does not depend on them.
    TestLine() : clf::StraightLine(nullptr, nullptr) {}
    clf::BoundingBox boundingBox() const override { return clf::BoundingBox(0, 0, 0, 1, 0, 0); }
};

class TestFacet : public clf::Facet
{
public:
    clf::BoundingBox boundingBox() const override { return clf::BoundingBox(0, 0, 0, 1, 1, 0); }
    geometry::Point centroid() const override { return geometry::Point(); }
    double area() const override { return 0.0; }
    bool is2d() const override { return true; }
    void transform(double, double, double, double, double, double, double, double, double) override {}
};

class TestSolid : public clf::Solid
{
public:
    clf::BoundingBox boundingBox() const override { return clf::BoundingBox(0, 0, 0, 1, 1, 1); }
    double volume() const override { return 1.0; }
    bool solidFlag() const override { return false; }
};

// Any other shape kind: filed into a part's "shapes".
class TestShape : public clf::Shape
{
public:
    // An empty box, which adds nothing when another box is extended by it.
    clf::BoundingBox boundingBox() const override { return clf::BoundingBox(); }
    geometry::Point centroid() const override { return geometry::Point(); }
    int numPoints() const override { return 0; }
    bool isPoint() const override { return false; }
    bool isLine() const override { return false; }
    bool isFacet() const override { return false; }
    bool isSolid() const override { return false; }
    void transform(double, double, double, double, double, double, double, double, double) override {}
};

// A process with an application object: objects get keys, classes can be
// created by name, the per-document tables start empty.
class KernelFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        clf::KernelHooks::reset();
        clf::installShapeHooks();
        // Set after the reset, and before the shape classes are registered.
        clf::kernelHooks().applicationExists = true;
        clf::registerShapeClasses();
        clf::installShapeHooks();
        // Cleared after registration, so that entries made by registering do not count in a test
        // that compares list sizes.
        clf::List::instance().clear();
        clf::SearchKey::instance().clear();
        clf::SearchAttributeList::instance().clear();
    }
    void TearDown() override
    {
        // clf::List is left as it is here and cleared by the next SetUp.
        clf::SearchKey::instance().clear();
        clf::SearchAttributeList::instance().clear();
        clf::KernelHooks::reset();
        clf::installShapeHooks();
    }
};

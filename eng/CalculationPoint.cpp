/*
 * Defines the class level of a clf::Point subclass; its constructors only forward coordinates or
 * the prototype tag to that base.
 */
#include "eng/CalculationPoint.h"

namespace eng {

CLF_DEFINE_OBJECT_CLASS_WITH_LEVEL(CalculationPoint, clf::Point)

CalculationPoint::CalculationPoint() = default;

CalculationPoint::CalculationPoint(double x, double y, double z) : clf::Point(x, y, z) {}

CalculationPoint::CalculationPoint(clf::PrototypeTag tag) : clf::Point(tag) {}

CalculationPoint::~CalculationPoint() = default;

} // namespace eng

#include "shape/Line.h"

namespace clf {

CLF_DEFINE_OBJECT_CLASS(Line, Shape)

Line::Line() = default;

Line::Line(PrototypeTag tag) : Shape(tag) {}

} // namespace clf

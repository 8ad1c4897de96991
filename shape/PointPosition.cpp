#include "shape/PointPosition.h"

#include "shape/Point.h"

namespace clf {

CLF_DEFINE_OBJECT_CLASS(PointPosition, ::clf::Object)

PointPosition::PointPosition(Point* point, Point* first, Point* second, int value, Shape* shape,
                             Container<PointPosition>* list, char type)
    : point_(point), first_(first), second_(second), value_(value), shape_(shape), list_(list), type_(type)
{
}

PointPosition::PointPosition(PrototypeTag tag) : Object(tag) {}

PointPosition::~PointPosition()
{
    if (list_)
        list_->remove(this);
}

void PointPosition::updatePercentagePoint()
{
    if (!point_ || !first_ || !second_)
        return;
    const double share = value_ / 100.0;
    point_->setCoordinates(first_->x() + (second_->x() - first_->x()) * share,
                           first_->y() + (second_->y() - first_->y()) * share,
                           first_->z() + (second_->z() - first_->z()) * share);
}

void PointPosition::forgetReferences()
{
    first_ = nullptr;
    second_ = nullptr;
    list_ = nullptr;
}

Container<PointPosition>* createPositionPoints(Object* owner)
{
    return new Container<PointPosition>(owner, String(QStringLiteral("positionPoints")), false);
}

PointPosition* addPointPosition(Container<PointPosition>* list, Point* point, Point* first, Point* second,
                                int value, char type, Shape* shape)
{
    if (!list)
        return nullptr;
    auto* position = new PointPosition(point, first, second, value, shape, list, type);
    list->add(position);
    position->updatePercentagePoint();
    return position;
}

void removePointPosition(Container<PointPosition>* list, PointPosition* position)
{
    if (list && position)
        list->remove(position);
}

void deletePositionPoints(Container<PointPosition>* list)
{
    if (!list)
        return;
    const int count = list->count();
    for (int i = 0; i < count; ++i) {
        PointPosition* position = list->at(i);
        if (!position)
            continue;
        position->forgetReferences();
        delete position;
    }
    list->clear();
}

void updatePositionPoints(Container<PointPosition>* list, Shape* shape)
{
    if (!list)
        return;
    for (int i = 0; i < list->count(); ++i) {
        PointPosition* position = list->at(i);
        if (position && (!shape || position->shape() == shape))
            position->updatePercentagePoint();
    }
}

} // namespace clf

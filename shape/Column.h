#pragma once

#include "kernelObj/ClassLevel.h"
#include "shape/Quadrilateral.h"

namespace clf {

// A quadrilateral whose corners follow from a base point (the middle of the
// bottom edge C1–C2) and a height: C2 is the input corner, C1 its mirror
// about the base point, and the top edge C4–C3 the bottom edge raised by the
// height in y. The width is shown and edited but moves no corner. The class
// is switched off at start-up: it is made by no class name and writes nothing.
class Column : public Quadrilateral
{
    CLF_OBJECT_CLASS_WITH_HANDED_LEVEL(Column)

public:
    Column();
    explicit Column(PrototypeTag tag);
    ~Column() override;

    static void declareAttributes();
    static QString classTag() { return QStringLiteral("clf_Column"); }

    // Not owned and not observed: the column reads it when it updates.
    Point* basePoint() const { return basePoint_; }
    void setBasePoint(Point* point) { basePoint_ = point; }
    double height() const { return height_; }
    double width() const { return width_; }
    // Store the value and, unless a file is being read, run update.
    void setHeight(const double& height);
    void setWidth(const double& width);

    // Places C1, C3 and C4 from C2, the base point and the height (nothing
    // without a base point), then the quadrilateral's update.
    void update() override;

    bool prepareWriteAll() override;
    void prepareReadAll() override;

private:
    Point* basePoint_ = nullptr;
    double width_ = 0.0;
    double height_ = 0.0;
};

} // namespace clf

#pragma once

#include <memory>

namespace clf {

class Point;

// One point's old and new plan position, for coordinate edits that can be
// put back. A point made by redo belongs to the record and its copies: it
// goes with the last of them.
class PointMove {
public:
    PointMove() = default;
    PointMove(double newX, double newY);
    // Old and new positions are the point's current ones.
    explicit PointMove(const Point* point);

    // 0: the point was already there; 1: the point moved; 2: a new point was
    // made at the new position.
    int redo();
    // Puts the point back; nothing when the key names no point.
    void undo();
    // The point registered under the key, or null.
    Point* point() const;

    double oldX() const { return oldX_; }
    double oldY() const { return oldY_; }
    double newX() const { return newX_; }
    double newY() const { return newY_; }
    // The coordinate table sets the new position of a row.
    void setNewPosition(double x, double y)
    {
        newX_ = x;
        newY_ = y;
    }
    int key() const { return key_; }

private:
    double oldX_ = 0.0;
    double oldY_ = 0.0;
    double newX_ = 0.0;
    double newY_ = 0.0;
    int key_ = -1;
    // The point this record made; nobody else holds it.
    std::shared_ptr<Point> madePoint_;
};

} // namespace clf

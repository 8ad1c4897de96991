#pragma once

#include <QList>

namespace eng {

class Load;

// The distinct loads of a solve, in order of adding; not owned. Pressure
// loads and self-weight loads that equal a listed load of their class (the
// same values, category, definition and zone) are refused; loads of every
// other class are always taken.
class UniqueLoads {
public:
    virtual ~UniqueLoads() = default;

    // False, listing nothing, for a load equal to a listed one and for none.
    virtual bool add(Load* load);

    int size() const { return loads_.size(); }
    Load* at(int index) const { return loads_.at(index); }
    const QList<Load*>& loads() const { return loads_; }

private:
    QList<Load*> loads_;
};

} // namespace eng

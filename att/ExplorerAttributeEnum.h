#pragma once

#include "att/ExplorerAttrib.h"

namespace clf {

// An explorer column edited through a choice list.
template <class C, class T>
class ExplorerAttributeEnum : public ExplorerAttribute<C, T> {
public:
    using ExplorerAttribute<C, T>::ExplorerAttribute;
    InterfaceAttrib* clone() const override { return new ExplorerAttributeEnum(*this); }
    int editorType() const override { return 2; }
};

// A yes/no column that can filter the explorer's rows.
template <class C>
class ExplorerAttributeFilter : public ExplorerAttributeReadOnly<C, bool> {
public:
    // A filter column starts hidden.
    template <class G>
    ExplorerAttributeFilter(G getter, const QString& caption, const QString& sortKey = QString())
        : ExplorerAttributeReadOnly<C, bool>(getter, caption, sortKey)
    {
        this->shown_ = false;
    }
    InterfaceAttrib* clone() const override { return new ExplorerAttributeFilter(*this); }
    void setFilterActive(bool active) override { filterActive_ = active; }
    bool filterActive() const override { return filterActive_; }

private:
    bool filterActive_ = false;
};

} // namespace clf

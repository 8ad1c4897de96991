/*
 * Shows an indexed list of the owner as an expandable row, with one getter for the count and
 * another for the item at an index. Expanding reads the count, asks for each index from 0 up and
 * makes a row from the item's name, description and help text. Items are fetched anew each time.
 */
#pragma once

#include "att/PEAttributePointer.h"

namespace clf {

// A list of objects of the owner, one generated row per existing item.
template <class C, class T>
class PEAttribList : public PEAttribBase<C, int> {
public:
    template <class N, class I>
    PEAttribList(N countGetter, I itemGetter, const QString& caption, const QString& sortKey,
                 const QString& helpText)
        : PEAttribBase<C, int>(caption, sortKey, helpText, -1)
    {
        // The count is the row's own int value, so getVal serves both the display and the loop in
        // collectChildren.
        this->setGetter(countGetter);
        itemGetter_ = [itemGetter](C& c, int index) -> T* { return std::invoke(itemGetter, c, index); };
        // One sub-row per item.
        this->hasChildren_ = true;
    }
    InterfaceAttrib* clone() const override { return new PEAttribList(*this); }
    int editorType() const override { return 7; }
    template <class V>
    void setValueTextFunction(V function)
    {
        valueText_ = [function](C& c) -> QString { return std::invoke(function, c); };
    }
    QString valueText(const Base* object) const override
    {
        C* c = this->owner(object);
        return c && valueText_ ? valueText_(*c) : QString();
    }
    virtual T* getItem(const Base* object, int index) const
    {
        C* c = this->owner(object);
        if (!c || !itemGetter_)
            return nullptr;
        // A throwing getter counts as no item, so one failing index does not stop the remaining
        // rows.
        try {
            return itemGetter_(*c, index);
        } catch (...) {
            return nullptr;
        }
    }
    void collectChildren(PEAttributes& list, int objectKey) const override
    {
        const Object* owner = List::instance().find(objectKey);
        // Unit -1 keeps getVal from turning the count into text. A missing owner or a throwing
        // count getter gives 0, and the loop is skipped.
        const int count = this->getVal(owner).toInt();
        // A count of 3 with a null item at index 1 gives rows for 0 and 2.
        for (int i = 0; i < count; ++i)
            if (T* item = getItem(owner, i))
                list.append(makeItemRow(item, item->name().toQString(), item->description().toQString(),
                                        item->helpText().toQString()));
    }

protected:
    PEAttribList(const PEAttribList&) = default;

private:
    std::function<T*(C&, int)> itemGetter_;
    std::function<QString(C&)> valueText_;
};

} // namespace clf

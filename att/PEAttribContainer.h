/*
 * Shows a container of the owner as an expandable row whose value is the element count. The
 * container is fetched through the stored getter at each read or expansion, so nothing is cached
 * between them. Expanding finds the owner by its registry key and makes one row per non-null
 * element, captioned with the element's name.
 */
#pragma once

#include "att/PEAttributePointer.h"
#include "kernelObj/Container.h"

#include <type_traits>

namespace clf {

// A declaration is enough, since editorType only compares the types.
class Part;
class Shape;

// The objects of one of the owner's containers, one generated row each.
template <class C, class T>
class PEAttribContainerReadOnly : public PEAttribBase<C, int> {
public:
    template <class G>
    PEAttribContainerReadOnly(G containerGetter, const QString& caption, const QString& sortKey,
                              const QString& helpText)
        : PEAttribBase<C, int>(caption, sortKey, helpText, -1)
    {
        // The getter may return null; the value is then 0 and no rows are made.
        containerGetter_ = [containerGetter](C& c) -> Container<T>* { return std::invoke(containerGetter, c); };
        // One sub-row per element.
        this->hasChildren_ = true;
    }
    InterfaceAttrib* clone() const override { return new PEAttribContainerReadOnly(*this); }
    int editorType() const override
    {
        if constexpr (std::is_same_v<T, Part>)
            return 4;
        else if constexpr (std::is_same_v<T, Shape>)
            return 5;
        else
            return 6;
    }
    Variant getVal(const Base* object) const override
    {
        // The inherited getter_ stays unset for this row, so the base getVal would give 0; the
        // count comes from the container instead.
        Container<T>* container = containerOf(object);
        return container ? Variant(container->count()) : Variant(0);
    }
    void collectChildren(PEAttributes& list, int objectKey) const override
    {
        Container<T>* container = containerOf(List::instance().find(objectKey));
        if (!container)
            return;
        // With a count of 5 and one null element, the row shows 5 but expands to 4 rows.
        for (int i = 0; i < container->count(); ++i)
            if (T* item = container->at(i))
                list.append(makeItemRow(item, item->name().toQString(), QString(), QString()));
    }

protected:
    PEAttribContainerReadOnly(const PEAttribContainerReadOnly&) = default;

private:
    Container<T>* containerOf(const Base* object) const
    {
        C* c = this->owner(object);
        return c && containerGetter_ ? containerGetter_(*c) : nullptr;
    }

    std::function<Container<T>*(C&)> containerGetter_;
};


} // namespace clf

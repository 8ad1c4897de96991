#pragma once

#include "att/PEAttrib.h"
#include "kernelObj/List.h"
#include "kernelObj/Object.h"

namespace clf {

// References travel as object-reference variants; they are never set from one.
template <class T>
struct VariantValue<T*> {
    static Variant to(T* value) { return Variant(static_cast<const Base*>(value)); }
    static T* from(const Variant&) { return nullptr; }
    static constexpr int kind = 0;
};

// A reference to another object; its row opens onto that object's own rows.
template <class C, class T>
class PEAttributePointerReadOnly : public PEAttribBase<C, T*> {
public:
    template <class G>
    PEAttributePointerReadOnly(G getter, const QString& caption, const QString& sortKey, const QString& helpText)
        : PEAttribBase<C, T*>(caption, sortKey, helpText, -1)
    {
        this->pointerGetter_ = [getter](C& c) -> T* { return std::invoke(getter, c); };
        // Its row opens onto the referenced object's rows.
        this->hasChildren_ = true;
    }
    InterfaceAttrib* clone() const override { return new PEAttributePointerReadOnly(*this); }
    int editorType() const override { return 2; }
    bool showAsItem() const override { return showAsItem_; }
    virtual void setShowAsItem(bool show) { showAsItem_ = show; }
    Variant getVal(const Base* object) const override
    {
        C* c = this->owner(object);
        if (!c || !pointerGetter_)
            return Variant(0);
        try {
            return Variant(static_cast<const Base*>(pointerGetter_(*c)));
        } catch (...) {
            return Variant(0);
        }
    }
    // The referenced object's own property-editor rows.
    void collectChildren(PEAttributes& list, int objectKey) const override
    {
        const Object* object = List::instance().find(objectKey);
        if (!object)
            return;
        PEAttributes own;
        object->peAttributes(own);
        for (PEAttrib* descriptor : own)
            if (descriptor)
                list.append(static_cast<PEAttrib*>(descriptor->clone()));
    }

protected:
    PEAttributePointerReadOnly(const PEAttributePointerReadOnly&) = default;

private:
    std::function<T*(C&)> pointerGetter_;
    bool showAsItem_ = false;
};

// A generated row that shows one object as an item.
inline PEAttrib* makeItemRow(Object* item, const QString& caption, const QString& sortKey, const QString& helpText)
{
    auto* row = new PEAttributePointerReadOnly<Object, Object>([](Object& o) { return &o; }, caption, sortKey,
                                                               helpText);
    row->setHasChildren(true);
    row->setShowAsItem(true);
    row->setObject(item);
    return row;
}

} // namespace clf

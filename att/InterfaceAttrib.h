#pragma once

#include "att/VariantValue.h"
#include "clfbase/String.h"
#include "clfbase/Variant.h"
#include "kernelObj/Base.h"
#include "kernelObj/Type.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <type_traits>

namespace clf {

class BaseObjectFunction;
class Object;

// What the user interface knows of one value of a class: caption, sort key,
// unit, visibility and the owner operations that read and write it.
class InterfaceAttrib {
public:
    // valueKind: 0 other, 1 bool, 2 number, 3 choice, 4 text, 6 object function.
    InterfaceAttrib(const QString& name, int valueKind, int unit);
    virtual ~InterfaceAttrib();

    // A new descriptor of the same kind, owned by the caller.
    virtual InterfaceAttrib* clone() const = 0;
    virtual void setVal(const Base* object, const Variant& value, bool notify = true);
    virtual void setValSilent(const Base* object, const Variant& value);
    virtual bool skipsConfirmation(const Base*) const { return false; }
    virtual QString confirmationText() const { return confirmationText_; }
    virtual void setConfirmationText(const QString& text) { confirmationText_ = text; }
    virtual void setFilterActive(bool) {}
    virtual bool filterActive() const { return false; }
    virtual QStringList choicesFor(const Base*) const { return QStringList(); }
    virtual QStringList choices() const { return QStringList(); }
    // The objects offered for a choice among objects (for the first object of a row); no attribute
    // of this system offers such a choice yet.
    virtual QList<Object*> objectChoices(const Base*) const { return {}; }
    virtual Variant getVal(const Base* object) const;
    // Whether the descriptor applies to the object.
    virtual bool filter(const Base* object) const;
    virtual String name() const { return name_; }
    virtual void setLabel(const QString& label) { label_ = label; }
    // The label through Qt's translation.
    virtual QString label() const;
    virtual void setSortKey(const QString& key) { sortKey_ = key; }
    virtual QString sortKey() const { return sortKey_; }
    virtual void setHelpText(const QString&) {}
    virtual QString helpText() const { return QString(); }
    virtual int valueType() const { return valueKind_; }
    virtual bool isReadOnlyFor(const Base*) const { return false; }
    virtual bool isReadOnly() const { return true; }
    virtual bool isFunction() const { return valueKind_ == 6; }
    virtual void setObjectFunction(BaseObjectFunction* function);
    virtual BaseObjectFunction* objectFunction() const { return objectFunction_; }
    virtual QString valueTypeName() const { return QString(); }
    virtual QString ownerTypeName() const { return QString(); }
    // Remembers an object by its registry key.
    virtual void setObject(const Object* object);
    virtual Object* object() const;

    bool isHidden() const { return hidden_; }
    void setHidden(bool hidden) { hidden_ = hidden; }
    int unit() const { return unit_; }
    double factor() const { return factor_; }
    void setFactor(double factor) { factor_ = factor; }

protected:
    InterfaceAttrib(const InterfaceAttrib&) = default;

    int valueKind_;
    QString confirmationText_;
    bool hidden_ = false;
    QString name_;
    QString label_;
    QString sortKey_;
    int unit_;
    double factor_ = 1.0;
    int objectKey_ = 0;
    BaseObjectFunction* objectFunction_ = nullptr;
};

// Owner operations over class C and value type T, cast with a run-time test;
// Root is the descriptor family (property editor, explorer, internal).
template <class Root, class C, class T>
class AccessorAttrib : public Root {
public:
    using Root::Root;

    Variant getVal(const Base* object) const override
    {
        C* c = owner(object);
        if (!c || !getter_)
            return Variant(0);
        try {
            return VariantValue<T>::to(getter_(*c));
        } catch (...) {
            return Variant(0);
        }
    }
    bool filter(const Base* object) const override
    {
        if (!object)
            return false;
        C* c = owner(object);
        return !filter_ || !c || filter_(*c);
    }
    bool isReadOnlyFor(const Base* object) const override
    {
        C* c = owner(object);
        return readOnly_ && c && readOnly_(*c);
    }
    QString valueTypeName() const override { return Type::classNameOf(&typeid(T)); }
    QString ownerTypeName() const override { return Type::classNameOf(&typeid(C)); }

    // The object's refresh operation.
    static void notifyObject(const Base* object)
    {
        if (object)
            const_cast<Base*>(object)->update();
    }
    template <class F>
    void setReadOnlyFunction(F function)
    {
        readOnly_ = [function](C& c) -> bool { return std::invoke(function, c); };
    }

protected:
    static C* owner(const Base* object) { return dynamic_cast<C*>(const_cast<Base*>(object)); }
    // Calls the setter; false when there is none or it threw.
    static bool call(const std::function<void(C&, const T&)>& setter, const Base* object, const Variant& value)
    {
        C* c = owner(object);
        if (!c || !setter)
            return false;
        try {
            setter(*c, VariantValue<T>::from(value));
        } catch (...) {
            return false;
        }
        return true;
    }
    template <class G>
    void setGetter(G getter)
    {
        getter_ = [getter](C& c) -> T { return std::invoke(getter, c); };
    }
    template <class S>
    static std::function<void(C&, const T&)> makeSetter(S setter)
    {
        if constexpr (std::is_null_pointer_v<S>)
            return {};
        else
            return [setter](C& c, const T& value) { std::invoke(setter, c, value); };
    }

    std::function<T(C&)> getter_;
    std::function<bool(C&)> filter_;
    std::function<bool(C&)> readOnly_;
};

// The value kind of a descriptor over T.
template <class T>
constexpr int interfaceValueKind()
{
    if constexpr (std::is_same_v<T, bool>)
        return 1;
    else if constexpr (std::is_same_v<T, double> || std::is_same_v<T, int> || std::is_same_v<T, unsigned int>)
        return 2;
    else if constexpr (std::is_same_v<T, QString> || std::is_same_v<T, String>)
        return 4;
    else
        return 0;
}

} // namespace clf

#pragma once

#include "att/VariantValue.h"
#include "clfbase/InternalError.h"
#include "clfbase/String.h"
#include "clfbase/Variant.h"
#include "kernelObj/Base.h"
#include "kernelObj/List.h"
#include "kernelObj/Object.h"
#include "kernelObj/SearchKey.h"

#include <QStringList>

#include <functional>
#include <type_traits>

namespace clf {

// Binds one XML attribute of a class level's element to one value of its
// objects. Shared by every object of the owner class and of derived classes.
class XmlAttrib {
public:
    XmlAttrib(const QString& name, const QString& ownerElementName, int unit);
    virtual ~XmlAttrib();

    virtual void setVal(const Base* object, const Variant& value, bool notify = true) = 0;
    virtual Variant getVal(const Base* object) const = 0;
    // Misuse without an object: the internal-error line, no effect.
    virtual void setDefaultVal();
    virtual void setDefaultVal(const Base* object, bool notify = true) = 0;
    // Misuse without an object: the internal-error line and -1.
    virtual Variant getDefaultVal() const;
    virtual Variant getDefaultVal(const Base* object) = 0;
    // A fixed default; sets hasDefault.
    virtual void setDefaultVariant(const Variant& value);
    String name() const { return name_; }
    // The owner's element name ("clf_Object").
    String className() const { return className_; }
    // The value as it goes into the file.
    virtual Variant xmlVal(const Base* object) { return getVal(object); }
    virtual Variant xmlDefaultVal(const Base* object) { return getDefaultVal(object); }
    // The element lacks the attribute.
    virtual void setXmlDefaultVal(const Base* object, bool notify) { setDefaultVal(object, notify); }
    // A text read from the file; references and lists resolve keys here.
    virtual void setXmlVal(const Base* object, const Variant& value, bool notify) { setVal(object, value, notify); }
    virtual bool isList() const { return false; }
    virtual QString valueTypeName() const { return QString(); }
    virtual QString ownerTypeName() const { return QString(); }

    // Written only while enabled; references and lists recompute it on every
    // xmlVal, so read it right after that call.
    bool isEnabled() const { return enabled_; }
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool hasDefault() const { return hasDefault_; }
    int unit() const { return unit_; }

    // The qualified name of class C with "::" written as "_".
    static QString elementNameOf(const std::type_info& type);

protected:
    bool enabled_ = true;
    bool hasDefault_ = false;
    int unit_ = -1;
    String name_;
    String className_;
};

// Typed base: the owner class C and the value type T.
template <class C, class T>
class XmlAttribBase : public XmlAttrib {
public:
    XmlAttribBase(const QString& name, int unit)
        : XmlAttrib(name, elementNameOf(typeid(C)), unit)
    {
    }
    using XmlAttrib::getDefaultVal;
    using XmlAttrib::setDefaultVal;

    QString valueTypeName() const override { return Type::classNameOf(&typeid(T)); }
    QString ownerTypeName() const override { return Type::classNameOf(&typeid(C)); }
    static void notifyObject(const Base* object)
    {
        if (object)
            const_cast<Base*>(object)->update();
    }

protected:
    // An object of another class counts as missing.
    static C* owner(const Base* object) { return dynamic_cast<C*>(const_cast<Base*>(object)); }
};

// The value kinds: the value through the owner's getter and setter or a data member.
template <class C, class T>
class XmlValueAttrib : public XmlAttribBase<C, T> {
public:
    using XmlAttribBase<C, T>::XmlAttribBase;
    using XmlAttrib::getDefaultVal;
    using XmlAttrib::setDefaultVal;

    Variant getVal(const Base* object) const override
    {
        C* c = this->owner(object);
        if (!c || !getter_)
            return Variant(0);
        try {
            return VariantValue<T>::to(getter_(*c));
        } catch (...) {
            return Variant(0);
        }
    }
    void setVal(const Base* object, const Variant& value, bool notify = true) override
    {
        C* c = this->owner(object);
        if (!c || !setter_)
            return;
        try {
            setter_(*c, VariantValue<T>::from(value));
        } catch (...) {
            return;
        }
        if (notify)
            this->notifyObject(object);
    }
    Variant getDefaultVal(const Base* object) override
    {
        C* c = this->owner(object);
        if (defaultGetter_ && c) {
            try {
                default_ = defaultGetter_(*c);
            } catch (...) {
            }
        }
        return VariantValue<T>::to(default_);
    }
    void setDefaultVal(const Base* object, bool notify = true) override
    {
        this->setVal(object, getDefaultVal(object), notify);
    }
    void setDefaultVariant(const Variant& value) override
    {
        default_ = VariantValue<T>::from(value);
        this->hasDefault_ = true;
    }
    // The default computed per object (any callable on C&, such as a member function).
    template <class G>
    void setDefaultGetter(G getter)
    {
        defaultGetter_ = [getter](C& c) -> T { return std::invoke(getter, c); };
        this->hasDefault_ = true;
    }

protected:
    std::function<T(C&)> getter_;
    std::function<void(C&, const T&)> setter_;
    std::function<T(C&)> defaultGetter_;
    T default_{};
};

// The value through the owner's getter and setter (setter may be nullptr).
template <class C, class T>
class XmlAttribute : public XmlValueAttrib<C, T> {
public:
    template <class G, class S>
    XmlAttribute(G getter, S setter, const QString& name, int unit = -1)
        : XmlValueAttrib<C, T>(name, unit)
    {
        this->getter_ = [getter](C& c) -> T { return std::invoke(getter, c); };
        if constexpr (!std::is_null_pointer_v<S>)
            this->setter_ = [setter](C& c, const T& value) { std::invoke(setter, c, value); };
    }
};

// The value in a data member of the owner.
template <class C, class T>
class XmlAttributeDirect : public XmlValueAttrib<C, T> {
public:
    XmlAttributeDirect(T C::*member, const QString& name, int unit = -1)
        : XmlValueAttrib<C, T>(name, unit)
    {
        this->getter_ = [member](C& c) -> T { return c.*member; };
        this->setter_ = [member](C& c, const T& value) { c.*member = value; };
    }
};

// The reference kinds write the target's key and resolve it after reading.
template <class C, class T>
class XmlReferenceAttrib : public XmlAttribBase<C, T> {
public:
    XmlReferenceAttrib(const QString& name)
        : XmlAttribBase<C, T>(name, -1)
    {
    }
    using XmlAttrib::getDefaultVal;
    using XmlAttrib::setDefaultVal;

    Variant getVal(const Base* object) const override
    {
        C* c = this->owner(object);
        if (!c || !getter_)
            return Variant(0);
        try {
            return Variant(static_cast<const Base*>(getter_(*c)));
        } catch (...) {
            return Variant(0);
        }
    }
    // Targets are set only through setXmlVal.
    void setVal(const Base*, const Variant&, bool = true) override {}
    Variant getDefaultVal(const Base* object) override
    {
        C* c = this->owner(object);
        if (defaultGetter_ && c) {
            try {
                default_ = defaultGetter_(*c);
            } catch (...) {
            }
        }
        return Variant(default_ ? default_->key() : 0);
    }
    void setDefaultVariant(const Variant& value) override
    {
        default_ = dynamic_cast<T*>(List::instance().find(value.toInt()));
        this->hasDefault_ = true;
    }
    template <class G>
    void setDefaultGetter(G getter)
    {
        defaultGetter_ = [getter](C& c) -> T* { return std::invoke(getter, c); };
        this->hasDefault_ = true;
    }
    // The target's key; a missing target is not written.
    Variant xmlVal(const Base* object) override
    {
        T* target = nullptr;
        if (C* c = this->owner(object); c && getter_) {
            try {
                target = getter_(*c);
            } catch (...) {
                target = nullptr;
            }
        }
        this->enabled_ = target != nullptr;
        return Variant(target ? target->key() : 0);
    }

protected:
    // The object registered under the live key of a file key, cast to T.
    static T* resolve(int liveKey)
    {
        return liveKey == -1 ? nullptr : dynamic_cast<T*>(List::instance().find(liveKey));
    }

    std::function<T*(C&)> getter_;
    std::function<T*(C&)> defaultGetter_;
    T* default_ = nullptr;
};

// A reference through the owner's getter and setter.
template <class C, class T>
class XmlAttributePointer : public XmlReferenceAttrib<C, T> {
public:
    template <class G, class S>
    XmlAttributePointer(G getter, S setter, const QString& name)
        : XmlReferenceAttrib<C, T>(name)
    {
        this->getter_ = [getter](C& c) -> T* { return std::invoke(getter, c); };
        if constexpr (!std::is_null_pointer_v<S>)
            setter_ = [setter](C& c, T* value) { std::invoke(setter, c, value); };
    }
    using XmlAttrib::setDefaultVal;

    void setDefaultVal(const Base* object, bool notify = true) override
    {
        setXmlVal(object, this->getDefaultVal(object), notify);
    }
    void setXmlVal(const Base* object, const Variant& value, bool notify) override
    {
        C* c = this->owner(object);
        if (!c || !setter_)
            return;
        try {
            setter_(*c, this->resolve(SearchKey::instance().liveKey(value.toInt())));
        } catch (...) {
            return;
        }
        if (notify)
            this->notifyObject(object);
    }

private:
    std::function<void(C&, T*)> setter_;
};

// Asks whether to go on after a reference to an object the file lacks;
// answers true when the user chose to ignore all further ones.
bool askIgnoreMissingReference(const QString& attributeName, int fileKey);

// A reference held in a data member of the owner.
template <class C, class T>
class XmlAttributePointerDirect : public XmlReferenceAttrib<C, T> {
public:
    XmlAttributePointerDirect(T* C::*member, const QString& name)
        : XmlReferenceAttrib<C, T>(name), member_(member)
    {
        this->getter_ = [member](C& c) -> T* { return c.*member; };
    }
    using XmlAttrib::setDefaultVal;

    void setDefaultVal(const Base*, bool = true) override {}
    void setXmlVal(const Base* object, const Variant& value, bool notify) override
    {
        C* c = this->owner(object);
        if (!c || !member_)
            return;
        const int fileKey = value.toInt();
        const int liveKey = SearchKey::instance().liveKey(fileKey);
        if (liveKey == -1 && !SearchKey::instance().ignoreAllMissing()) {
            if (askIgnoreMissingReference(this->name().toQString(), fileKey))
                SearchKey::instance().setIgnoreAllMissing(true);
        }
        c->*member_ = this->resolve(liveKey);
        if (notify)
            this->notifyObject(object);
    }

private:
    T* C::*member_;
};

// An indexed list of references: "3,5", or "3,0,5" when null items are saved.
template <class C, class T>
class XmlAttribList : public XmlAttribBase<C, T> {
public:
    template <class G, class S, class N>
    XmlAttribList(G itemGetter, S itemSetter, N countGetter, const QString& name)
        : XmlAttribBase<C, T>(name, -1)
    {
        itemGetter_ = [itemGetter](C& c, int index) -> T* { return std::invoke(itemGetter, c, index); };
        if constexpr (!std::is_null_pointer_v<S>)
            itemSetter_ = [itemSetter](C& c, T* item, int index) { std::invoke(itemSetter, c, item, index); };
        countGetter_ = [countGetter](C& c) -> int { return std::invoke(countGetter, c); };
    }
    using XmlAttrib::getDefaultVal;
    using XmlAttrib::setDefaultVal;

    Variant getVal(const Base*) const override { return Variant(0); }
    void setVal(const Base*, const Variant&, bool = true) override {}
    Variant getDefaultVal(const Base*) override
    {
        CLF_INTERNAL_ERROR(QStringLiteral("No default value for XmlAttribList"));
        return Variant(-1);
    }
    void setDefaultVal(const Base*, bool = true) override
    {
        CLF_INTERNAL_ERROR(QStringLiteral("No default value for XmlAttribList"));
    }
    // A list missing from the element leaves the items as they are.
    void setXmlDefaultVal(const Base*, bool) override {}
    bool isList() const override { return true; }

    void setItem(const Base* object, T* item, int index)
    {
        if (C* c = this->owner(object); c && itemSetter_)
            itemSetter_(*c, item, index);
    }
    T* getItem(const Base* object, int index) const
    {
        C* c = this->owner(object);
        if (!c)
            return nullptr;
        try {
            return itemGetter_(*c, index);
        } catch (...) {
            return nullptr;
        }
    }
    bool saveNullItems() const { return saveNullItems_; }
    void setSaveNullItems(bool save) { saveNullItems_ = save; }

    // Written when at least one item contributed, so that a missing last
    // item does not lose the others.
    Variant xmlVal(const Base* object) override
    {
        QStringList parts;
        C* c = this->owner(object);
        int count = 0;
        if (c) {
            try {
                count = countGetter_(*c);
            } catch (...) {
                count = 0;
            }
        }
        for (int i = 0; i < count; ++i) {
            if (T* item = getItem(object, i))
                parts << QString::number(item->key());
            else if (saveNullItems_)
                parts << QStringLiteral("0");
        }
        this->enabled_ = !parts.isEmpty();
        return Variant(parts.join(QLatin1Char(',')));
    }
    // One item per comma-separated part, empty parts included; a part that
    // is not a number stands for no object.
    void setXmlVal(const Base* object, const Variant& value, bool notify) override
    {
        C* c = this->owner(object);
        if (!c || !itemSetter_)
            return;
        const QStringList parts = value.toQString().split(QLatin1Char(','));
        for (int i = 0; i < parts.size(); ++i) {
            bool ok = false;
            int fileKey = parts.at(i).trimmed().toInt(&ok);
            if (!ok)
                fileKey = 0;
            const int liveKey = SearchKey::instance().liveKey(fileKey);
            T* item = liveKey == -1 ? nullptr : dynamic_cast<T*>(List::instance().find(liveKey));
            try {
                itemSetter_(*c, item, i);
            } catch (...) {
                return;
            }
        }
        if (notify)
            this->notifyObject(object);
    }

private:
    std::function<T*(C&, int)> itemGetter_;
    std::function<void(C&, T*, int)> itemSetter_;
    std::function<int(C&)> countGetter_;
    bool saveNullItems_ = false;
};

// A retired attribute: ignored on reading, written back as "-1".
template <class C>
class XmlAttributeObsolete : public XmlAttrib {
public:
    explicit XmlAttributeObsolete(const QString& name)
        : XmlAttrib(name, elementNameOf(typeid(C)), -1)
    {
    }
    using XmlAttrib::getDefaultVal;
    using XmlAttrib::setDefaultVal;

    void setVal(const Base*, const Variant&, bool = true) override {}
    Variant getVal(const Base*) const override { return Variant(-1); }
    void setDefaultVal(const Base*, bool = true) override {}
    Variant getDefaultVal(const Base*) override { return Variant(-1); }
    void setXmlDefaultVal(const Base*, bool) override {}
    void setXmlVal(const Base*, const Variant&, bool) override {}
    QString valueTypeName() const override { return QString(); }
    QString ownerTypeName() const override { return Type::classNameOf(&typeid(C)); }
};

} // namespace clf

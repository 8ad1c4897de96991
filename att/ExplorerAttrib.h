/*
 * Connects explorer columns to getters and setters of a class C. The read-only template stores a
 * getter and an optional row filter, and the editable one adds a setter and a silent setter. A
 * normal write runs the setter, marks the project modified and then refreshes the object, while a
 * silent write stops after its setter. Clones copy the stored functions and flags.
 */
#pragma once

#include "att/InterfaceAttrib.h"
#include "kernelObj/KernelHooks.h"

namespace clf {

// A column of the explorers (object tables).
class ExplorerAttrib : public InterfaceAttrib {
public:
    ExplorerAttrib(const QString& caption, const QString& sortKey, int valueKind);

    virtual int editorType() const { return 0; }
    bool isDynamic() const { return dynamic_; }
    void setDynamic(bool dynamic) { dynamic_ = dynamic; }
    // Whether the explorers show the column; one flag for every explorer
    // of the class, kept until the program ends.
    bool isShown() const { return shown_; }
    void setShown(bool shown) { shown_ = shown; }

protected:
    ExplorerAttrib(const ExplorerAttrib&) = default;

    bool dynamic_ = false;
    bool shown_ = true;
};

template <class C, class T>
class ExplorerAttributeReadOnly : public AccessorAttrib<ExplorerAttrib, C, T> {
public:
    template <class G>
    ExplorerAttributeReadOnly(G getter, const QString& caption, const QString& sortKey = QString())
        : AccessorAttrib<ExplorerAttrib, C, T>(caption, sortKey, interfaceValueKind<T>())
    {
        this->setGetter(getter);
    }
    InterfaceAttrib* clone() const override { return new ExplorerAttributeReadOnly(*this); }
    template <class F>
    void filterFunction(F function)
    {
        // Unlike the property editor's filterFunction, this takes effect whether or not the column
        // is dynamic.
        this->filter_ = [function](C& c) -> bool { return std::invoke(function, c); };
    }

protected:
    ExplorerAttributeReadOnly(const ExplorerAttributeReadOnly&) = default;
};

template <class C, class T>
class ExplorerAttribute : public ExplorerAttributeReadOnly<C, T> {
public:
    template <class G, class S, class Q = std::nullptr_t>
    ExplorerAttribute(G getter, S setter, const QString& caption, const QString& sortKey = QString(),
                      Q silentSetter = nullptr)
        : ExplorerAttributeReadOnly<C, T>(getter, caption, sortKey)
    {
        // A nullptr setter gives an empty function, and setVal then has no effect.
        setter_ = this->makeSetter(setter);
        silentSetter_ = this->makeSetter(silentSetter);
    }
    InterfaceAttrib* clone() const override { return new ExplorerAttribute(*this); }
    bool isReadOnly() const override { return false; }
    void setVal(const Base* object, const Variant& value, bool notify = true) override
    {
        // An object of another type, a missing setter or an exception ends the write here, so the
        // project is not marked and the object not refreshed.
        if (!this->call(setter_, object, value))
            return;
        markProjectModified();
        if (notify)
            this->notifyObject(object);
    }
    void setValSilent(const Base* object, const Variant& value) override
    {
        // The result is dropped, so a missing silent setter or an exception goes unreported.
        this->call(silentSetter_, object, value);
    }

protected:
    ExplorerAttribute(const ExplorerAttribute&) = default;

private:
    std::function<void(C&, const T&)> setter_;
    std::function<void(C&, const T&)> silentSetter_;
};

} // namespace clf

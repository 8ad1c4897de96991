/*
 * Offers a fixed list of texts as the values of a property-editor attribute. The constructor
 * stores the full list, choicesFor narrows a copy of it for one object, and choiceChanged hands a
 * picked text to an optional action. The editable class adds two setters: setVal writes, marks the
 * project modified and can notify, while setValSilent only calls its own setter. The exclusion
 * function and the choice action are set after construction, and without them the full list is
 * offered and a pick triggers nothing here.
 */
#pragma once

#include "att/PEAttrib.h"

namespace clf {

// A value chosen from a list of texts; an exclusion function may take some
// choices away for one object.
template <class C, class T = String>
class PEAttributeEnumReadOnly : public PEAttributeReadOnly<C, T> {
public:
    template <class G>
    PEAttributeEnumReadOnly(G getter, const QStringList& choices, const QString& caption, const QString& sortKey,
                            const QString& helpText)
        : PEAttributeReadOnly<C, T>(getter, caption, sortKey, helpText, -1), choices_(choices)
    {
        this->valueKind_ = 3;
    }
    InterfaceAttrib* clone() const override { return new PEAttributeEnumReadOnly(*this); }
    int editorType() const override { return 8; }
    // The second text list (no declaration fills it).
    QStringList choices() const override { return texts_; }
    // The choices less those the exclusion function takes away for the object.
    QStringList choicesFor(const Base* object) const override
    {
        // Works on a copy, so one object's exclusions do not shrink the list the descriptor keeps
        // for the others.
        QStringList result = choices_;
        C* c = this->owner(object);
        if (!c || !exclusion_)
            return result;
        // removeOne drops only the first match: A, B, A with A excluded leaves B, A. An excluded
        // text that is not in the list changes nothing.
        for (const QString& excluded : exclusion_(*c))
            result.removeOne(excluded);
        return result;
    }
    template <class F>
    void setExclusionFunction(F function)
    {
        // std::invoke accepts a member function of C as well as a lambda taking C&.
        exclusion_ = [function](C& c) -> QStringList { return std::invoke(function, c); };
    }
    void setTexts(const QStringList& texts) { texts_ = texts; }
    template <class F>
    void setChoiceAction(F function)
    {
        choiceAction_ = [function](C& c, const QString& text) { std::invoke(function, c, text); };
    }
    void choiceChanged(const Base* object, const QString& text) const override
    {
        if (C* c = this->owner(object); c && choiceAction_)
            choiceAction_(*c, text);
    }

protected:
    // Protected, so outside code copies a descriptor through clone(), which each class overrides
    // to keep its own type.
    PEAttributeEnumReadOnly(const PEAttributeEnumReadOnly&) = default;

    QStringList choices_;
    QStringList texts_;
    std::function<QStringList(C&)> exclusion_;
    std::function<void(C&, const QString&)> choiceAction_;
};

// An editable choice: the chosen text goes to the setter.
template <class C, class T = String>
class PEAttributeEnum : public PEAttributeEnumReadOnly<C, T> {
public:
    template <class G, class S, class Q = std::nullptr_t>
    PEAttributeEnum(G getter, S setter, const QStringList& choices, const QString& caption, const QString& sortKey,
                    const QString& helpText, Q silentSetter = nullptr)
        : PEAttributeEnumReadOnly<C, T>(getter, choices, caption, sortKey, helpText)
    {
        setter_ = this->makeSetter(setter);
        silentSetter_ = this->makeSetter(silentSetter);
    }
    InterfaceAttrib* clone() const override { return new PEAttributeEnum(*this); }
    bool isReadOnly() const override { return false; }
    void setVal(const Base* object, const Variant& value, bool notify = true) override
    {
        // A false result ends the edit here, before the project is marked modified or the object
        // is notified.
        if (!this->call(setter_, object, value))
            return;
        markProjectModified();
        if (notify)
            this->notifyObject(object);
    }
    void setValSilent(const Base* object, const Variant& value) override { this->call(silentSetter_, object, value); }

protected:
    PEAttributeEnum(const PEAttributeEnum&) = default;

private:
    std::function<void(C&, const T&)> setter_;
    std::function<void(C&, const T&)> silentSetter_;
};

} // namespace clf

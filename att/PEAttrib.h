#pragma once

#include "att/InterfaceAttrib.h"
#include "att/PEAttributes.h"
#include "clfbase/InternalError.h"
#include "kernelObj/KernelHooks.h"

#include <memory>

namespace clf {

// A row of the property editor.
class PEAttrib : public InterfaceAttrib {
public:
    // The caption is name and label; the sort key falls back to the caption.
    PEAttrib(const QString& caption, const QString& sortKey, const QString& helpText, int unit, int valueKind);

    void setHelpText(const QString& text) override { helpText_ = text; }
    // Through Qt's translation.
    QString helpText() const override;
    // Clones of the children that accept the object with that key.
    virtual void collectChildren(PEAttributes& list, int objectKey) const;
    // 0 a value; 9 a heading with child rows.
    virtual int editorType() const { return hasChildren_ ? 9 : 0; }
    virtual bool showAsItem() const { return true; }
    virtual void addChild(PEAttrib* child);
    // The text a list row shows in its value field; empty shows the count.
    virtual QString valueText(const Base* object) const
    {
        Q_UNUSED(object)
        return QString();
    }
    // Run by the editor when the choice in the row's list changes, before
    // the chosen text is set; nothing unless the row has a choice action.
    virtual void choiceChanged(const Base* object, const QString& text) const
    {
        Q_UNUSED(object)
        Q_UNUSED(text)
    }
    PEAttributes* children() const { return children_.get(); }
    void setHasChildren(bool hasChildren) { hasChildren_ = hasChildren; }
    // A number in base units as the text of the current unit of the
    // descriptor's unit, 6 significant digits, factor applied.
    QString formatWithUnit(const Variant& value) const;

    bool isDynamic() const { return dynamic_; }
    void setDynamic(bool dynamic) { dynamic_ = dynamic; }
    bool hasChildren() const { return hasChildren_; }
    bool isExpanded() const { return expanded_; }
    void setExpanded(bool expanded) { expanded_ = expanded; }
    bool hidesValue() const { return hideValue_; }
    void setHideValue(bool hide) { hideValue_ = hide; }
    bool isDisabled() const { return disabled_; }
    void setDisabled(bool disabled) { disabled_ = disabled; }
    // A reinforcement property: the property editor shows it on request only.
    bool isReinforcement() const { return reinforcement_; }
    void setReinforcement(bool reinforcement) { reinforcement_ = reinforcement; }
    // The group this child belongs to; such a child is also in its class's
    // list and is shown under its group only.
    PEAttrib* parentAttribute() const { return parentAttribute_; }
    void setParentAttribute(PEAttrib* group) { parentAttribute_ = group; }
    // Stays editable while its objects are locked.
    bool isNeverLocked() const { return neverLocked_; }
    void setNeverLocked(bool neverLocked) { neverLocked_ = neverLocked; }

protected:
    PEAttrib(const PEAttrib&) = default;

    QString helpText_;
    // Shared with clones: the list goes with the last descriptor that holds
    // it. The children in it are not owned.
    std::shared_ptr<PEAttributes> children_;
    bool dynamic_ = false;
    bool hasChildren_ = false;
    bool expanded_ = false;
    bool hideValue_ = false;
    bool disabled_ = false;
    bool reinforcement_ = false;
    PEAttrib* parentAttribute_ = nullptr;
    bool neverLocked_ = false;
};

template <class C, class T>
class PEAttribBase : public AccessorAttrib<PEAttrib, C, T> {
public:
    PEAttribBase(const QString& caption, const QString& sortKey, const QString& helpText, int unit = -1)
        : AccessorAttrib<PEAttrib, C, T>(caption, sortKey, helpText, unit, interfaceValueKind<T>())
    {
    }
    // Numbers with a unit are shown in the current unit, as text.
    Variant getVal(const Base* object) const override
    {
        const Variant value = AccessorAttrib<PEAttrib, C, T>::getVal(object);
        if (this->unit_ != -1 && value.isNumber() && this->owner(object) && this->getter_)
            return Variant(this->formatWithUnit(value));
        return value;
    }
    // Only dynamic descriptors take a filter; static ones keep accepting all.
    template <class F>
    void filterFunction(F function)
    {
        if (!this->dynamic_) {
            CLF_INTERNAL_ERROR(QStringLiteral("filterFunction is used with dynamic attributes only!"));
            return;
        }
        this->filter_ = [function](C& c) -> bool { return std::invoke(function, c); };
    }
};

// A value shown through the owner's getter.
template <class C, class T>
class PEAttributeReadOnly : public PEAttribBase<C, T> {
public:
    template <class G>
    PEAttributeReadOnly(G getter, const QString& caption, const QString& sortKey, const QString& helpText,
                        int unit = -1)
        : PEAttribBase<C, T>(caption, sortKey, helpText, unit)
    {
        this->setGetter(getter);
    }
    InterfaceAttrib* clone() const override { return new PEAttributeReadOnly(*this); }

protected:
    PEAttributeReadOnly(const PEAttributeReadOnly&) = default;
};

// An editable value: setter and silent setter (either may be nullptr).
template <class C, class T>
class PEAttribute : public PEAttributeReadOnly<C, T> {
public:
    template <class G, class S, class Q = std::nullptr_t>
    PEAttribute(G getter, S setter, const QString& caption, const QString& sortKey, const QString& helpText,
                int unit = -1, Q silentSetter = nullptr)
        : PEAttributeReadOnly<C, T>(getter, caption, sortKey, helpText, unit)
    {
        setter_ = this->makeSetter(setter);
        silentSetter_ = this->makeSetter(silentSetter);
    }
    InterfaceAttrib* clone() const override { return new PEAttribute(*this); }
    bool isReadOnly() const override { return false; }

    // Expects base units; marks the project modified.
    void setVal(const Base* object, const Variant& value, bool notify = true) override
    {
        if (!this->call(setter_, object, value))
            return;
        markProjectModified();
        if (notify)
            this->notifyObject(object);
    }
    void setValSilent(const Base* object, const Variant& value) override
    {
        this->call(silentSetter_, object, value);
    }

protected:
    PEAttribute(const PEAttribute&) = default;

private:
    std::function<void(C&, const T&)> setter_;
    std::function<void(C&, const T&)> silentSetter_;
};

} // namespace clf

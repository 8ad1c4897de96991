#pragma once

#include "kernelObj/ClassLevel.h"
#include "kernelObj/ObjectClass.h"

#include <QList>
#include <QSet>
#include <QString>

#include <limits>

namespace eng {

class Load;

// A load definition: a named value (positive downward, in the internal unit
// of the kind's dimension) with a load category, shared by the loads bound
// to it. It lists those loads ("usedInLoads") so that the binding is written
// from both sides and read back. Changes of value, name or category reach
// the loads only through Load::updateFromInfo. Abstract: the kinds are the
// point, line and pressure definitions (shape codes 1, 2, 3).
class LoadInfo : public clf::Object
{
    CLF_OBJECT_CLASS_WITH_LEVEL(LoadInfo)

public:
    // Value 1, category 0; an empty name gives defaultName(shape).
    LoadInfo(int shape, const QString& name);
    LoadInfo(clf::PrototypeTag tag, int shape);
    LoadInfo(const LoadInfo&) = delete;
    // Unbinds every load bound to it, listed or not; they keep their values.
    ~LoadInfo() override;

    static void declareAttributes();
    static QString tr(const char* text);
    // A new definition of the kind of the code; none for any other code.
    static LoadInfo* create(int shape, const QString& name);
    // The type name of the kind's "default" instance ("Point Load" ...).
    static QString defaultName(int shape);

    virtual clf::XmlIOList* memberList() { return nullptr; }
    virtual QString loadTypeName() const = 0;
    virtual QString shapeName() const = 0;
    // The unit dimension of the value: 6 force, 7 force per length, 8 pressure.
    virtual int shapeType() const = 0;
    // Appended at the end; a load listed already is not listed again, a
    // null entry (a key that named no load) is kept and holds nothing.
    virtual void addLoad(Load* load);
    // Throws "Index out of range\n" (code 0) at or past the count.
    virtual Load* load(unsigned int index) const;
    virtual int numberOfLoads() const { return users_.size(); }

    // The load's shape code (point, line, pressure), not a drawn shape: hidden on purpose.
#ifdef __clang__
#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Woverloaded-virtual"
#endif
    int shape() const { return shape_; }
#ifdef __clang__
#pragma clang diagnostic pop
#endif
    double value() const { return value_; }
    void setValue(double value)
    {
        value_ = value;
        unreadValue_.clear();
        hasUnreadValue_ = false;
    }
    // A value text read from a file that is no number ("abc", or nothing at
    // all): the value becomes no number either, so that the checks refuse it
    // naming the text.
    void setUnreadValue(const QString& text)
    {
        value_ = std::numeric_limits<double>::quiet_NaN();
        unreadValue_ = text;
        hasUnreadValue_ = true;
    }
    // That text; empty once a value is set.
    const QString& unreadValue() const { return unreadValue_; }
    bool hasUnreadValue() const { return hasUnreadValue_; }
    int category() const { return category_; }
    void setCategory(int category) { category_ = category; }
    // The current unit of the kind's dimension ("kN").
    QString unitText() const;
    // The value in that unit, 6 significant digits.
    QString valueText() const;

    // Kind, value within the tolerance, category and name (case-sensitive).
    bool operator==(const LoadInfo& other) const;
    bool operator!=(const LoadInfo& other) const { return !(*this == other); }

protected:
    // The value of a new definition: 1.0, or roundedImperial (the SI value
    // of a round imperial amount) while imperial units and rounded unit
    // values are both chosen.
    void takeNewValue(double roundedImperial);

private:
    friend class Load;

    int shape_ = 0;
    double value_ = 1.0;
    QString unreadValue_;
    bool hasUnreadValue_ = false;
    int category_ = 0;
    QList<Load*> users_;
    // Every load whose definition this is, listed or not (copies are not).
    QSet<Load*> bound_;
};

} // namespace eng

/*
 * Collects the values of one attribute and condenses them into a single display text. The first
 * entry whose category is not Other fixes the category of the list, and add() turns away whatever
 * differs from it afterwards. The display methods therefore look only at the front entry to choose
 * how the whole list is shown. Differing numbers go through summary(), other differing values get
 * a text chosen by category.
 */
#include "clfbase/VariantsList.h"

#include "clfbase/InternalError.h"

#include <QObject>
#include <QStringList>

namespace clf {

VariantsList::VariantsList()
    : category_(Variant::Other)
{
}

bool VariantsList::add(const Variant& variant)
{
    const int kind = variant.category();
    if (category_ != Variant::Other && kind != category_) {
        CLF_INTERNAL_ERROR(QStringLiteral("You cannot add variant from different types"));
        return false;
    }
    if (category_ == Variant::Other)
        category_ = kind;
    entries_.push_back(variant);
    return true;
}

bool VariantsList::varies() const
{
    for (const Variant& entry : entries_) {
        if (entry != entries_.front())
            return true;
    }
    return false;
}

String VariantsList::toDisplayString() const
{
    if (entries_.empty())
        return String("Empty");
    // A single entry is settled before varies() is asked, because varies() also compares the front
    // entry with itself and an empty variant differs even from itself.
    if (entries_.size() == 1 || !varies())
        return entries_.front().toDisplayString();
    switch (entries_.front().category()) {
    case Variant::BoolCategory:
        return String(QObject::tr("false/true"));
    case Variant::LongLongCategory:
    case Variant::IntCategory:
    case Variant::NumberCategory:
        return summary();
    case Variant::TextCategory: {
        QStringList texts;
        // Every entry is listed in order, repeats included: "a", "b", "a" gives "a, b, a".
        for (const Variant& entry : entries_)
            texts << entry.toQString();
        return String(texts.join(QStringLiteral(", ")));
    }
    case Variant::ReferenceCategory:
        return String("Varies");
    default:
        return String("unknow!");
    }
}

String VariantsList::summary() const
{
    if (entries_.empty() || !entries_.front().isNumber())
        return String("not number");
    double maximum = -1e30;
    double minimum = 1e30;
    double sum = 0;
    for (const Variant& entry : entries_) {
        const double value = entry.toDouble();
        if (value > maximum)
            maximum = value;
        if (value < minimum)
            minimum = value;
        sum += value;
    }
    const double average = sum / static_cast<double>(entries_.size());
    const auto text = [](double value) { return QString::number(value, 'g', 6); };
    // Entries 1, 2 and 6 give "1 ~ 6 = 3:9". Six significant digits are kept, so 1234567 appears
    // as "1.23457e+06".
    return String(text(minimum) + " ~ " + text(maximum) + " = " + text(average) + ":" + text(sum));
}

double VariantsList::mean() const
{
    // Without this exit an empty list would divide 0 by 0 and return NaN.
    if (entries_.empty())
        return 0;
    double sum = 0;
    for (const Variant& entry : entries_)
        sum += entry.toDouble();
    return sum / static_cast<double>(entries_.size());
}

} // namespace clf

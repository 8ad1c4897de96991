#include "eng/UniqueLoads.h"

#include "eng/PressureLoad.h"
#include "eng/SelfWeightLoad.h"

namespace eng {

namespace {

// Both of the class and equal as such; false for loads of different classes.
template <class Kind>
bool equalAs(const Load& a, const Load& b)
{
    const auto* first = dynamic_cast<const Kind*>(&a);
    const auto* second = dynamic_cast<const Kind*>(&b);
    return first && second && *first == *second;
}

bool sameLoad(const Load& a, const Load& b)
{
    return equalAs<PressureLoad>(a, b) || equalAs<SelfWeightLoad>(a, b);
}

} // namespace

bool UniqueLoads::add(Load* load)
{
    if (!load)
        return false;
    for (const Load* listed : loads_)
        if (sameLoad(*listed, *load))
            return false;
    loads_.append(load);
    return true;
}

} // namespace eng

/*
 * Holds class names and their attribute lists in two parallel lists joined by index, so each
 * addClass needs its addAttributes before the next class is added.
 */
#include "kernelObj/SearchAttributeList.h"

namespace clf {

SearchAttributeList& SearchAttributeList::instance()
{
    static SearchAttributeList* cache = new SearchAttributeList;
    return *cache;
}

void SearchAttributeList::addClass(const QString& className)
{
    classNames_.append(className);
}

void SearchAttributeList::addAttributes(const XmlAttributes& attributes)
{
    attributes_.append(attributes);
}

XmlAttributes SearchAttributeList::attributes(int index) const
{
    // An unknown class has index -1 from indexOf and ends here as an empty result.
    if (index < 0 || index >= attributes_.size())
        return XmlAttributes();
    return attributes_.at(index);
}

void SearchAttributeList::clear()
{
    classNames_.clear();
    attributes_.clear();
}

} // namespace clf

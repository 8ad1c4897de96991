/*
 * Keeps an owner link that can be set once until it is cleared, and gives the printing and XML
 * steps plain base results.
 */
#include "kernelObj/Parent.h"

#include <QTextStream>

namespace clf {

bool Parent::setParent(Object* object)
{
    if (parent_)
        return false;
    parent_ = object;
    // The link is stored first, so an override of the hook already sees the new parent.
    parentChanged();
    return true;
}

void Parent::print(QTextStream& stream) const
{
    stream << "clf::Parent\n";
}

QDomElement Parent::writeXml(QDomDocument&, QDomElement, bool)
{
    return QDomElement();
}

bool Parent::readXml(const QDomElement&, bool)
{
    return true;
}

} // namespace clf

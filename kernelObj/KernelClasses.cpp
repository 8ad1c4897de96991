#include "kernelObj/KernelClasses.h"

#include "kernelObj/Variant.h"

namespace clf {

namespace {

QString referenceDisplay(const Base* base)
{
    const auto* object = dynamic_cast<const Object*>(base);
    if (!object)
        return QStringLiteral("Base...");
    QString text = object->className().toQString();
    const int key = object->key();
    if (key != 0)
        text += QStringLiteral(" (%1)").arg(key);
    return text;
}

} // namespace

void registerKernelClasses()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    Variant::setReferenceDisplay(&referenceDisplay);
}

} // namespace clf

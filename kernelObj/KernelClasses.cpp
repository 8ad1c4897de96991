#include "kernelObj/KernelClasses.h"

#include "kernelObj/Part.h"
#include "kernelObj/Variant.h"
#include "shape/Point.h"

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
    // The framework classes built so far, in the framework's registration order.
    registerPrototypeOf<Point>();
    registerPrototypeOf<Part>();
}

} // namespace clf

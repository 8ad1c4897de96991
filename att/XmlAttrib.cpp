/*
 * Holds the untyped part of the XML attribute descriptors: their names, the fallbacks for default
 * values, and the question asked when a reference cannot be resolved. The typed templates derive
 * from it and override the default handling that takes an object.
 */
#include "att/XmlAttrib.h"

#include "kernelObj/KernelHooks.h"

#include <QCoreApplication>

namespace clf {

XmlAttrib::XmlAttrib(const QString& name, const QString& ownerElementName, int unit)
    : unit_(unit), name_(String(name).toIdentifier()), className_(ownerElementName)
{
}

XmlAttrib::~XmlAttrib() = default;

QString XmlAttrib::elementNameOf(const std::type_info& type)
{
    // For example, clf::Object becomes clf_Object, since a colon in an XML name is reserved for
    // namespaces.
    return Type::classNameOf(&type).replace(QLatin1String("::"), QLatin1String("_"));
}

void XmlAttrib::setDefaultVal()
{
    CLF_INTERNAL_ERROR(QStringLiteral(
        "_defaultObject is not a member of XmlAttribBase: must call setDefaultVal(_defaultObject)"));
}

Variant XmlAttrib::getDefaultVal() const
{
    CLF_INTERNAL_ERROR(QStringLiteral(
        "_defaultObject is not a member of XmlAttribBase: must call getDefaultVal(_defaultObject)"));
    return Variant(-1);
}

// Ignores the value and leaves hasDefault_ false; kinds that support a fixed default override
// this.
void XmlAttrib::setDefaultVariant(const Variant&)
{
}

bool askIgnoreMissingReference(const QString& attributeName, int fileKey)
{
    KernelHooks& hooks = kernelHooks();
    const QString address = hooks.supportAddress;
    const QString text =
        QCoreApplication::translate("QObject",
                                    "The file being read refers to an object that does not exist (%1, key = %2). "
                                    "If the file exhibits unexpected behaviour, please contact ")
            .arg(attributeName)
            .arg(fileKey)
        + QStringLiteral("<a href=\"mailto:%1\">%1</a>").arg(address)
        + QCoreApplication::translate("QObject", " for assistance.");
    const QStringList buttons{QCoreApplication::translate("QObject", "Ignore"),
                              QCoreApplication::translate("QObject", "Ignore All")};
    // The result 1 counts as "Ignore All", the second button counted from 0, so the button order
    // must stay in step with this test.
    return hooks.messageBoxButtons(0, text, buttons) == 1;
}

} // namespace clf

/*
 * Upgrades the XML of older project files. setFlagsForFileTag turns the root tag into rule flags,
 * and the overridden conversion steps then test those flags, so it has to be called before the
 * conversion runs. Renaming the square criterion's attributes during the copy is the one rule that
 * depends on no flag.
 */
#include "zelk/XmlIOConverter.h"

#include "zelk/ProductConstants.h"

#include <QDomNamedNodeMap>
#include <QHash>

namespace zelk {

namespace {

// The capacities' names before the two directions were numbered.
const QHash<QString, QString>& squareCriterionRenames()
{
    // Built once, on the first call, and shared by later copies. An attribute that is not a key
    // here keeps its name.
    static const QHash<QString, QString> renames{
        {QStringLiteral("momentCapacityXHog"), QStringLiteral("momentCapacity1Hog")},
        {QStringLiteral("momentCapacityYHog"), QStringLiteral("momentCapacity2Hog")},
        {QStringLiteral("momentCapacityXSag"), QStringLiteral("momentCapacity1Sag")},
        {QStringLiteral("momentCapacityYSag"), QStringLiteral("momentCapacity2Sag")},
        {QStringLiteral("angle"), QStringLiteral("angle1")},
    };
    return renames;
}

} // namespace

XmlIOConverter::XmlIOConverter(int writeFlag)
    : clf::XmlIOConverter(writeFlag)
{
}

XmlIOConverter::~XmlIOConverter() = default;

bool XmlIOConverter::setFlagsForFileTag(const QString& rootTag)
{
    // In the order of ProductConstants::oldFileTags, oldest first.
    static const int flagsOfTag[] = {MaterialRules | LoadRules | CompleteLoads, LoadRules | CompleteLoads,
                                     CompleteLoads, 0};
    // The position in oldFileTags is also the position in flagsOfTag, so the two lists must keep
    // the same length and order. The second tag has index 1 and gets LoadRules | CompleteLoads,
    // which is 6.
    const int index = ProductConstants::oldFileTags().indexOf(rootTag);
    // An unknown tag leaves the flags untouched.
    if (index < 0)
        return false;
    // setFlag adds bits and clears none, so a converter used for a second file would still carry
    // the first file's rules.
    setFlag(flagsOfTag[index]);
    return true;
}

void XmlIOConverter::copyAttributes(QDomDocument& newDocument, const QDomElement& oldElement,
                                    const QDomElement& oldParent, QDomElement& newElement)
{
    Q_UNUSED(newDocument)
    Q_UNUSED(oldParent)
    const bool renames = oldElement.tagName() == QLatin1String("zelk_MaterialSquareVoverCriterion");
    const QDomNamedNodeMap attributes = oldElement.attributes();
    for (int i = 0; i < attributes.count(); ++i) {
        const QDomAttr attribute = attributes.item(i).toAttr();
        // The lookup falls back to the attribute's own name: momentCapacityXHog is written as
        // momentCapacity1Hog, while a name outside the table passes through unchanged.
        const QString name = renames ? squareCriterionRenames().value(attribute.name(), attribute.name())
                                     : attribute.name();
        newElement.setAttribute(name, attribute.value());
    }
}

void XmlIOConverter::renameElements(QDomDocument& oldDocument, QDomElement& oldElement)
{
    if (flags_ & MaterialRules)
        wrapChildren(oldDocument, oldElement, QStringLiteral("zelk_Material"), QStringLiteral("ult_Material"),
                     QStringLiteral("lo_Material"));
    if (flags_ & LoadRules)
        wrapChildren(oldDocument, oldElement, QStringLiteral("Loads_container"), QStringLiteral("eng_Load"),
                     QStringLiteral("eng_AttachedLoad"));
}

bool XmlIOConverter::moveElements(QDomElement& newRoot)
{
    // The two rule sets are tested separately: a file with the oldest tag gets all three moves,
    // one with the next tag only the load move, and later ones none.
    if (flags_ & MaterialRules) {
        moveAttributeDown(newRoot, QStringLiteral("zelk_PhysicalDefinition"), QStringLiteral("lo_PhysicalDefinition"),
                          QStringLiteral("material"));
        moveAttributeDown(newRoot, QStringLiteral("zelk_Material"), QStringLiteral("lo_Material"),
                          QStringLiteral("physicalDefinition"));
    }
    if (flags_ & LoadRules)
        moveAttributeUp(newRoot, QStringLiteral("eng_Load"), QStringLiteral("eng_AttachedLoad"),
                        QStringLiteral("affectedZone"));
    return true;
}

bool XmlIOConverter::convertStructure(QDomElement& newRoot)
{
    // Having nothing to convert counts as success.
    if (!(flags_ & MaterialRules))
        return true;
    return moveNodesOneLevelDown(newRoot,
                                 {QStringLiteral("zelk_MaterialSquareVoverCriterion"),
                                  QStringLiteral("zelk_MaterialVonMises")},
                                 QStringLiteral("lo_PhysicalDefinition"));
}

} // namespace zelk

/*
 * Implements node classes that read and write themselves as nested XML elements, one per class
 * level, and the two drivers that take a whole tree through its phases. Reading builds the objects
 * and collects their file keys first, resolves attributes next, and renumbers last, because a
 * reference may name an object that comes later in the file. Writing goes from the Object element
 * outwards. Both drivers share the global SearchKey and SearchAttributeList tables and clear them,
 * so no state of one pass reaches the next.
 */
#include "KernelTestClasses.h"

#include "att/XmlAttrib.h"
#include "kernelObj/ElementTags.h"
#include "kernelObj/List.h"
#include "kernelObj/Prototype.h"
#include "kernelObj/SearchAttributeList.h"
#include "kernelObj/SearchKey.h"
#include "shape/ShapeClasses.h"

#include <stdexcept>

namespace kt {

CLF_DEFINE_OBJECT_CLASS(Node, clf::Object)
CLF_DEFINE_OBJECT_CLASS(Leaf, Node)
CLF_DEFINE_OBJECT_CLASS(Other, clf::Object)
CLF_DEFINE_OBJECT_CLASS(Disabled, clf::Object)
CLF_DEFINE_OBJECT_CLASS_WITH_LEVEL(Layer, clf::Object)
CLF_DEFINE_OBJECT_CLASS_WITH_LEVEL(TopLayer, Layer)
CLF_DEFINE_OBJECT_CLASS(OptionalLayer, Layer)
CLF_DEFINE_LEVEL_WRITE(OptionalLayer, Layer)
CLF_DEFINE_LEVEL_READ_OR_BASE(OptionalLayer, Layer)
CLF_DEFINE_LEVEL_READ_ATTRIBUTES(OptionalLayer, Layer)
CLF_DEFINE_LEVEL_APPLY_OVERRIDES(OptionalLayer, Layer)

Node::~Node()
{
    // Only children are owned. The partner, link and items pointers refer to nodes that belong to
    // someone else.
    for (clf::XmlIO* child : children)
        delete child;
}

Node* Node::addChild(Node* child)
{
    // From here on the node owns the child, so the caller must not delete it as well.
    children.append(child);
    child->setParent(this);
    return child;
}

void Node::setItem(Node* node, int index)
{
    itemSetterIndexes.append(index);
    // Gaps are filled with null, so slots may arrive in any order: index 2 on an empty list
    // appends three nulls and then sets the last one.
    while (items.size() <= index)
        items.append(nullptr);
    items[index] = node;
}

double Node::throwingLoad() const
{
    throw std::runtime_error("no value");
}

void Node::declareAttributes()
{
    clf::AttributeSets& sets = classRecord().attributes;
    auto* load = new clf::XmlAttribute<Node, double>(&Node::load, &Node::setLoad, QStringLiteral("load"));
    // The default 0.3 differs from the member's initial 0.0, so a fresh node does not hold the
    // default.
    load->setDefaultVariant(clf::Variant(0.3));
    sets.xml.append(load);
    auto* fixed = new clf::XmlAttributeDirect<Node, bool>(&Node::fixed, QStringLiteral("fixed"));
    fixed->setDefaultVariant(clf::Variant(false));
    sets.xml.append(fixed);
    // No default: always written.
    sets.xml.append(new clf::XmlAttributeDirect<Node, int>(&Node::count, QStringLiteral("count")));
    sets.xml.append(new clf::XmlAttributeDirect<Node, clf::String>(&Node::label, QStringLiteral("label")));
    sets.xml.append(new clf::XmlAttributePointerDirect<Node, Node>(&Node::partner, QStringLiteral("partner")));
    sets.xml.append(new clf::XmlAttributePointer<Node, Node>(&Node::link, &Node::setLink, QStringLiteral("link")));
    sets.xml.append(new clf::XmlAttribList<Node, Node>(&Node::item, &Node::setItem, &Node::itemCount,
                                                       QStringLiteral("items")));
    // Bound to a name alone; no member stands behind it.
    sets.xml.append(new clf::XmlAttributeObsolete<Node>(QStringLiteral("retired")));
}

void Layer::declareAttributes()
{
    classRecord().attributes.xml.append(new clf::XmlAttributeDirect<Layer, double>(&Layer::width, QStringLiteral("width")));
}

void TopLayer::declareAttributes()
{
    classRecord().attributes.xml.append(
        new clf::XmlAttributeDirect<TopLayer, clf::String>(&TopLayer::colour, QStringLiteral("colour")));
}

void OptionalLayer::declareAttributes()
{
    classRecord().attributes.xml.append(
        new clf::XmlAttributeDirect<OptionalLayer, clf::String>(&OptionalLayer::note, QStringLiteral("note")));
}

QDomElement Node::writeXml(QDomDocument& document, QDomElement, bool)
{
    // An empty tag from the Object level means there is nothing to write. It is passed on, and the
    // callers here append only elements that have a tag.
    QDomElement base = clf::Object::writeXml(document, QDomElement(), false);
    if (base.tagName().isEmpty())
        return base;
    QDomElement own = document.createElement(QStringLiteral("kt_Node"));
    writeLevelAttributes(own, levelAttributes(QStringLiteral("kt::Node"), classAttributes().xml));
    own.appendChild(base);
    for (clf::XmlIO* child : children) {
        const QDomElement written = child->writeXml(document, own, false);
        if (!written.tagName().isEmpty())
            own.appendChild(written);
    }
    // A leaf writes the node level inside its own element.
    if (id() != buildId()) {
        // A Leaf ends up as kt_Leaf holding kt_Node holding clf_Object, while a plain Node returns
        // kt_Node itself.
        QDomElement outer = document.createElement(xmlTag());
        outer.appendChild(own);
        return outer;
    }
    return own;
}

bool Node::readXml(const QDomElement& start, bool reportUnrecognised)
{
    // Covers both written forms, kt_Node on its own and kt_Node inside the element of a derived
    // class.
    QDomElement element = clf::findElement(QStringLiteral("kt_Node"), start);
    if (element.isNull())
        return false;
    // The Object element must be the first child, as writeXml places it; the loop below takes
    // every element after it as a child node.
    const QDomElement base = element.firstChildElement();
    if (base.isNull() || base.tagName() != QLatin1String("clf_Object"))
        return false;
    clf::Object::readXml(base, reportUnrecognised);
    bool listed = false;
    const clf::XmlAttributes own = levelAttributes(QStringLiteral("kt::Node"), classAttributes().xml, &listed);
    readLevelAttributes(element, QStringLiteral("kt_Node"), levelTypeName(Node::buildId()), own, !listed);
    for (QDomElement child = base.nextSiblingElement(); !child.isNull(); child = child.nextSiblingElement()) {
        // Turns the tag back into a class name, kt_Leaf into kt::Leaf. Every underscore is
        // replaced, so a class name that contains one would not survive the round trip.
        clf::Object* object = clf::Prototype::create(child.tagName().replace(QLatin1String("_"), QLatin1String("::")));
        auto* node = dynamic_cast<Node*>(object);
        // Also reached when create returns null; deleting null does nothing.
        if (!node) {
            delete object;
            continue;
        }
        if (!node->readXml(child, true)) {
            delete node;
            continue;
        }
        // Unlike addChild this sets no parent. The link comes from the file's P key, which can be
        // resolved only once the keys are known.
        children.append(node);
    }
    return true;
}

bool Node::readAttributes()
{
    // Base level first, then this level, then the children, the same order as in the other passes.
    clf::Object::readAttributes();
    applyLevelAttributes(levelAttributes(QStringLiteral("kt::Node"), classAttributes().xml));
    for (clf::XmlIO* child : children)
        child->readAttributes();
    return true;
}

void Node::applyPropertyOverrides()
{
    clf::Object::applyPropertyOverrides();
    applyLevelOverrides(levelAttributes(QStringLiteral("kt::Node"), classAttributes().xml));
    for (clf::XmlIO* child : children)
        child->applyPropertyOverrides();
}

void registerTestClasses()
{
    clf::registerShapeClasses();
    clf::installShapeHooks();
    clf::registerPrototypeOf<Node>();
    clf::registerPrototypeOf<Leaf>();
    clf::registerPrototypeOf<Other>();
    clf::registerPrototypeOf<Disabled>();
    clf::registerPrototypeOf<Layer>();
    clf::registerPrototypeOf<TopLayer>();
    clf::registerPrototypeOf<OptionalLayer>();
    Disabled::classRecord().enabled = false;
    // Changes the display name only; the element tag is still built from the class, so names
    // differ between screen and file.
    Leaf::buildId().setName(QStringLiteral("Support Node"));
}

Node* readTree(const QDomDocument& document)
{
    clf::SearchAttributeList::instance().clear();
    // Armed once per read, so a file with several zero keys warns a single time.
    clf::Object::setZeroKeyWarningArmed(true);
    const QDomElement first = document.documentElement().firstChildElement();
    clf::Object* object =
        clf::Prototype::create(QString(first.tagName()).replace(QLatin1String("_"), QLatin1String("::")));
    auto* root = dynamic_cast<Node*>(object);
    // Either the object is no Node or its elements did not fit. The object is deleted through its
    // own pointer because root is null in the first case.
    if (!root || !root->readXml(first, true)) {
        delete object;
        clf::SearchKey::instance().clear();
        return nullptr;
    }
    // Must follow the complete readXml pass, or keys of elements further down would still be
    // unknown.
    root->readAttributes();
    if (clf::hasPropertyOverrides())
        root->applyPropertyOverrides();
    root->initAfterReadAll();
    root->finishAfterReadAll();
    // Uses the file-to-live key pairs in SearchKey, so it has to run before that table is cleared.
    clf::List::instance().restoreFileKeys();
    clf::SearchKey::instance().clear();
    clf::SearchAttributeList::instance().clear();
    return root;
}

QDomDocument writeTree(Node& root)
{
    clf::SearchAttributeList::instance().clear();
    QDomDocument document(QStringLiteral("Quellmarch"));
    QDomElement top = document.createElement(QStringLiteral("root"));
    document.appendChild(top);
    // Runs over the tree before any element is written.
    root.prepareWriteAll();
    const QDomElement written = root.writeXml(document, top, false);
    if (!written.tagName().isEmpty())
        top.appendChild(written);
    clf::SearchAttributeList::instance().clear();
    return document;
}

} // namespace kt

#pragma once

#include "clfbase/String.h"
#include "kernelObj/ObjectClass.h"

#include <QDomDocument>
#include <QList>
#include <QStringList>

namespace kt {

// A small persistent class of every attribute kind. It nests its Object
// element and keeps its child nodes as further document-tree children.
class Node : public clf::Object {
    CLF_OBJECT_CLASS(Node)

public:
    Node() = default;
    explicit Node(clf::PrototypeTag tag)
        : clf::Object(tag)
    {
    }
    ~Node() override;

    QDomElement writeXml(QDomDocument& document, QDomElement element, bool useGivenElement) override;
    bool readXml(const QDomElement& element, bool reportUnrecognised) override;
    bool readAttributes() override;
    void applyPropertyOverrides() override;
    clf::XmlIOList* xmlChildren() override { return &children; }
    void updateViewer() override { ++viewerUpdates; }

    Node* addChild(Node* child);
    Node* link() const { return link_; }
    void setLink(Node* node) { link_ = node; }
    Node* item(int index) const { return index < items.size() ? items.at(index) : nullptr; }
    void setItem(Node* node, int index);
    int itemCount() const { return items.size(); }
    double load() const { return load_; }
    void setLoad(const double& value) { load_ = value; }
    double throwingLoad() const;

    bool fixed = false;
    int count = 0;
    clf::String label;
    Node* partner = nullptr;
    QList<Node*> items;
    QList<int> itemSetterIndexes;
    clf::XmlIOList children;
    int viewerUpdates = 0;

private:
    static void declareAttributes();

    double load_ = 0.0;
    Node* link_ = nullptr;
};

// A node shown as "Support Node", for type and display-name cases.
class Leaf : public Node {
    CLF_OBJECT_CLASS(Leaf)

public:
    Leaf() = default;
    explicit Leaf(clf::PrototypeTag tag)
        : Node(tag)
    {
    }

private:
    static void declareAttributes() {}
};

// Not a node: a reference to it where a node is expected is a wrong class.
class Other : public clf::Object {
    CLF_OBJECT_CLASS(Other)

public:
    Other() = default;
    explicit Other(clf::PrototypeTag tag)
        : clf::Object(tag)
    {
    }

private:
    static void declareAttributes() {}
};

// Registered, but its class is disabled: never created by name.
class Disabled : public clf::Object {
    CLF_OBJECT_CLASS(Disabled)

public:
    Disabled() = default;
    explicit Disabled(clf::PrototypeTag tag)
        : clf::Object(tag)
    {
    }

private:
    static void declareAttributes() {}
};

// Two levels that only forward their document passes to their class levels:
// a "Layer" element holds the Object element, a "Top Layer" one the Layer's.
class Layer : public clf::Object {
    CLF_OBJECT_CLASS_WITH_LEVEL(Layer)

public:
    Layer() = default;
    explicit Layer(clf::PrototypeTag tag)
        : clf::Object(tag)
    {
    }

    double width = 0.0;

private:
    static void declareAttributes();
};

class TopLayer : public Layer {
    CLF_OBJECT_CLASS_WITH_LEVEL(TopLayer)

public:
    TopLayer() = default;
    explicit TopLayer(clf::PrototypeTag tag)
        : Layer(tag)
    {
    }

    clf::String colour;

private:
    static void declareAttributes();
};

// A level that a file may lack, as a project's may: such a file is read by
// its base level alone.
class OptionalLayer : public Layer {
    CLF_OBJECT_CLASS_WITH_LEVEL(OptionalLayer)

public:
    OptionalLayer() = default;
    explicit OptionalLayer(clf::PrototypeTag tag)
        : Layer(tag)
    {
    }

    clf::String note;

private:
    static void declareAttributes();
};

// Registers the prototypes of the test classes once.
void registerTestClasses();

// The document phases of reading a tree: elements, attributes, renumbering.
// Answers the root object read (owned by the caller), or null.
Node* readTree(const QDomDocument& document);
// Writes a tree as the only child of a "root" element.
QDomDocument writeTree(Node& root);

} // namespace kt

#pragma once

#include "dlo/Node.h"

namespace eng {
class CalculationPoint;
}

namespace zelk {

// A node of a Zelk ground structure: the DLO node at the product layer, so
// that the file reader makes one by its class name. It adds nothing.
class Node : public dlo::Node
{
    CLF_OBJECT_CLASS(Node)

public:
    // At the calculation point; a point of another kind than the limit
    // analysis's (or none) gives the node a point of its own.
    explicit Node(eng::CalculationPoint* point = nullptr);
    explicit Node(clf::PrototypeTag tag);
    ~Node() override;

    static void declareAttributes();

    // ---- object
    clf::XmlIOList* containers() override { return &level_.containers(); }
    clf::XmlIOList* xmlChildren() override { return &level_.xmlChildren(); }
    QDomElement writeXml(QDomDocument& document, QDomElement element, bool useGivenElement) override;
    bool readXml(const QDomElement& element, bool reportUnrecognised) override;
    bool readAttributes() override;
    void applyPropertyOverrides() override;

private:
    clf::ClassLevel level_{QStringLiteral("zelk::Node")};
};

} // namespace zelk

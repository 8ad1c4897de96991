#pragma once

#include "kernelObj/ClassLevel.h"
#include "kernelObj/ObjectClass.h"

namespace eng {

// The engine level of a connection: a line between two nodes of a zone that
// takes part in the analysis programme. The layers above add its nodes,
// results and programme terms; here it is a model object with a place in
// the file ("eng_Connection") and nothing of its own.
class Connection : public clf::Object
{
    CLF_OBJECT_CLASS(Connection)

public:
    Connection();
    explicit Connection(clf::PrototypeTag tag);
    Connection(const Connection&) = delete;
    ~Connection() override;

    static void declareAttributes() {}

    // The containers of the level below; none below this one.
    virtual clf::XmlIOList* memberList() { return nullptr; }

    clf::XmlIOList* containers() override { return &level_.containers(); }
    clf::XmlIOList* xmlChildren() override { return &level_.xmlChildren(); }
    QDomElement writeXml(QDomDocument& document, QDomElement element, bool useGivenElement) override;
    bool readXml(const QDomElement& element, bool reportUnrecognised) override;
    bool readAttributes() override;
    void applyPropertyOverrides() override;

private:
    clf::ClassLevel level_{QStringLiteral("eng::Connection")};
};

} // namespace eng

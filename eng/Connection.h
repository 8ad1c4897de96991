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
    CLF_OBJECT_CLASS_WITH_LEVEL(Connection)

public:
    Connection();
    explicit Connection(clf::PrototypeTag tag);
    Connection(const Connection&) = delete;
    ~Connection() override;

    static void declareAttributes() {}

    // The containers of the level below; none below this one.
    virtual clf::XmlIOList* memberList() { return nullptr; }
};

} // namespace eng

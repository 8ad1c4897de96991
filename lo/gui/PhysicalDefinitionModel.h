#pragma once

#include "clv/explorer/ObjectsModel.h"

#include <QList>

template <class T> class BaseContainer;

namespace eng {
class PhysicalDefinition;
}

namespace lo {

// The objects model of the structural-definition views: the definitions of
// its root, which is the project (its default definitions) or a zone (the
// definitions assigned to it), each shown by its colour swatch. A zone's
// list is its assignment: definitions dropped onto it are assigned, rows
// removed from it are unassigned.
class PhysicalDefinitionModel : public clv::ObjectsModel {
    Q_OBJECT

public:
    explicit PhysicalDefinitionModel(clf::Object* root = nullptr);

    // The container's definitions of the type or a class derived from it
    // (all for the root or an undefined type): the editable ones first, the
    // read-only ones after them, each group in container order.
    static QList<eng::PhysicalDefinition*> definitionsOfType(const BaseContainer<eng::PhysicalDefinition>* definitions,
                                                             const clf::Type& type);

    // The root's definitions in that order; throws clf::Exception for a
    // root that is neither a layout-optimisation project nor a zone.
    QList<eng::PhysicalDefinition*> definitions() const;

    void fill() override;
    // A zone's definitions become exactly the rows; a project's are left
    // alone.
    void dataDropped() override;
};

} // namespace lo

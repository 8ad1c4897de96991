#include "so/LoadCase.h"

#include "obj/LoadCase.h"

#include <Inventor/SoDB.h>
#include <Inventor/nodes/SoGroup.h>

namespace so {

LoadCase::LoadCase(clf::LoadCase* loadCase)
{
    SoDB::init();
    root_ = new SoGroup;
    root_->ref();
    if (loadCase)
        root_->setName(SbName(loadCase->shortClassName().toQString().toUtf8().constData()));
}

LoadCase::~LoadCase()
{
    root_->unref();
}

QString LoadCase::name() const
{
    return QString::fromUtf8(root_->getName().getString());
}

} // namespace so

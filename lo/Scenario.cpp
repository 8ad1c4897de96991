#include "lo/Scenario.h"

#include "att/XmlAttrib.h"
#include "eng/Load.h"
#include "eng/PartialSafetyFactors.h"
#include "eng/Project.h"
#include "kernelObj/Exception.h"
#include "kernelObj/Part.h"
#include "shape/Shape.h"

#include <algorithm>

// Qualified, so that the registration names lo::Scenario::buildId.
CLF_DEFINE_OBJECT_CLASS(lo::Scenario, ult::LoadCase)

namespace lo {

Scenario::Scenario()
{
    linesPart_ = new clf::Part;
    linesPart_->setParent(this);
    lines_ = new Container<clf::Shape>(linesPart_, clf::String("lines"), true);
}

Scenario::Scenario(clf::PrototypeTag tag)
    : ult::LoadCase(tag)
{
}

Scenario::~Scenario()
{
    level_.containers().clear();
    if (!linesPart_)
        return;
    lines_->deleteObjects();
    delete lines_;
    lines_ = nullptr;
    delete linesPart_;
    linesPart_ = nullptr;
}

void Scenario::declareAttributes()
{
    auto* index = new clf::XmlAttributeDirect<Scenario, unsigned int>(&Scenario::psfIndex_, QStringLiteral("psfIndex"));
    classAttributes().xml.append(index);
}

eng::PartialSafetyFactors* Scenario::partialSafetyFactors() const
{
    const eng::Project* project = eng::Project::current();
    if (!project)
        throw clf::Exception("Index out of range\n");
    return project->partialSafetyFactorSet(psfIndex_);
}

void Scenario::followRemovedSets(const std::vector<int>& removed)
{
    const auto before = static_cast<int>(psfIndex_);
    if (std::find(removed.begin(), removed.end(), before) != removed.end()) {
        resetPsfIndex();
        return;
    }
    for (int index : removed)
        if (index < before)
            decrementPsfIndex();
}

double Scenario::loadFactor(int action, int category) const
{
    const eng::PartialSafetyFactors* set = partialSafetyFactors();
    if (!set || category < 0 || category > 2)
        return 1.0;
    switch (action) {
    case 0:
        return category == 0 ? set->favourablePermanent()
            : category == 1  ? set->favourableVariable()
                             : set->favourableAccidental();
    case 1:
        return category == 0 ? set->unfavourablePermanent()
            : category == 1  ? set->unfavourableVariable()
                             : set->unfavourableAccidental();
    case 2:
        return category == 0 ? set->neutralPermanent()
            : category == 1  ? set->neutralVariable()
                             : set->neutralAccidental();
    default:
        return 1.0;
    }
}

double Scenario::loadFactor(const eng::Load& load) const
{
    return loadFactor(load.direction(), load.category());
}

void Scenario::clearResults()
{
    if (lines_)
        lines_->deleteObjects();
    setResult(0.0);
    setResultStatus(0);
    ult::LoadCase::clearResults();
}

void Scenario::setLoadsVisible(const bool& visible)
{
    if (linesPart_) {
        if (visible)
            linesPart_->showVisual();
        else
            linesPart_->hideVisual();
    }
    visibilityChanged_ = 1;
}

QDomElement Scenario::writeXml(QDomDocument& document, QDomElement element, bool useGivenElement)
{
    Q_UNUSED(useGivenElement)
    const QDomElement base = ult::LoadCase::writeXml(document, element, false);
    return level_.write(*this, document, base, classAttributes().xml, classRecord().enabled);
}

bool Scenario::readXml(const QDomElement& start, bool reportUnrecognised)
{
    const QDomElement element = level_.read(start, classAttributes().xml, buildId());
    if (element.isNull())
        return false;
    const bool result = ult::LoadCase::readXml(element.firstChildElement(), reportUnrecognised);
    level_.readChildren(element);
    return result;
}

bool Scenario::readAttributes()
{
    level_.apply(*this, classAttributes().xml);
    const bool result = ult::LoadCase::readAttributes();
    level_.readAttributesOfChildren();
    return result;
}

void Scenario::applyPropertyOverrides()
{
    level_.applyOverrides(*this, classAttributes().xml);
    ult::LoadCase::applyPropertyOverrides();
    level_.applyPropertyOverridesOfChildren();
}

} // namespace lo

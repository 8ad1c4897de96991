/*
 * Implements the scenario's life cycle, its partial-factor lookup and the handling of its result
 * lines. The psfIndex attribute stores a position in the current project's list of factor sets,
 * and the load factors are looked up through that position at each call, so nothing here caches a
 * set. When sets are removed, followRemovedSets must be told, or the stored position would name a
 * different set.
 */
#include "lo/Scenario.h"

#include "att/XmlAttrib.h"
#include "clfbase/Exception.h"
#include "eng/Load.h"
#include "eng/PartialSafetyFactors.h"
#include "eng/Project.h"
#include "shape/Part.h"
#include "shape/Shape.h"

#include <algorithm>
#include <limits>

CLF_DEFINE_OBJECT_CLASS_WITH_LEVEL(lo::Scenario, ult::LoadCase)

namespace lo {

Scenario::Scenario()
{
    linesPart_ = new clf::Part;
    linesPart_->setParent(this);
    lines_ = new Container<clf::Shape>(linesPart_, clf::String("lines"), true);
}

// Leaves linesPart_ and lines_ null, which is why the destructor, clearResults and setLoadsVisible
// test them first.
Scenario::Scenario(clf::PrototypeTag tag)
    : ult::LoadCase(tag)
{
}

Scenario::~Scenario()
{
    // Emptied before lines_ is deleted, so that the level's list cannot lead to a container that
    // is gone.
    level_.containers().clear();
    if (!linesPart_)
        return;
    // The shapes go first, then their container, and last the part that the container was built
    // on.
    lines_->deleteObjects();
    delete lines_;
    lines_ = nullptr;
    delete linesPart_;
    linesPart_ = nullptr;
}

namespace {

// The index of the partial-factor set: a negative number is kept as the
// unsigned value it wraps to (and a word as the largest), so that the checks
// before a solve refuse it as a set that does not exist instead of solving
// with the first set.
class FactorSetIndexAttribute : public clf::XmlAttributeDirect<Scenario, unsigned int>
{
public:
    FactorSetIndexAttribute(unsigned int Scenario::*member)
        : XmlAttributeDirect(member, QStringLiteral("psfIndex"))
    {
    }
    void setXmlVal(const clf::Base* object, const clf::Variant& value, bool notify) override
    {
        // For example, "-2" is in range and is stored as 4294967294 without a text; "abc" and
        // "5000000000" are not, so they store 4294967295 and keep their text.
        bool whole = false;
        const qlonglong index = value.toQString().trimmed().toLongLong(&whole);
        const bool inRange = whole && index >= std::numeric_limits<int>::min() && index <= std::numeric_limits<unsigned int>::max();
        const auto stored = inRange ? static_cast<unsigned int>(index) : std::numeric_limits<unsigned int>::max();
        XmlAttributeDirect::setXmlVal(object, clf::VariantValue<unsigned int>::to(stored), notify);
        // The checks name the text as given, not the index it became.
        if (auto* scenario = dynamic_cast<Scenario*>(const_cast<clf::Base*>(object)))
            scenario->setPsfIndexText(inRange ? QString() : value.toQString());
    }
};

} // namespace

void Scenario::declareAttributes()
{
    classAttributes().xml.append(new FactorSetIndexAttribute(&Scenario::psfIndex_));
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
    // Kept fixed through the loop because the removed positions are those before any removal. With
    // index 5 and sets 1 and 4 removed, both lie below 5 and the result is 3; comparing with the
    // already lowered index would stop at 4. An index of 4294967295 becomes -1 here, so no
    // position lies below it and it stays. A position must appear once in the list, as each entry
    // below lowers the index.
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
    // Looked up before the codes are tested, so without a project this throws even for codes that
    // would give 1.0.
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

} // namespace lo

#pragma once

#include "ult/LoadCase.h"

#include <vector>

namespace eng {
class Load;
class PartialSafetyFactors;
} // namespace eng

namespace lo {

// A load case of the layout-optimisation layer: the limit-analysis load
// case naming, by its position in the project's list, the partial-factor
// set that factors its loads ("psfIndex", always written), and the shapes
// ("lines") shown with it, which are never written.
class Scenario : public ult::LoadCase
{
    CLF_OBJECT_CLASS(Scenario)

public:
    Scenario();
    explicit Scenario(clf::PrototypeTag tag);
    Scenario(const Scenario&) = delete;
    Scenario& operator=(const Scenario&) = delete;
    ~Scenario() override;

    static void declareAttributes();

    // The current project's set at psfIndex; "Index out of range\n" beyond
    // the sets or without a project.
    eng::PartialSafetyFactors* partialSafetyFactors() const;
    void setPsfIndex(int index)
    {
        psfIndex_ = static_cast<unsigned int>(index);
        psfIndexText_.clear();
    }
    unsigned int psfIndex() const { return psfIndex_; }
    void resetPsfIndex() { setPsfIndex(0); }
    void decrementPsfIndex() { setPsfIndex(static_cast<int>(psfIndex_) - 1); }
    // The "psfIndex" text as read when it was no whole number in range (the
    // index is then the largest, a set that does not exist); else empty.
    QString psfIndexText() const { return psfIndexText_; }
    void setPsfIndexText(const QString& text) { psfIndexText_ = text; }
    // Follows the removal of the sets at these positions: a scenario on a
    // removed set goes back to set 0, any other moves down once per removed
    // set below it.
    void followRemovedSets(const std::vector<int>& removed);

    // The factor for an action code (0 favourable, 1 unfavourable,
    // 2 neutral) and a category (0 permanent, 1 variable, 2 accidental);
    // 1.0 for any other code.
    double loadFactor(int action, int category) const;
    // The same with the load's direction code and category.
    double loadFactor(const eng::Load& load) const;

    Container<clf::Shape>* lines() const { return lines_; }
    int visibilityChanged() const { return visibilityChanged_; }
    void setVisibilityChanged(int value) { visibilityChanged_ = value; }

    // The lines deleted and the result values 0 before the base clears.
    void clearResults() override;
    // Shows or hides the lines; the visibility-changed flag is set either way.
    void setLoadsVisible(const bool& visible) override;

    clf::XmlIOList* containers() override { return &level_.containers(); }
    clf::XmlIOList* xmlChildren() override { return &level_.xmlChildren(); }
    QDomElement writeXml(QDomDocument& document, QDomElement element, bool useGivenElement) override;
    bool readXml(const QDomElement& element, bool reportUnrecognised) override;
    bool readAttributes() override;
    void applyPropertyOverrides() override;

private:
    clf::ClassLevel level_{QStringLiteral("lo::Scenario")};
    unsigned int psfIndex_ = 0;
    QString psfIndexText_;
    clf::Part* linesPart_ = nullptr;
    Container<clf::Shape>* lines_ = nullptr;
    int visibilityChanged_ = 0;
};

} // namespace lo

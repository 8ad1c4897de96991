#pragma once

#include "kernelObj/ClassLevel.h"
#include "kernelObj/Container.h"
#include "kernelObj/ObjectClass.h"

#include <QString>

namespace eng {

// A named set of partial safety factors: per load category (permanent,
// variable, accidental) a neutral, an unfavourable and a favourable factor,
// and a material factor. A set that does not vary (varyFavUnfav false)
// answers its neutral factor for every variant but keeps the stored ones,
// which read again once it varies. The project keeps the sets in order in
// "psfs"; a scenario names its set by position, the built-in read-only sets
// first.
class PartialSafetyFactors : public clf::Object
{
    CLF_OBJECT_CLASS_WITH_LEVEL(PartialSafetyFactors)

public:
    // Made by class name while a file is read: "User", all factors 1.0.
    PartialSafetyFactors();
    explicit PartialSafetyFactors(clf::PrototypeTag tag);
    // One factor per category: neutral, unfavourable and favourable alike;
    // material 1.0, not read-only, not varying.
    PartialSafetyFactors(const QString& name, double permanent, double variable, double accidental);
    // Category by category, neutral, unfavourable, favourable (the column
    // order of the factor CSV file); material 1.0, varying.
    PartialSafetyFactors(const QString& name, double neutralPermanent, double unfavourablePermanent,
                         double favourablePermanent, double neutralVariable, double unfavourableVariable,
                         double favourableVariable, double neutralAccidental, double unfavourableAccidental,
                         double favourableAccidental);
    PartialSafetyFactors(const PartialSafetyFactors&) = delete;

    static void declareAttributes();

    // Appends "Unity" and the five placeholder sets the set chooser shows as
    // its commands (all factors -1.0), all read-only, and records the
    // container's count as numberOfDefaultSets.
    static void createDefaultSets(Container<PartialSafetyFactors>* sets);
    // Removes and deletes the first numberOfDefaultSets entries: after a
    // read the file's own copies of the built-in sets follow them.
    static void removeDefaultSets(Container<PartialSafetyFactors>* sets);
    static int numberOfDefaultSets() { return defaultSetCount_; }

    virtual clf::XmlIOList* memberList() { return nullptr; }

    // The set's name is what the set answers as its object name too; the
    // object level's name in a file is not read.
    clf::String name() const override { return clf::String(name_); }
    void setName(const clf::String& name) override { name_ = name.toQString(); }

    double neutralPermanent() const { return neutralPermanent_; }
    double neutralVariable() const { return neutralVariable_; }
    double neutralAccidental() const { return neutralAccidental_; }
    void setNeutralPermanent(double value) { neutralPermanent_ = value; }
    void setNeutralVariable(double value) { neutralVariable_ = value; }
    void setNeutralAccidental(double value) { neutralAccidental_ = value; }

    // The stored factor while the set varies, the neutral one otherwise.
    double unfavourablePermanent() const { return varyFavUnfav_ ? unfavourablePermanent_ : neutralPermanent_; }
    double unfavourableVariable() const { return varyFavUnfav_ ? unfavourableVariable_ : neutralVariable_; }
    double unfavourableAccidental() const { return varyFavUnfav_ ? unfavourableAccidental_ : neutralAccidental_; }
    double favourablePermanent() const { return varyFavUnfav_ ? favourablePermanent_ : neutralPermanent_; }
    double favourableVariable() const { return varyFavUnfav_ ? favourableVariable_ : neutralVariable_; }
    double favourableAccidental() const { return varyFavUnfav_ ? favourableAccidental_ : neutralAccidental_; }
    // Refused with an internal-error line while the set does not vary.
    void unfavourablePermanent(double value);
    void unfavourableVariable(double value);
    void unfavourableAccidental(double value);
    void favourablePermanent(double value);
    void favourableVariable(double value);
    void favourableAccidental(double value);

    double material() const { return material_; }
    void setMaterial(double value) { material_ = value; }
    bool readOnly() const { return readOnly_; }
    bool varyFavUnfav() const { return varyFavUnfav_; }
    // Copies no factor: the stored ones wait until the set varies again.
    void setVaryFavUnfav(bool vary) { varyFavUnfav_ = vary; }

    // The set's name, the nine stored factors, the material
    // factor and both flags.
    PartialSafetyFactors& operator=(const PartialSafetyFactors& other);
    // Name (case-sensitive), the nine stored factors and the material
    // factor, exactly; the flags are not compared.
    bool operator==(const PartialSafetyFactors& other) const;
    bool operator!=(const PartialSafetyFactors& other) const { return !(*this == other); }

private:
    // Stores value in field while the set varies; otherwise reports the
    // calling setter (its signature and line).
    void setVarying(double& field, double value, const char* function, int line);

    static inline int defaultSetCount_ = 0;

    QString name_;
    double neutralPermanent_ = 1.0;
    double neutralVariable_ = 1.0;
    double neutralAccidental_ = 1.0;
    double unfavourablePermanent_ = 1.0;
    double unfavourableVariable_ = 1.0;
    double unfavourableAccidental_ = 1.0;
    double favourablePermanent_ = 1.0;
    double favourableVariable_ = 1.0;
    double favourableAccidental_ = 1.0;
    double material_ = 1.0;
    bool readOnly_ = false;
    bool varyFavUnfav_ = false;
};

} // namespace eng

#pragma once

#include "kernelObj/ClassLevel.h"
#include "kernelObj/ObjectClass.h"

namespace eng {

// A set of six load factors, favourable and unfavourable for each load
// category, kept by the limit-analysis project and named by its object
// name. Plain data of the file: the factors a solve applies come from the
// partial-safety-factor sets, so only the element I/O and the reports'
// factor rows read these.
class DesignFactors : public clf::Object
{
    CLF_OBJECT_CLASS_WITH_LEVEL(DesignFactors)

public:
    // Every factor 1.0.
    DesignFactors();
    explicit DesignFactors(clf::PrototypeTag tag);
    DesignFactors(const DesignFactors&) = delete;
    ~DesignFactors() override;

    static void declareAttributes();

    virtual clf::XmlIOList* memberList() { return nullptr; }

    double favourablePermanent() const { return favourablePermanent_; }
    double favourableVariable() const { return favourableVariable_; }
    double favourableAccidental() const { return favourableAccidental_; }
    double unfavourablePermanent() const { return unfavourablePermanent_; }
    double unfavourableVariable() const { return unfavourableVariable_; }
    double unfavourableAccidental() const { return unfavourableAccidental_; }
    void setFavourablePermanent(double value) { favourablePermanent_ = value; }
    void setFavourableVariable(double value) { favourableVariable_ = value; }
    void setFavourableAccidental(double value) { favourableAccidental_ = value; }
    void setUnfavourablePermanent(double value) { unfavourablePermanent_ = value; }
    void setUnfavourableVariable(double value) { unfavourableVariable_ = value; }
    void setUnfavourableAccidental(double value) { unfavourableAccidental_ = value; }

private:
    double favourablePermanent_ = 1.0;
    double unfavourablePermanent_ = 1.0;
    double favourableVariable_ = 1.0;
    double unfavourableVariable_ = 1.0;
    double favourableAccidental_ = 1.0;
    double unfavourableAccidental_ = 1.0;
};

} // namespace eng

#pragma once

#include "mpl/ConstraintList.h"

#include "kernelObj/ObjectClass.h"

namespace ult {

// The rows one model object made in the limit-analysis matrix, kept as a
// persistent object that names its maker. Destroying the list withdraws its
// rows from the matrix at the next solve, as long as that matrix still lives.
class ConstraintList : public mpl::ConstraintList, public clf::Object {
    CLF_OBJECT_CLASS(ConstraintList)

public:
    ConstraintList();
    explicit ConstraintList(clf::PrototypeTag tag);
    ~ConstraintList() override;
    // The rows are withdrawn once, by one list.
    ConstraintList(const ConstraintList&) = delete;
    ConstraintList& operator=(const ConstraintList&) = delete;

    // Appends the row; the first one ties the list to the live matrix.
    mpl::Constraint* add(mpl::Constraint* row) override;
    // Reserved for derived lists; null here.
    virtual void* reservedQuery() const { return nullptr; }

    // The object that made the list (not owned); null until it names itself.
    clf::Object* creator() const { return creator_; }
    void creator(clf::Object* object) { creator_ = object; }

    // The generation of the matrix the rows belong to; 0 before the first
    // row or when no limit-analysis matrix was live.
    int matrixGeneration() const { return matrixGeneration_; }

    QDomElement writeXml(QDomDocument& document, QDomElement element, bool useGivenElement) override;
    bool readXml(const QDomElement& element, bool reportUnrecognised) override;
    bool readAttributes() override;
    void applyPropertyOverrides() override;

private:
    static void declareAttributes();

    clf::Object* creator_ = nullptr;
    int matrixGeneration_ = 0;
};

} // namespace ult

#pragma once

#include "kernelObj/ClassLevel.h"
#include "kernelObj/ObjectClass.h"

#include <QString>
#include <QStringList>

#include <array>

namespace clf {

class Shape;

// The boundary condition of one zone: a support type from a fixed table of
// codes, six restraint flags (translations and rotations about x, y, z) and
// the largest and smallest force each translation can take (±1e30:
// unlimited). The type and the flags are independent, except that in the
// sibling application Vesk choosing "Fixed" or "Free" by text fixes or frees
// the translations. A limit reads 0 while its direction is free. Hiding
// keeps the flags aside and frees everything, in memory only.
class BaseSupport : public Object
{
    CLF_OBJECT_CLASS(BaseSupport)

public:
    BaseSupport();
    explicit BaseSupport(PrototypeTag tag);
    BaseSupport(const BaseSupport&) = delete;
    ~BaseSupport() override;

    static void declareAttributes();
    static QString tr(const char* text);
    // Rebuilds the type table and answers its texts in offering order.
    static QStringList typeNames();
    // The texts offered by "Support Type", built once.
    static const QStringList& choiceList();

    // ---- type (stored as given: no range check, no change of the flags)
    int type() const { return type_; }
    void setType(const int& code) { type_ = code; }
    QString typeText() const;
    // The first entry equal ignoring case; no match changes nothing.
    void setTypeText(const QString& text);

    // ---- translations: a flag set by value resets its limits, fixX on a
    // fixed direction keeps them
    bool isXFixed() const { return isSet(1); }
    bool isYFixed() const { return isSet(2); }
    bool isZFixed() const { return isSet(4); }
    void setXFixed(const bool& fixed) { setTranslation(0, fixed); }
    void setYFixed(const bool& fixed) { setTranslation(1, fixed); }
    void setZFixed(const bool& fixed) { setTranslation(2, fixed); }
    void fixX() { fix(0); }
    void fixY() { fix(1); }
    void fixZ() { fix(2); }
    void freeX() { free(0); }
    void freeY() { free(1); }
    void freeZ() { free(2); }

    // ---- rotations
    bool isXRotationFixed() const { return isSet(8); }
    bool isYRotationFixed() const { return isSet(16); }
    bool isZRotationFixed() const { return isSet(32); }
    void setXRotationFixed(const bool& fixed) { setRotation(8, fixed); }
    void setYRotationFixed(const bool& fixed) { setRotation(16, fixed); }
    void setZRotationFixed(const bool& fixed) { setRotation(32, fixed); }

    // Any translation or rotation fixed (none while hidden).
    bool restrainsAnything() const { return flags_ != 0; }

    // ---- force limits; a non-zero limit fixes its direction
    double maxX() const { return limit(maxima_, 0); }
    double maxY() const { return limit(maxima_, 1); }
    double maxZ() const { return limit(maxima_, 2); }
    double minX() const { return limit(minima_, 0); }
    double minY() const { return limit(minima_, 1); }
    double minZ() const { return limit(minima_, 2); }
    void setMaxX(const double& value) { setLimit(maxima_, 0, value); }
    void setMaxY(const double& value) { setLimit(maxima_, 1, value); }
    void setMaxZ(const double& value) { setLimit(maxima_, 2, value); }
    void setMinX(const double& value) { setLimit(minima_, 0, value); }
    void setMinY(const double& value) { setLimit(minima_, 1, value); }
    void setMinZ(const double& value) { setLimit(minima_, 2, value); }

    // Recorded for the owning zone; the support reads nothing of it.
    Shape* shape() override { return shape_; }
    void setShape(Shape* shape) { shape_ = shape; }

    virtual XmlIOList* memberList() { return nullptr; }

    // ---- object
    // Made on first use, once the application exists, in runs that draw.
    so::Base* sceneObject() override;
    void createSceneObject() override;
    // Nothing while a file is read.
    void update() override;
    void show() override;
    void hide() override;
    XmlIOList* containers() override { return &level_.containers(); }
    XmlIOList* xmlChildren() override { return &level_.xmlChildren(); }
    QDomElement writeXml(QDomDocument& document, QDomElement element, bool useGivenElement) override;
    bool readXml(const QDomElement& element, bool reportUnrecognised) override;
    bool readAttributes() override;
    void applyPropertyOverrides() override;

protected:
    void parentChanged() override;

private:
    bool isSet(int bit) const { return (flags_ & bit) != 0; }
    void setTranslation(int axis, bool fixed);
    void fix(int axis);
    void free(int axis);
    void setRotation(int bit, bool fixed);
    double limit(const std::array<double, 3>& limits, int axis) const;
    void setLimit(std::array<double, 3>& limits, int axis, double value);

    ClassLevel level_{QStringLiteral("clf::BaseSupport")};
    int flags_ = 0;
    int savedFlags_ = 0;
    int type_ = 0;
    std::array<double, 3> maxima_{};
    std::array<double, 3> minima_{};
    Shape* shape_ = nullptr;
};

} // namespace clf

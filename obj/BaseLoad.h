#pragma once

#include "geometry/Vector.h"
#include "kernelObj/ClassLevel.h"
#include "kernelObj/ObjectClass.h"

#include <QString>
#include <QStringList>

#include <array>

namespace clf {

// The framework's load: a force (Fx, Fy, Fz; z up, so a downward load has a
// negative Fz) and a moment acting on one model object, with its load type,
// its adequacy flag and its assessment. Type 2 ("Live") marks an adequacy
// load and type 1 ("Dead") one that is not; the assessment ("direction" in
// files: 0 favourable, 1 unfavourable, 2 neutral) picks the partial factor.
// Hiding keeps the components aside and zeroes them, so a hidden load adds
// nothing; the copies stay in memory only. Every engine load derives it.
class BaseLoad : public Object
{
    CLF_OBJECT_CLASS_WITH_LEVEL(BaseLoad)

public:
    // Prototypes only; their values are never read.
    BaseLoad();
    explicit BaseLoad(PrototypeTag tag);
    // A visible load: assessment neutral, adequacy from bit 1 of the type
    // (2 and 3 adequacy, 1 and 32 not); refreshed and registered with the
    // arrow scale unless a file is being read.
    BaseLoad(const double& fx, const double& fy, const double& fz, const double& mx, const double& my,
             const double& mz, int type);
    // The values of other, a new key, no refresh.
    BaseLoad(const BaseLoad& other);
    ~BaseLoad() override;

    static void declareAttributes();
    static QString tr(const char* text);
    // Rebuild the code tables and answer their texts in table order.
    static QStringList typeTable();
    static QStringList directionTable();
    // The assessment's text for 0, 1 and 2; empty for any other code.
    static QString directionName(int code);

    // ---- components (a setter given the stored value does nothing)
    double fx() const { return components_[0]; }
    double fy() const { return components_[1]; }
    double fz() const { return components_[2]; }
    double mx() const { return components_[3]; }
    double my() const { return components_[4]; }
    double mz() const { return components_[5]; }
    void setFx(const double& value) { setComponent(0, value); }
    void setFy(const double& value) { setComponent(1, value); }
    void setFz(const double& value) { setComponent(2, value); }
    void setMx(const double& value) { setComponent(3, value); }
    void setMy(const double& value) { setComponent(4, value); }
    void setMz(const double& value) { setComponent(5, value); }
    // Positive downward: −Fz.
    double fzDownward() const { return -fz(); }
    void setFzDownward(const double& value) { setFz(-value); }
    geometry::Vector force() const { return geometry::Vector(fx(), fy(), fz()); }
    // All six to 0, then one update.
    void clear();
    // No notification.
    BaseLoad& operator*=(double factor);
    virtual void addLoad(const BaseLoad& other);
    // Fx, Fy and Fz each zero within the global tolerance; moments ignored.
    bool isZeroForce() const;
    // Components within the global tolerance, then adequacy, type,
    // assessment and useLocalCoordSys exactly; neither name nor loaded object.
    bool operator==(const BaseLoad& other) const;
    bool operator!=(const BaseLoad& other) const { return !(*this == other); }

    // ---- classifications (no notification)
    int type() const { return type_; }
    QString typeText() const;
    // The first entry whose text equals text ignoring case; else nothing.
    void setTypeText(const QString& text);
    int direction() const { return static_cast<int>(direction_); }
    void setDirection(const int& code) { direction_ = static_cast<unsigned int>(code); }
    QString directionText() const;
    void setDirectionText(const QString& text);
    bool adequacy() const { return adequacy_; }
    // Type 2 with adequacy, else 1.
    void setAdequacy(const bool& adequacy);
    bool useLocalCoordSys() const { return useLocalCoordSys_; }
    void setUseLocalCoordSys(bool use) { useLocalCoordSys_ = use; }
    // Set by the owner (the engine zone); the load is not told when it goes.
    Object* loadedObject() const { return loadedObject_; }
    void setLoadedObject(Object* object) { loadedObject_ = object; }

    virtual XmlIOList* memberList() { return nullptr; }
    virtual bool loadFlag() const { return true; }

    // ---- object
    // Nothing while a file is read; else the refresh, then the force goes to
    // the arrow scale.
    void update() override;
    void show() override;
    void hide() override;
    bool showsNameAttribute() const override { return false; }
    void initAfterRead() override;
    void initAfterReadAll() override;

protected:
    void parentChanged() override;

private:
    void setComponent(int index, double value);

    int type_ = 1;
    unsigned int direction_ = 2;
    bool useLocalCoordSys_ = false;
    std::array<double, 6> components_{};
    std::array<double, 6> savedComponents_{};
    bool adequacy_ = false;
    Object* loadedObject_ = nullptr;
};

} // namespace clf

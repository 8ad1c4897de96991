#pragma once

#include <QString>

#include <typeinfo>

namespace clf {

// The run-time identity of a class: its type descriptor and an optional
// display name. Membership is answered by walking the process-wide registry
// of (class -> base class) pairs that the buildId functions fill.
class Type {
public:
    Type() = default;
    explicit Type(const std::type_info* identity, const QString& displayName = QString());

    const std::type_info* typeInfo() const { return identity_; }
    // "clf::Object"; "unknown type" without identity.
    QString className() const;
    // The display name when set, else the class name.
    QString name() const;
    // Also records (display name -> class name) in the prototype alias table.
    void setName(const QString& displayName);
    const QString& displayName() const { return displayName_; }

    bool operator==(const Type& other) const { return identity_ == other.identity_; }
    bool operator!=(const Type& other) const { return identity_ != other.identity_; }

    bool inherits(const Type& other) const;

    // The type of Type itself: every type inherits it.
    static const Type& root();
    // No identity: ends every walk up the registry.
    static const Type& undefined();

    // Enters (own -> base) once; a second registration prints the error line
    // naming the buildId concerned and changes nothing.
    static bool registerBase(const std::type_info* own, const std::type_info* base,
                             const char* buildIdFunction, int line, const char* file);

    // The qualified class name of a type descriptor ("clf::Object").
    static QString classNameOf(const std::type_info* identity);

private:
    const std::type_info* identity_ = nullptr;
    QString displayName_;
};

} // namespace clf

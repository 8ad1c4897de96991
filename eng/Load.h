#pragma once

#include "obj/BaseLoad.h"

#include <QSet>
#include <QString>
#include <QStringList>

namespace eng {

class LoadInfo;
class Zone;

// The engine's abstract load: a framework load with a load category
// (0 permanent, 1 variable, 2 accidental; with the assessment it picks the
// partial factor) and an optional binding to a shared load definition,
// whose value (positive downward, so Fz = -value), name and category the
// load takes when it is bound. The binding is written from both sides:
// "info" here, "usedInLoads" on the definition. A definition lists a load
// at most once; destroying either side leaves the other without a dangling
// pointer (a destroyed definition unbinds its loads, which keep their values).
class Load : public clf::BaseLoad
{
    CLF_OBJECT_CLASS_WITH_LEVEL(Load)

public:
    // Six components 0 and type 1; category 0, unbound.
    Load();
    Load(const double& fx, const double& fy, const double& fz, const double& mx, const double& my,
         const double& mz, int type);
    explicit Load(clf::PrototypeTag tag);
    // The other's values, category and definition; not listed by the definition.
    Load(const Load& other);
    ~Load() override;

    static void declareAttributes();
    static QString tr(const char* text);
    // The category names in table order: "Permanent Load", "Variable Load",
    // "Accidental Load" (the "Load Type" choices and the file texts).
    static QStringList categoryTable();
    // The table's name; "Undefined load category" for any other code.
    static QString categoryName(int code);
    // "Permanent", "Variable", "Accidental"; "Unknown" for any other code.
    static QString categoryText(int code);
    // The zone's short label ("S3"); a null text without a zone.
    static QString zoneLabel(const Zone* zone);

    // Where the load acts and its value, as texts.
    virtual QString locationText() const = 0;
    virtual QString valueText() const = 0;

    int category() const { return category_; }
    // No check, no notification; the definition is not touched.
    void setCategory(int code) { category_ = code; }
    QString loadCategoryName() const { return categoryName(category_); }
    // Exact names only. Where the product's load type follows the
    // definition, a bound load also sets its definition's category and
    // refreshes itself.
    void setLoadCategoryName(const QString& text);

    LoadInfo* info() const { return info_; }
    // Binds to the definition: Fz = -value, its name and category, and the
    // definition lists the load (once). A load bound elsewhere first leaves
    // that definition's list. None only clears the binding.
    void setInfo(LoadInfo* info);
    // setInfo without the listing: pushes a changed definition into the load.
    void updateFromInfo(LoadInfo* info);

    // The framework comparison, the categories, and the definitions when both are bound.
    bool operator!=(const Load& other) const;
    bool operator==(const Load& other) const { return !(*this != other); }

    // Hides the scene object without deselecting the load first.
    void hideVisual() override;
    clf::XmlIOList* memberList() override { return BaseLoad::containers(); }
    void initAfterReadAll() override;

private:
    class InfoReference;
    friend class LoadInfo;

    // Points the load at another definition (or none), leaving the old one's
    // lists; values are not copied.
    void bindTo(LoadInfo* info);
    void copyFromInfo();

    int category_ = 0;
    LoadInfo* info_ = nullptr;
    // The definitions whose users list holds this load.
    QSet<LoadInfo*> listedIn_;
};

} // namespace eng

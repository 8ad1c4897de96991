/*
 * Keeps a load and its shared definition in step from the load's side. Changes of the binding go
 * through bindTo, which updates the definition's set of bound loads and, where the load is listed,
 * its users list. setInfo binds, copies value, name and category, then has the load listed;
 * updateFromInfo stops before the listing. Reading a file also ends in bindTo, but copies no
 * values.
 */
#include "eng/Load.h"

#include "att/PEAttributeEnum.h"
#include "att/XmlAttrib.h"
#include "eng/LoadInfo.h"
#include "eng/Zone.h"
#include "kernelObj/KernelHooks.h"
#include "kernelObj/scene/Base.h"
#include "kernelObj/Product.h"

#include <QCoreApplication>
#include <QPair>
#include <QVector>

namespace eng {

CLF_DEFINE_OBJECT_CLASS_WITH_LEVEL(Load, clf::BaseLoad)

namespace {

using CategoryTable = QVector<QPair<int, QString>>;

// Filled once, before any translation is installed, so the file texts and
// the choices keep the names below in every language.
const CategoryTable& categories()
{
    static const CategoryTable table = {{0, Load::tr("Permanent Load")},
                                        {1, Load::tr("Variable Load")},
                                        {2, Load::tr("Accidental Load")}};
    return table;
}

bool typeFollowsDefinition()
{
    return clf::product().loadTypeFollowsDefinition;
}

} // namespace

// The "info" reference: the kernel resolves the key (asking about a missing
// one), then the definition learns of the load without listing it.
class Load::InfoReference : public clf::XmlAttributePointerDirect<Load, LoadInfo>
{
public:
    InfoReference() : XmlAttributePointerDirect(&Load::info_, QStringLiteral("info")) {}

    void setXmlVal(const clf::Base* object, const clf::Variant& value, bool notify) override
    {
        Load* load = owner(object);
        if (!load)
            return;
        LoadInfo* before = load->info_;
        XmlAttributePointerDirect::setXmlVal(object, value, notify);
        LoadInfo* read = load->info_;
        // The kernel wrote straight into the field. With the old pointer back in place bindTo sees
        // a real change; otherwise it would return at its equality test and neither definition's
        // set would be updated.
        load->info_ = before;
        load->bindTo(read);
    }
};

Load::Load() : BaseLoad(0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 1) {}

Load::Load(const double& fx, const double& fy, const double& fz, const double& mx, const double& my,
           const double& mz, int type)
    : BaseLoad(fx, fy, fz, mx, my, mz, type)
{
}

Load::Load(clf::PrototypeTag tag) : BaseLoad(tag) {}

Load::Load(const Load& other) : BaseLoad(other), level_(other.level_), category_(other.category_)
{
    // info_ is still null here, so this registers the copy with the definition, whose destructor
    // can then clear the copy's pointer.
    bindTo(other.info_);
}

Load::~Load()
{
    bindTo(nullptr);
    // A users list can name a load that is bound to another definition or to none. bindTo leaves
    // only the list of the bound one, so the others are cleared here.
    const QSet<LoadInfo*> listing = listedIn_;
    for (LoadInfo* info : listing)
        info->users_.removeAll(this);
    listedIn_.clear();
}

QString Load::tr(const char* text)
{
    return QCoreApplication::translate("eng::Load", text);
}

QStringList Load::categoryTable()
{
    QStringList names;
    for (const auto& entry : categories())
        names << entry.second;
    return names;
}

QString Load::categoryName(int code)
{
    for (const auto& entry : categories())
        if (entry.first == code)
            return entry.second;
    // This text is not in the table, so passing it back to setLoadCategoryName changes nothing.
    return tr("Undefined load category");
}

QString Load::categoryText(int code)
{
    switch (code) {
    case 0:
        return tr("Permanent");
    case 1:
        return tr("Variable");
    case 2:
        return tr("Accidental");
    default:
        return QStringLiteral("Unknown");
    }
}

QString Load::zoneLabel(const Zone* zone)
{
    return zone ? zone->shortLabel() : QString();
}

void Load::declareAttributes()
{
    clf::AttributeSets& sets = classRecord().attributes;
    const QStringList choices = categoryTable();
    sets.xml.append(new clf::XmlAttribute<Load, QString>(&Load::loadCategoryName, &Load::setLoadCategoryName,
                                                         QStringLiteral("loadCategory")));
    sets.xml.append(new InfoReference);
    // The editor choice exists only under this product setting; the file attribute above is
    // declared either way.
    if (typeFollowsDefinition())
        sets.pe.append(new clf::PEAttributeEnum<Load, QString>(
            &Load::loadCategoryName, &Load::setLoadCategoryName, choices, QStringLiteral("Load Type"), QString(),
            QStringLiteral("Loads (or actions) are assumed to take one of three 'types', to which partial factors "
                           "can be applied. These relate to the amount of time that the load is anticipated to be "
                           "in contact with the structure and correspond to classifications common to many codes "
                           "of practice.")));
}

void Load::setLoadCategoryName(const QString& text)
{
    for (const auto& entry : categories()) {
        if (entry.second != text)
            continue;
        category_ = entry.first;
        if (typeFollowsDefinition() && info_) {
            // Only the definition and this load change here; other loads bound to it keep their
            // old category until it is copied to them.
            info_->setCategory(category_);
            static_cast<clf::Base*>(this)->update();
        }
        return;
    }
}

void Load::bindTo(LoadInfo* info)
{
    if (info_ == info)
        return;
    if (info_) {
        info_->bound_.remove(this);
        if (listedIn_.remove(info_))
            info_->users_.removeAll(this);
    }
    info_ = info;
    if (info_)
        info_->bound_.insert(this);
}

void Load::copyFromInfo()
{
    // A definition of 5 downward becomes Fz = -5. The caller must have bound a definition, since
    // info_ is not checked here.
    setFz(-info_->value());
    setName(info_->name());
    category_ = info_->category();
}

void Load::setInfo(LoadInfo* info)
{
    bindTo(info);
    if (!info)
        return;
    copyFromInfo();
    info->addLoad(this);
}

void Load::updateFromInfo(LoadInfo* info)
{
    bindTo(info);
    if (info)
        copyFromInfo();
}

bool Load::operator!=(const Load& other) const
{
    if (BaseLoad::operator!=(other) || category_ != other.category_)
        return true;
    // Definitions are compared by content, not by address, and are skipped when either load is
    // unbound, so a bound and an unbound load that match otherwise compare equal.
    return info_ && other.info_ && *info_ != *other.info_;
}

void Load::hideVisual()
{
    if (so::Base* scene = sceneObject())
        scene->hide();
}

void Load::initAfterReadAll()
{
    // Both calls are qualified, so a derived load's overrides are not run from here.
    BaseLoad::initAfterReadAll();
    BaseLoad::initAfterRead();
}

} // namespace eng

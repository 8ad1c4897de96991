/*
 * Implements the colour, master and icon of a definition and declares how they appear in the
 * property editor and in the project file. Colour arrives as text, as an object or from the
 * dialog: the first two replace the colour object, while the dialog edits an existing one in
 * place. master_ is the pointer that gets read; ownedMaster_ holds the same object as well when
 * copyFrom cloned it, and setMaster and setOwnedMaster keep the two in step.
 */
#include "eng/PhysicalDefinition.h"

#include "att/PEAttributePointer.h"
#include "att/PEColorAttribute.h"
#include "att/XmlAttrib.h"
#include "clfbase/InternalError.h"
#include "eng/Project.h"
#include "imagemixer/ImageMixer.h"
#include "kernel/Application.h"
#include "kernel/DefaultAction.h"
#include "kernel/FormInterface.h"
#include "kernel/GuiHooks.h"
#include "kernel/ObjectFunction.h"
#include "resources/IconResources.h"

#include <QCoreApplication>

namespace eng {

CLF_DEFINE_OBJECT_CLASS_WITH_LEVEL(PhysicalDefinition, clf::Object)

namespace {

const QString nullColorText = QStringLiteral("NULL color");

// "color" is written only for a definition with a colour: "NULL color"
// would read back as a colour that was never chosen.
class ColorXmlAttribute : public clf::XmlAttribute<PhysicalDefinition, QString>
{
public:
    ColorXmlAttribute()
        : XmlAttribute([](PhysicalDefinition& definition) { return definition.colorString(); },
                       &PhysicalDefinition::setColorText, QStringLiteral("color"))
    {
    }
    // Decides anew for every object whether the attribute is enabled, since one descriptor serves
    // all definitions. Testing the colour before getVal also keeps colorString from reporting an
    // internal error for a colourless definition.
    clf::Variant xmlVal(const clf::Base* object) override
    {
        const auto* definition = dynamic_cast<const PhysicalDefinition*>(object);
        enabled_ = definition && definition->color();
        return enabled_ ? getVal(object) : clf::Variant(QString());
    }
};

} // namespace

PhysicalDefinition::PhysicalDefinition()
{
    setParent(Project::current());
}

// Unlike the default constructor, this one sets no parent.
PhysicalDefinition::PhysicalDefinition(clf::PrototypeTag tag) : Object(tag) {}

// Frees an owned master too, whose own destructor frees the master it owns, so a chain of clones
// goes as a whole.
PhysicalDefinition::~PhysicalDefinition() = default;

QString PhysicalDefinition::tr(const char* text)
{
    return QCoreApplication::translate("eng::PhysicalDefinition", text);
}

// One array for the whole process, made on the first call. The header's accessors fix the order:
// vertex, boundary, solid, 3D.
PhysicalDefinition** PhysicalDefinition::defaults()
{
    static PhysicalDefinition* definitions[4] = {nullptr, nullptr, nullptr, nullptr};
    return definitions;
}

void PhysicalDefinition::declareAttributes()
{
    clf::AttributeSets& sets = classAttributes();
    auto* color = new clf::PEColorAttribute<PhysicalDefinition>(
        [](PhysicalDefinition& definition) { return clf::String(definition.colorString()); },
        [](PhysicalDefinition& definition, const clf::String& text) { definition.setColorText(text.toQString()); },
        tr("Color"), QStringLiteral("2_Color"),
        tr("The color as displayed in the viewer, click in the <b>Value</b> field to show the <b>Change</b> "
           "button. Click this to modify the color."));
    auto* change = new clf::ObjectFunction<PhysicalDefinition>(QStringLiteral("  Change  "), QString(),
                                                               &PhysicalDefinition::changeColor);
    // The button stays available without a colour, because changeColor can create the first one.
    change->setCheckEnableFunction(&PhysicalDefinition::alwaysEnabled);
    color->setObjectFunction(change);
    sets.pe.append(color);

    auto* parent = new clf::PEAttributePointerReadOnly<PhysicalDefinition, PhysicalDefinition>(
        [](PhysicalDefinition& definition) { return definition.master_; }, tr("Parent Material"),
        QStringLiteral("A1_parentMaterial"),
        tr("The <a href=\"sec:materialRelativeMohrCoulomb\">parent material</a> that this material is derived "
           "from."));
    parent->setShowAsItem(true);
    parent->setExpanded(true);
    parent->setDynamic(true);
    // The row is offered only for a definition that has a master.
    parent->filterFunction(&PhysicalDefinition::hasMaster);
    sets.dynamicPe.append(parent);

    // Bound to the field itself, not to setMaster, so ownedMaster_ takes no part here.
    sets.xml.append(new clf::XmlAttributePointerDirect<PhysicalDefinition, PhysicalDefinition>(
        &PhysicalDefinition::master_, QStringLiteral("master")));
    sets.xml.append(new clf::XmlAttributeDirect<PhysicalDefinition, bool>(&PhysicalDefinition::isUsed_,
                                                                          QStringLiteral("isUsed")));
    sets.xml.append(new ColorXmlAttribute);
}

PhysicalDefinition* PhysicalDefinition::clone() const
{
    auto* copy = new PhysicalDefinition;
    copy->copyFrom(*this);
    return copy;
}

int PhysicalDefinition::materialProperty(const Zone* zone, bool flag) const
{
    Q_UNUSED(zone)
    Q_UNUSED(flag)
    return 0;
}

int PhysicalDefinition::supportValue(int index) const
{
    Q_UNUSED(index)
    return 0;
}

void PhysicalDefinition::copyFrom(const PhysicalDefinition& other)
{
    if (&other == this)
        return;
    isUsed_ = other.isUsed_;
    // The copy gets its own colour object, so a later in-place change to one definition does not
    // show in the other.
    if (other.color_)
        setColor(new clf::Color(*other.color_));
    imagePath_ = other.imagePath_;
    // clone() runs copyFrom on the new master, which clones that one's master in turn: with A
    // derived from B and B from C, copying A makes new copies of B and C. The chain has to end in
    // a definition without master.
    if (other.master_)
        setOwnedMaster(other.master_->clone());
}

void PhysicalDefinition::setColor(clf::Color* color)
{
    // Resetting a unique_ptr to the pointer it already holds would delete the colour and leave the
    // pointer dangling, so the same object is passed over.
    if (color_.get() != color)
        color_.reset(color);
}

QString PhysicalDefinition::colorString() const
{
    if (!color_) {
        CLF_INTERNAL_ERROR(nullColorText);
        return nullColorText;
    }
    return color_->toText();
}

void PhysicalDefinition::setColorText(const QString& text)
{
    if (text == nullColorText) {
        setColor(nullptr);
        return;
    }
    auto* color = new clf::Color(0, 0, 0, 255);
    color->fromText(text);
    setColor(color);
}

// Everything that can stop the change comes before the action starts: no dialog hook, a cancelled
// dialog, an unchanged colour, or a project that stays locked. An undo step is thus opened only
// when the colour is really about to change.
void PhysicalDefinition::changeColor()
{
    int red = 0;
    int green = 0;
    int blue = 0;
    int alpha = 255;
    if (color_) {
        red = color_->red();
        green = color_->green();
        blue = color_->blue();
        alpha = color_->alpha();
    }
    // The four variables go in as the starting colour and come back as the choice; without a
    // colour the dialog starts at 0, 0, 0, 255.
    const auto chooseColor = clf::guiHooks().chooseColor;
    if (!chooseColor || !chooseColor(red, green, blue, alpha))
        return;
    // Applies only when a colour exists: accepting the starting black on a colourless definition
    // still gives it a colour.
    if (color_ && color_->red() == red && color_->green() == green && color_->blue() == blue &&
        color_->alpha() == alpha)
        return;
    clf::Project* project = clf::Application::exists() ? clf::Application::instance()->currentProject() : nullptr;
    if (project && project->askToUnlock())
        return;
    clf::DefaultAction* action = nullptr;
    clf::startDefaultAction(action, clf::String(QStringLiteral("Change Color")));
    if (color_) {
        // In place: the zones holding the definition read this object.
        color_->setRed(red);
        color_->setGreen(green);
        color_->setBlue(blue);
        color_->component(3) = alpha;
    } else {
        setColor(new clf::Color(red, green, blue, alpha));
    }
    if (clf::FormInterface* form = clf::FormInterface::existing())
        form->update();
    clf::endDefaultAction(action);
}

void PhysicalDefinition::setMaster(PhysicalDefinition* master)
{
    if (master_ == master)
        return;
    // master_ moves first, so it does not point to the old clone while that is deleted. The clone
    // is kept if it is itself the new master.
    master_ = master;
    if (ownedMaster_.get() != master)
        ownedMaster_.reset();
}

void PhysicalDefinition::setOwnedMaster(PhysicalDefinition* master)
{
    master_ = master;
    ownedMaster_.reset(master);
}

QImage PhysicalDefinition::iconImage() const
{
    // The ":icons/" paths below are Qt resources, which have to be registered before an image is
    // loaded from them.
    initIconResources();
    const QString mask = isLocked() ? QStringLiteral(":icons/destinationLocked.png")
                                    : QStringLiteral(":icons/destination.png");
    const QString base = imagePath_.isEmpty() ? QStringLiteral(":icons/sourceMaterial.png") : imagePath_;
    return clv::ImageMixer::mixImages(base, mask, color_.get());
}

} // namespace eng

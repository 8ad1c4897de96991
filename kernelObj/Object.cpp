/*
 * Gives kernel objects their registry key, attribute lists, deferred updates, scene-object
 * handling and XML reading and writing. Construction enters an object in List; destruction takes
 * it out of List and of both update queues. Reading runs in steps: readXml() stores an element's
 * texts and hands its file key to SearchKey, and readAttributes() later applies the texts and
 * looks up the parent, so the keys have to be collected first. Update requests pass from update()
 * to updateViewer() to the scene object, or wait in queues shared by the whole process while
 * updates are suspended.
 */
#include "kernelObj/Object.h"

#include "att/ExplorerAttrib.h"
#include "att/PEAttrib.h"
#include "att/XmlAttrib.h"
#include "clfbase/InternalError.h"
#include "clfbase/VariantsList.h"
#include "kernelObj/ElementTags.h"
#include "kernelObj/KernelHooks.h"
#include "kernelObj/List.h"
#include "kernelObj/ObjectClass.h"
#include "kernelObj/SearchAttributeList.h"
#include "kernelObj/SearchKey.h"
#include "kernelObj/scene/Base.h"

#include <QCoreApplication>
#include <QSet>
#include <QTextStream>

#include <algorithm>
#include <limits>
#include <vector>

namespace clf {

namespace {

// Half the key range: the registry issues keys above the largest file key.
constexpr int largestFileKey = std::numeric_limits<int>::max() / 2;

// Shared by all objects of the process. The queues hold plain pointers without owning the objects,
// so an object has to leave both before it is gone.
struct UpdateState {
    bool updatesEnabled = true;
    bool viewerUpdatesEnabled = true;
    bool enabledOnce = false;
    std::vector<Object*> updateQueue;
    std::vector<Object*> viewerUpdateQueue;
    bool zeroKeyWarningArmed = false;
};

UpdateState& updateState()
{
    // Not deleted at exit, since the destructor of an object still reaches for the queues.
    static auto* state = new UpdateState;
    return *state;
}

// The DOM keeps no attribute order; reading in name order makes merged
// values ("p1" to "p4") and reports come out the same on every run.
QList<QDomAttr> attributesInOrder(const QDomElement& element)
{
    QList<QDomAttr> result;
    const QDomNamedNodeMap attributes = element.attributes();
    for (int i = 0; i < attributes.count(); ++i)
        result.append(attributes.item(i).toAttr());
    std::sort(result.begin(), result.end(),
              [](const QDomAttr& a, const QDomAttr& b) { return a.name() < b.name(); });
    return result;
}

void removeFromQueue(std::vector<Object*>& queue, const Object* object)
{
    // std::remove keeps the order of the remaining entries, so the other objects are still updated
    // in the order in which they asked.
    queue.erase(std::remove(queue.begin(), queue.end(), object), queue.end());
}

// References to objects show their class and key ("clf::Part (12)").
QString referenceDisplay(const Base* base)
{
    // The cast also gives null for a null reference, which is then shown by the same placeholder
    // text as a Base that is no Object.
    const auto* object = dynamic_cast<const Object*>(base);
    if (!object)
        return QStringLiteral("Base...");
    QString text = object->className().toQString();
    const int key = object->key();
    if (key != 0)
        text += QStringLiteral(" (%1)").arg(key);
    return text;
}

void installReferenceDisplay()
{
    // Each constructor calls this function. The initialiser of the static runs on the first call
    // only, so later calls cost next to nothing.
    static const bool installed = [] {
        Variant::setReferenceDisplay(&referenceDisplay);
        return true;
    }();
    Q_UNUSED(installed)
}

} // namespace

// ---- construction

Object::Object()
{
    installReferenceDisplay();
    // Before the application object exists no key is issued; key() then answers 0, because the
    // registry does not know the object.
    if (kernelHooks().applicationExists)
        keyField_ = List::instance().add(this);
}

// A prototype stays out of the registry, so looking up its key there gives 0 although the field
// holds -2. Being invisible, it is also passed over by Object::writeXml().
Object::Object(PrototypeTag)
    : keyField_(-2), visible_(false)
{
    installReferenceDisplay();
}

// The copy is an object of its own with a new key. The members declared in Object itself are not
// copied but start from their defaults, so a copy does not share the scene object that the other
// one will delete.
Object::Object(const Object& other)
    : Parent(other), Base(other), XmlIO(other)
{
    installReferenceDisplay();
    if (kernelHooks().applicationExists)
        keyField_ = List::instance().add(this);
}

Object::~Object()
{
    // The scene object belongs to this object and goes with it.
    delete sceneObject_;
    sceneObject_ = nullptr;
    List::instance().remove(this);
    // A destroyed object must not be visited when updates resume.
    UpdateState& state = updateState();
    removeFromQueue(state.updateQueue, this);
    removeFromQueue(state.viewerUpdateQueue, this);
}

// ---- class identity and attribute lists

ClassRecord& Object::classRecord()
{
    // Created on first use, so it is ready for code that runs during static initialisation, and
    // not freed at exit.
    static auto* record = new ClassRecord;
    return *record;
}

Type& Object::buildId()
{
    return buildClassType(classRecord().type, &typeid(Object), &Base::buildId, "clf::Object::buildId");
}

AttributeSets& Object::classAttributes()
{
    // The result is dropped: the call is there so that the Base level is dealt with before this
    // one.
    Base::classAttributes();
    return classRecord().attributes.ensureDeclared(&Object::declareAttributes);
}

// Builds the descriptors that all objects share. In the file, C is the name, S the shown state, k
// the key and P the parent's key. The lists keep the pointers made here, so this must run once
// only, which classAttributes() leaves to ensureDeclared().
void Object::declareAttributes()
{
    AttributeSets& sets = classRecord().attributes;

    auto* id = new PEAttribute<Object, String>(&Object::name, &Object::setName, QStringLiteral("ID"),
                                               QStringLiteral("0_0_ID"),
                                               QStringLiteral("Identification text for each object."));
    id->setDynamic(true);
    id->filterFunction(&Object::showsNameAttribute);
    sets.dynamicPe.append(id);

    auto* objectKey = new PEAttributeReadOnly<Object, int>(&Object::key, QStringLiteral("Object Key"),
                                                           QStringLiteral("0_1_20"),
                                                           QStringLiteral("Unique number of the object."));
    objectKey->setDynamic(true);
    // The filter is asked each time a list is put together for an object, so this row follows the
    // showKeys setting without a new declaration.
    objectKey->filterFunction(&Object::showsKeyAttribute);
    sets.dynamicPe.append(objectKey);

    auto* explorerId = new ExplorerAttribute<Object, String>(&Object::name, &Object::setName, QStringLiteral("ID"),
                                                             QStringLiteral("0"));
    explorerId->setDynamic(true);
    explorerId->filterFunction(&Object::showsNameAttribute);
    sets.dynamicExplorer.append(explorerId);

    auto* name = new XmlAttribute<Object, String>(&Object::name, &Object::setName, QStringLiteral("C"));
    name->setDefaultGetter(&Object::defaultName);
    sets.xml.append(name);

    auto* shown = new XmlAttribute<Object, bool>(&Object::isVisualShown, &Object::setVisualShown, QStringLiteral("S"));
    shown->setDefaultGetter(&Object::defaultShown);
    sets.xml.append(shown);

    // Getter and setter are no mirror pair: the registry key is written, but a key read from a
    // file goes to setFileKey(), which notes it in SearchKey and leaves the object's live key
    // alone.
    sets.xml.append(new XmlAttribute<Object, int>(&Object::key, &Object::setFileKey, QStringLiteral("k")));

    // Reading stores only the number; readAttributes() turns it into a parent pointer later. An
    // object without a parent gives 0, which equals the default and so is not written.
    auto* parentKey = new XmlAttribute<Object, int>(&Object::parentKeyForFile,
                                                    [](Object& object, const int& key) { object.setParentKey(key); },
                                                    QStringLiteral("P"));
    parentKey->setDefaultVariant(Variant(0));
    sets.xml.append(parentKey);
}

XmlAttributes* Object::classXmlAttributes()
{
    return &classAttributes().xml;
}

PEAttributes* Object::visiblePEAttributes()
{
    return visibleLevelPeAttributes(classAttributes());
}

String Object::idName() const
{
    return buildId().name();
}

String Object::className() const
{
    return buildId().className();
}

const Type& Object::id() const
{
    return buildId();
}

void Object::xmlAttributes(XmlAttributes& list) const
{
    Base::xmlAttributes(list);
    list.append(classAttributes().xml);
}

void Object::reportAttributes(ReportAttributes& list) const
{
    Base::reportAttributes(list);
    list.append(classAttributes().report);
}

// The Object level takes accepted dynamic descriptors without a name check;
// the levels below check names.
void Object::peAttributes(PEAttributes& list) const
{
    list.append(classAttributes().pe);
    PEAttributes dynamic;
    // The dynamic descriptors are collected in a separate list first, because each has to pass the
    // tests below before it joins the result.
    dynamicPeAttributes(dynamic);
    // A hidden descriptor is declared for every object but listed for none.
    for (PEAttrib* descriptor : dynamic)
        if (!descriptor->isHidden() && descriptor->filter(this))
            list.append(descriptor);
}

void Object::explorerAttributes(ExplorerAttributes& list) const
{
    list.append(classAttributes().explorer);
}

void Object::internalAttributes(InternalAttributes& list) const
{
    Base::internalAttributes(list);
    list.append(classAttributes().internal);
}

void Object::dynamicXmlAttributes(XmlAttributes& list) const
{
    Base::dynamicXmlAttributes(list);
    list.append(classAttributes().dynamicXml);
}

void Object::dynamicReportAttributes(ReportAttributes& list) const
{
    Base::dynamicReportAttributes(list);
    list.append(classAttributes().dynamicReport);
}

void Object::dynamicPeAttributes(PEAttributes& list) const
{
    Base::dynamicPeAttributes(list);
    list.append(classAttributes().dynamicPe);
}

void Object::dynamicExplorerAttributes(ExplorerAttributes& list) const
{
    Base::dynamicExplorerAttributes(list);
    list.append(classAttributes().dynamicExplorer);
}

int Object::key() const
{
    // The registry is asked instead of keyField_, because List::restoreFileKeys() renumbers
    // objects without touching that field.
    return List::instance().keyOf(this);
}

ObjectFunctionList& Object::classList()
{
    return classRecord().functions;
}

// The methods with the object prefix answer for the Object level alone, without the Base entries
// that xmlAttributes() and reportAttributes() put in front.
void Object::objectXmlAttributes(XmlAttributes& list) const
{
    list.append(classAttributes().xml);
}

void Object::objectReportAttributes(ReportAttributes& list) const
{
    list.append(classAttributes().report);
}

void Object::objectPeAttributes(PEAttributes& list) const
{
    const AttributeSets& sets = classAttributes();
    list.append(sets.pe);
    for (PEAttrib* descriptor : sets.dynamicPe)
        if (descriptor->filter(this))
            list.append(descriptor);
}

void Object::objectExplorerAttributes(ExplorerAttributes& list) const
{
    list.append(classAttributes().explorer);
}

void Object::objectInternalAttributes(InternalAttributes& list) const
{
    list.append(classAttributes().internal);
}

void Object::objectDynamicXmlAttributes(XmlAttributes& list) const
{
    list.append(classAttributes().dynamicXml);
}

void Object::objectDynamicReportAttributes(ReportAttributes& list) const
{
    list.append(classAttributes().dynamicReport);
}

void Object::objectDynamicPeAttributes(PEAttributes& list) const
{
    list.append(classAttributes().dynamicPe);
}

void Object::objectDynamicExplorerAttributes(ExplorerAttributes& list) const
{
    list.append(classAttributes().dynamicExplorer);
}

Parent* Object::create() const
{
    return new Object;
}

bool Object::isClassEnabled() const
{
    return classRecord().enabled;
}

int Object::nextInstanceNumber()
{
    return ++classRecord().instanceCounter;
}

// ---- naming

String Object::shortClassName() const
{
    const QString full = className().toQString();
    // Example: in clf::Part the separator is at 3, so the text from 5 on, Part, is the answer. A
    // name without a separator is returned whole, and only the first separator counts.
    const int separator = full.indexOf(QLatin1String("::"));
    return separator < 0 ? full : full.mid(separator + 2);
}

String Object::keyLabel() const
{
    return QString::number(key()) + QLatin1Char(' ') + shortClassName().toQString();
}

QString Object::addressText() const
{
    // Keeps the low 32 bits so that the text has a fixed width of eight digits: 0x7f00001a2b is
    // shown as 0x00001a2b. On a 64-bit system the text is therefore no unique identification.
    const auto address = static_cast<quint32>(reinterpret_cast<quintptr>(this) & 0xffffffffu);
    return QStringLiteral("0x") + QStringLiteral("%1").arg(address, 8, 16, QLatin1Char('0'));
}

void Object::setName(const String& name)
{
    name_ = name.toQString();
}

String Object::name() const
{
    // The placeholder is replaced when the name is first read and the result is kept, so a number
    // is drawn once and only for objects whose name is asked for. This changes the object inside a
    // const method, and a name set to the placeholder later is replaced too.
    if (name_ == QLatin1String("No_name"))
        name_ = idName().toQString() + QLatin1Char(' ')
                + QString::number(const_cast<Object*>(this)->nextNumber());
    return name_;
}

Variant Object::nameValue() const
{
    return Variant(QString());
}

void Object::setDescription(const String& text)
{
    description_ = text;
}

String Object::description() const
{
    return description_;
}

void Object::setHelpText(const String& text)
{
    helpText_ = text;
}

String Object::helpText() const
{
    return helpText_;
}

int Object::thisObjectKey() const
{
    const Object* object = thisObject();
    // An object that stands for nothing has no key to give, hence 0, the same answer as for an
    // unregistered object.
    return object ? object->key() : 0;
}

VariantsList Object::toVariants() const
{
    VariantsList list;
    list.add(Variant(static_cast<const Base*>(this)));
    return list;
}

bool Object::showsKeyAttribute() const
{
    return kernelHooks().showKeys();
}

void Object::print(QTextStream& stream) const
{
    Parent::print(stream);
    stream << className() << "\n";
}

// ---- updates

bool Object::updatesEnabled()
{
    return updateState().updatesEnabled;
}

bool Object::viewerUpdatesEnabled()
{
    return updateState().viewerUpdatesEnabled;
}

void Object::suspendUpdates()
{
    // The flags do not count, so suspensions do not nest: a single resumeUpdates() ends them
    // however often this was called.
    updateState().updatesEnabled = false;
    updateState().viewerUpdatesEnabled = false;
}

void Object::resumeUpdates()
{
    UpdateState& state = updateState();
    // This flag has to be set before the loop. Otherwise update() would put each object straight
    // back into the queue and the loop would not end. The viewer flag follows only when both
    // queues are empty.
    state.updatesEnabled = true;
    // An update may queue or destroy further objects: take the queue first.
    while (!state.updateQueue.empty()) {
        Object* object = state.updateQueue.front();
        state.updateQueue.erase(state.updateQueue.begin());
        // Cleared for queuing before the call, not after it: the update may destroy the object,
        // and a suspension during the update must be able to queue it again.
        object->updatePendingFree_ = true;
        object->update();
    }
    while (!state.viewerUpdateQueue.empty()) {
        Object* object = state.viewerUpdateQueue.front();
        state.viewerUpdateQueue.erase(state.viewerUpdateQueue.begin());
        object->viewerUpdatePendingFree_ = true;
        object->updateViewer();
    }
    state.viewerUpdatesEnabled = true;
}

void Object::enableUpdatesOnce()
{
    UpdateState& state = updateState();
    if (state.enabledOnce)
        return;
    state.enabledOnce = true;
    state.updatesEnabled = true;
    state.viewerUpdatesEnabled = true;
}

bool Object::queueUpdate()
{
    // The flag is true while the object is not waiting, which keeps it from standing in the queue
    // twice. The answer tells whether this call queued it.
    if (!updatePendingFree_)
        return false;
    updateState().updateQueue.push_back(this);
    updatePendingFree_ = false;
    return true;
}

bool Object::queueUpdateViewer()
{
    if (!viewerUpdatePendingFree_)
        return false;
    updateState().viewerUpdateQueue.push_back(this);
    viewerUpdatePendingFree_ = false;
    return true;
}

void Object::update()
{
    // A request made while updates are suspended is kept for resumeUpdates(), whereas one made
    // while a file is being read is dropped.
    if (!updatesEnabled()) {
        queueUpdate();
        return;
    }
    if (kernelHooks().isReadingFile())
        return;
    updateViewer();
}

void Object::updateViewer()
{
    KernelHooks& hooks = kernelHooks();
    if (hooks.isReadingFile() || hooks.isInitialisingAfterRead() || !hooks.applicationExists)
        return;
    // Only a scene object that is already there is updated; an object without one is left alone.
    if (hooks.hasCurrentProject() && hooks.projectViewerUpdatesEnabled() && sceneObject_) {
        sceneObject_->update();
        sceneObject_->refreshVisibility();
    }
}

// ---- parent, selection, visuals

void Object::parentChanged()
{
    // With viewAll on, the scene object is fetched and shown. With it off, a container still asks
    // for its own, so that the attaching below has something to work with, but it is not shown
    // from here.
    if (kernelHooks().viewAll()) {
        if (so::Base* scene = sceneObject())
            scene->show();
    } else if (isContainer()) {
        sceneObject();
    }
    // Both ends are needed: without a scene object here or at the parent the two trees stay
    // unconnected and nothing else happens.
    if (sceneObject_ && parent()) {
        if (so::Base* parentScene = parent()->sceneObject())
            parentScene->addChild(sceneObject_);
    }
}

// The object must have been made with new, and pointers to it are invalid after the call.
// Detaching and deselecting come first, while the object is still complete enough to answer
// isSelected() and deselect().
void Object::deleteObject()
{
    if (sceneObject_) {
        sceneObject_->detachFromParent();
        if (isSelected())
            deselect();
    }
    delete this;
}

int Object::select()
{
    Object* object = thisObject();
    if (!object)
        return 2;
    if (object != this)
        return object->select();
    if (!kernelHooks().select(this))
        return 4;
    // Highlighted only after the selection has accepted, so that a refused object does not look
    // selected.
    highlight();
    return 0;
}

bool Object::deselect()
{
    Object* object = thisObject();
    if (!object)
        return false;
    // A stand-in (a zone's region, a load's arrow) was selected as the
    // object it stands for: that one leaves the selection.
    if (object != this)
        return object->deselect();
    // The highlight goes only once the selection has let the object go. A refusal here is reported
    // as an internal error and answered with false.
    if (kernelHooks().deselect(this)) {
        unhighlight();
        return true;
    }
    CLF_INTERNAL_ERROR(QStringLiteral("this object was not deselected from the clf::Selection"));
    return false;
}

void Object::selectInViewer()
{
    if (so::Base* scene = pickSceneObject())
        kernelHooks().viewerSelectNode(scene);
}

void Object::deselectInViewer()
{
    if (so::Base* scene = pickSceneObject())
        kernelHooks().viewerDeselectNode(scene);
}

void Object::highlight()
{
    if (so::Base* scene = sceneObject())
        scene->highlight();
}

void Object::unhighlight()
{
    if (so::Base* scene = sceneObject())
        scene->unhighlight();
}

bool Object::isSelected() const
{
    // The scene object holds the selected state, so an object without one counts as not selected.
    return sceneObject_ && sceneObject_->isSelected();
}

void Object::showVisual()
{
    if (so::Base* scene = sceneObject())
        scene->show();
}

void Object::hideVisual()
{
    if (so::Base* scene = sceneObject()) {
        // Deselected before it is hidden, so that nothing out of sight stays in the selection.
        if (isSelected())
            deselect();
        scene->hide();
    }
}

void Object::showVisualSilently()
{
    if (so::Base* scene = sceneObject())
        scene->showInPlace();
}

void Object::hideVisualSilently()
{
    if (so::Base* scene = sceneObject()) {
        if (isSelected())
            deselect();
        scene->hideInPlace();
    }
}

void Object::showVisualTemporarily()
{
    if (so::Base* scene = sceneObject())
        scene->showTemporarily();
}

void Object::hideVisualTemporarily()
{
    if (so::Base* scene = sceneObject())
        scene->hideTemporarily();
}

void Object::show()
{
    visible_ = true;
    showVisual();
}

void Object::hide()
{
    // Object::writeXml() tests this flag, so hide() also keeps the object out of what that method
    // writes, while hideVisual() leaves the flag as it is.
    visible_ = false;
    hideVisual();
}

void Object::deleteSceneObject()
{
    delete sceneObject_;
    // The pointer must be cleared: the destructor deletes it again, and other methods take a
    // non-null pointer for a live scene object.
    sceneObject_ = nullptr;
}

bool Object::isSelectionType(const Type& type) const
{
    const Type own = selectionTypeId();
    // Inheriting is not enough; the names have to be equal too, so a base type with another name
    // does not match.
    return own.inherits(type) && type.name() == own.name();
}

void Object::setVisualShown(const bool& shown)
{
    if (shown) {
        if (so::Base* scene = sceneObject())
            scene->show();
    } else if (sceneObject_) {
        // Hiding touches only an existing scene object, so reading a hidden object from a file
        // does not ask for one just to hide it.
        sceneObject_->hide();
    }
    if (!kernelHooks().isReadingFile())
        update();
}

bool Object::isVisualShown() const
{
    return sceneObject_ && sceneObject_->isShown();
}

// ---- reading and writing

void Object::setZeroKeyWarningArmed(bool armed)
{
    updateState().zeroKeyWarningArmed = armed;
}

int Object::parentKeyForFile() const
{
    const Object* owner = parent();
    // Key 0 stands for no parent, which works because the registry's keys start at 1.
    return owner ? owner->key() : 0;
}

void Object::setFileKey(const int& fileKey)
{
    // The limit is 1073741823, half the largest int. A larger key is ignored, because the registry
    // counts on from the largest file key and needs room above it.
    if (fileKey > largestFileKey)
        return;
    UpdateState& state = updateState();
    // The warning disarms itself, so many zero keys in a file bring one message until
    // setZeroKeyWarningArmed() is called again.
    if (fileKey == 0 && state.zeroKeyWarningArmed) {
        state.zeroKeyWarningArmed = false;
        kernelHooks().messageBox(1, QStringLiteral("Reading corrupted file with zero keys! \nThis can lead to "
                                                   "unpredicted behaviour, it is recommended to close this file."));
    }
    // The live key is the registry's: after an earlier renumbering the key
    // field no longer names this object.
    const int liveKey = List::instance().keyOf(this);
    // Pairs the number in the file with the key the object has now; an object unknown to the
    // registry is entered with its key field instead.
    SearchKey::instance().add(fileKey, liveKey != 0 ? liveKey : keyField_);
}

QString Object::xmlTag() const
{
    // Example: clf::Part becomes clf_Part. A colon in an XML name would be taken for a namespace
    // separator.
    return className().toQString().replace(QLatin1String("::"), QLatin1String("_"));
}

QString Object::levelTypeName(const Type& type)
{
    const QString name = type.name();
    return name.isEmpty() ? type.className() : name;
}

// The first request for a class stores classList in the cache and returns it; later ones get the
// stored list, and classList is ignored. wasListed, which may be null, tells whether the class was
// there before this call.
XmlAttributes Object::levelAttributes(const QString& className, const XmlAttributes& classList, bool* wasListed)
{
    SearchAttributeList& cache = SearchAttributeList::instance();
    const int index = cache.indexOf(className);
    if (wasListed)
        *wasListed = index >= 0;
    if (index >= 0)
        return cache.attributes(index);
    // The class has to be added first, because addAttributes() is given no class name.
    cache.addClass(className);
    cache.addAttributes(classList);
    return classList;
}

void Object::writeLevelAttributes(QDomElement& element, const XmlAttributes& descriptors)
{
    for (XmlAttrib* descriptor : descriptors) {
        const QString text = descriptor->xmlVal(this).toQString();
        // References and lists decide in xmlVal whether they are written.
        const bool enabled = descriptor->isEnabled();
        // A value equal to its default is left out to keep the file short. applyLevelAttributes()
        // restores the default when the attribute is missing, so changing a default changes what
        // existing files mean.
        if (descriptor->hasDefault() && descriptor->getDefaultVal(this).toQString() == text)
            continue;
        if (enabled)
            element.setAttribute(descriptor->name().toQString(), text);
    }
}

// Files an element's attributes in attributeTexts_ under the names used now. Without a rename rule
// the name stays; mode 0 stores the value under the new name, mode 1 joins it to what is there,
// and any other mode drops the attribute. If a report is wanted, names missing from known are then
// recorded.
void Object::readLevelAttributes(const QDomElement& element, const QString& levelTag, const QString& levelTypeName,
                                 const XmlAttributes& known, bool report)
{
    QStringList stored;
    QSet<QString> seen;  // a file may carry thousands of attributes on one element
    for (const QDomAttr& attribute : attributesInOrder(element)) {
        const QString name = attribute.name();
        const QString value = attribute.value();
        const AttributeRename* rule = findAttributeRename(levelTag, name);
        QString target = name;
        if (!rule) {
            attributeTexts_.insert(name, value);
        } else if (rule->mode() == 0) {
            target = rule->newName();
            attributeTexts_.insert(target, value);
        } else if (rule->mode() == 1) {
            target = rule->newName();
            // Example: p1 with 3 and p2 with 5, both renamed to p by mode 1, give first 3 and then
            // 3,5. An empty earlier text adds no comma.
            const QString earlier = attributeTexts_.value(target);
            attributeTexts_.insert(target, earlier.isEmpty() ? value : earlier + QLatin1Char(',') + value);
        } else {
            continue;
        }
        if (!seen.contains(target)) {
            seen.insert(target);
            stored.append(target);
        }
    }
    if (!report)
        return;
    // Done after the loop, so that a merged value is reported once and with its full text.
    for (const QString& name : stored)
        if (!known.find(name))
            recordUnrecognizedProperty(levelTypeName, name, attributeTexts_.value(name));
}

void Object::applyLevelAttributes(const XmlAttributes& descriptors)
{
    for (XmlAttrib* descriptor : descriptors) {
        const QString name = descriptor->name().toQString();
        // The key was already handed over in readXml(), ahead of the references that depend on it,
        // and is not filed a second time.
        if (name == QLatin1String("k"))
            continue;
        const auto text = attributeTexts_.constFind(name);
        if (text != attributeTexts_.constEnd())
            descriptor->setXmlVal(this, Variant(text.value()), true);
        else
            descriptor->setXmlDefaultVal(this, true);
    }
}

void Object::applyLevelOverrides(const XmlAttributes& descriptors)
{
    for (XmlAttrib* descriptor : descriptors) {
        const QString name = descriptor->name().toQString();
        if (name == QLatin1String("k"))
            continue;
        // An empty text means that there is no override, so the value already applied stays.
        // Unlike applyLevelAttributes(), this does not fall back to a default.
        const QString value = propertyOverride(this, name);
        if (!value.isEmpty())
            descriptor->setXmlVal(this, Variant(value), true);
    }
}

QDomElement Object::writeXml(QDomDocument& document, QDomElement element, bool useGivenElement)
{
    // An invisible object gives a null element, which the caller has to expect, and its attributes
    // are not written.
    if (!visible_)
        return QDomElement();
    const XmlAttributes descriptors = levelAttributes(QStringLiteral("clf::Object"), classAttributes().xml);
    // Writing into the given element lets the attributes of several levels share one element.
    QDomElement target = useGivenElement ? element : document.createElement(QStringLiteral("clf_Object"));
    writeLevelAttributes(target, descriptors);
    return target;
}

bool Object::readXml(const QDomElement& element, bool reportUnrecognised)
{
    // Texts left from an earlier element would otherwise be applied to this object by
    // readAttributes().
    attributeTexts_.clear();
    const QString level = QStringLiteral("clf::Object");
    const bool listed = SearchAttributeList::instance().contains(level);
    XmlAttrib* keyDescriptor = classAttributes().xml.find(QStringLiteral("k"));
    XmlAttributes all;
    // The complete list is gathered only when names will be checked against it, which is while the
    // level is not yet in the cache.
    if (!listed && reportUnrecognised)
        xmlAttributes(all);

    for (const QDomAttr& attribute : attributesInOrder(element)) {
        const QString name = attribute.name();
        attributeTexts_.insert(name, attribute.value());
        // Keys go into the file-key map before any reference is resolved. A
        // key that is not a number, a negative one, or one so large that no
        // key could be issued after it, is left out: the object then keeps a
        // fresh key instead of a meaningless one.
        if (name == QLatin1String("k") && keyDescriptor) {
            bool ok = false;
            const int fileKey = attribute.value().trimmed().toInt(&ok);
            // The descriptor leads to setFileKey(), so this fills SearchKey and does not renumber
            // the object.
            if (ok && fileKey >= 0 && fileKey <= largestFileKey)
                keyDescriptor->setXmlVal(this, Variant(fileKey), false);
        }
        if (!listed && reportUnrecognised && !all.find(name))
            recordUnrecognizedProperty(levelTypeName(buildId()), name, attribute.value());
    }
    if (!listed)
        levelAttributes(level, classAttributes().xml);

    bool ok = false;
    // A missing or unreadable number counts as 0, no parent. The number is still a file key and
    // must not be used with List directly.
    const int parentKey = element.attribute(QStringLiteral("P")).toInt(&ok);
    setParentKey(ok ? parentKey : 0);
    return true;
}

bool Object::readAttributes()
{
    const XmlAttributes descriptors = levelAttributes(QStringLiteral("clf::Object"), classAttributes().xml);
    applyLevelAttributes(descriptors);
    if (parentKey() > 0) {
        // SearchKey turns the file key into the live key and List turns that into the object. This
        // has to happen after the parent went through readXml() and before List::restoreFileKeys()
        // renumbers the registry, or the live key would no longer fit.
        Object* owner = List::instance().find(SearchKey::instance().liveKey(parentKey()));
        setParent(owner);
        // The file key is used up once the parent is set, so it is put back to 0.
        setParentKey(0);
    }
    return true;
}

void Object::applyPropertyOverrides()
{
    applyLevelOverrides(levelAttributes(QStringLiteral("clf::Object"), classAttributes().xml));
}

void Object::runOnChildren(void (XmlIO::*step)())
{
    // Containers come before the other children. Either list may be null, and so may single
    // entries, which are skipped.
    for (XmlIOList* children : {containers(), xmlChildren()})
        if (children)
            for (XmlIO* child : *children)
                if (child)
                    (child->*step)();
}

bool Object::prepareWriteAll()
{
    bool ok = prepareWrite();
    for (XmlIOList* children : {containers(), xmlChildren()})
        if (children)
            for (XmlIO* child : *children)
                if (child)
                    ok = child->prepareWriteAll() && ok;
    return ok;
}

void Object::initAfterReadAll()
{
    // The object goes before its children, so a child's step can build on what its holder has
    // done. finishAfterReadAll() and prepareReadAll() keep the same order.
    initAfterRead();
    runOnChildren(&XmlIO::initAfterReadAll);
}

void Object::finishAfterReadAll()
{
    finishAfterRead();
    runOnChildren(&XmlIO::finishAfterReadAll);
}

void Object::prepareReadAll()
{
    prepareRead();
    runOnChildren(&XmlIO::prepareReadAll);
}

QString translateTypeWords(const QString& text)
{
    static const char* const words[] = {"Abutment", "Skewback", "Span", "Ring", "Block", "Load Case", "Pier"};
    for (const char* word : words) {
        const QString source = QString::fromLatin1(word);
        // The first word of the table found in the text wins: all its occurrences are replaced and
        // the rest of the text stays. In "Span 2 Ring 1" only Span is translated, so the order of
        // the table matters. The search is case-sensitive, and a text without such a word comes
        // back unchanged.
        if (text.contains(source)) {
            QString result = text;
            return result.replace(source, QCoreApplication::translate("QObject", word));
        }
    }
    return text;
}

} // namespace clf

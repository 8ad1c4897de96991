/*
 * Keeps the load cases and design-factor sets of a limit-analysis project and ties their lives to
 * the shared matrix and the solver. The constructor sets globals that the next matrix and load
 * case read, and the destructor takes things down in a fixed order. Callers name list members by
 * numbers from 1, while the global current index counts from 0. copyZoneLoads copies one zone's
 * loads onto another and remembers the pair until clearCachedResults. The prepare and finish steps
 * of reading and writing run the base first, then the containers of level_.
 */
#include "ult/Project.h"

#include "ult/Matrix.h"
#include "ult/Settings.h"
#include "ult/Solver.h"

#include "att/XmlAttrib.h"
#include "clfbase/Exception.h"
#include "clfbase/InternalError.h"
#include "eng/LoadInfo.h"
#include "eng/PressureLoad.h"
#include "eng/SelfWeightLoad.h"
#include "eng/UniqueLoads.h"
#include "eng/Zone.h"
#include "kernel/Application.h"
#include "kernel/FormInterface.h"
#include "kernel/Selection.h"
#include "shape/Part.h"

#include <QCoreApplication>

namespace ult {

CLF_DEFINE_OBJECT_CLASS(Project, eng::Project)
CLF_DEFINE_LEVEL_WRITE(Project, eng::Project)
CLF_DEFINE_LEVEL_READ_OR_BASE(Project, eng::Project)
CLF_DEFINE_LEVEL_APPLY_OVERRIDES(Project, eng::Project)

QStringList Project::solveTypeChoices = {QStringLiteral("Factor Load(s)"), QStringLiteral("Factor Strength(s)")};

namespace {

// The definition that lists the load; null when none does.
eng::LoadInfo* definitionOf(const eng::Project& project, eng::Load* load)
{
    // Searches all definitions for the same load object, by address and not by value, and stops at
    // the first match.
    const Container<eng::LoadInfo>* infos = project.loadInfos();
    if (!infos)
        return nullptr;
    for (int i = 0; i < infos->count(); ++i) {
        eng::LoadInfo* info = infos->at(i);
        if (!info)
            continue;
        for (int j = 0; j < info->numberOfLoads(); ++j)
            if (info->load(static_cast<unsigned int>(j)) == load)
                return info;
    }
    return nullptr;
}

eng::Zone* affectedZoneOf(eng::Load* load)
{
    if (auto* pressure = dynamic_cast<eng::PressureLoad*>(load))
        return pressure->affectedZone();
    if (auto* selfWeight = dynamic_cast<eng::SelfWeightLoad*>(load))
        return selfWeight->affectedZone();
    // Other kinds of load answer null and so never match a source zone in copyZoneLoads.
    return nullptr;
}

// The copy of a zone load onto the zone, as its definition says; a load no
// definition lists is copied from its own values, so the new zone is never
// left without it.
eng::Load* copyOnto(eng::Zone* zone, eng::Load* load, eng::LoadInfo* info)
{
    eng::Load* copy = nullptr;
    if (dynamic_cast<eng::PressureLoad*>(load)) {
        auto* pressure = new eng::PressureLoad(info, zone);
        // The definition's value has the opposite sign to the load's force: a value of 5 gives fz
        // -5. Without a definition the load's own fz is taken with its sign unchanged.
        pressure->setFz(info ? -info->value() : load->fz());
        pressure->setName(info ? info->name() : load->name());
        pressure->setCategory(info ? info->category() : load->category());
        copy = pressure;
    } else {
        // The caller passes only loads with an affected zone, so whatever is not a pressure load
        // is a self-weight load here.
        copy = new eng::SelfWeightLoad(info, zone);
    }
    copy->setDirection(load->direction());
    copy->setAdequacy(load->adequacy());
    return copy;
}

} // namespace

Project::Project(int problemType)
    : loadCases_(new Container<LoadCase>(this, clf::String("loadCases"), false)),
      designFactors_(new Container<eng::DesignFactors>(this, clf::String("designFactors"), false))
{
    // The file holds the factor sets before the load cases that name them.
    level_.containers().append(designFactors_);
    level_.containers().append(loadCases_);
    // The parameter hides the global of the same name, hence the qualifier. It must be set before
    // the first Matrix::instance(), whose constructor already sets up a problem by it.
    ult::problemType = problemType;
    LoadCase::nextTakesBaseProblem = true;
    Settings::applyOptimizerBrand();
    connectResultSlots();
}

Project::Project(clf::PrototypeTag tag)
    : eng::Project(tag)
{
}

Project::~Project()
{
    // The prototype constructor makes no containers, so a prototype must leave the shared matrix,
    // the solver and the selection alone.
    if (!loadCases_)
        return;
    // The selection is emptied while the objects it may refer to still exist.
    if (clf::Selection* selection = clf::Selection::instance())
        selection->clear();
    deleteParts();
    Matrix::deleteInstance();
    Solver::deleteInstance();
    copiedZonePairs_.clear();
    activeLoadCase_ = nullptr;
    // level_ holds the same container pointers, so it lets go of them before they are deleted
    // below.
    level_.containers().clear();
    designFactors_->deleteObjects();
    delete designFactors_;
    // The pointers are nulled after each delete, so numbered() called late sees an empty list
    // instead of freed memory.
    designFactors_ = nullptr;
    loadCases_->deleteObjects();
    delete loadCases_;
    loadCases_ = nullptr;
}

void Project::declareAttributes()
{
    clf::AttributeSets& sets = classAttributes();
    auto* solveType = new clf::XmlAttribute<Project, int>(&Project::solveType, &Project::setSolveType,
                                                          QStringLiteral("solveType"));
    // Each attribute gets its default here: solve type 0, tolerance 1.0, adequacy true, intercept
    // 0.1, target 1.0, no evolving passes and no convection.
    solveType->setDefaultGetter([](Project&) { return 0; });
    sets.xml.append(solveType);
    auto* tolerance = new clf::XmlAttribute<Project, double>(
        &Project::solutionTolerance, [](Project& project, double value) { project.setSolutionTolerance(value); },
        QStringLiteral("factorStrengthTolerance"));
    tolerance->setDefaultGetter([](Project&) { return 1.0; });
    sets.xml.append(tolerance);
    auto* adequacy = new clf::XmlAttribute<Project, bool>(
        &Project::automaticAdequacyOnLoad,
        [](Project& project, bool value) { project.setAutomaticAdequacyOnLoad(value); },
        QStringLiteral("useSystemAdequacyForFOS"));
    adequacy->setDefaultGetter([](Project&) { return true; });
    sets.xml.append(adequacy);
    auto* intercept = new clf::XmlAttribute<Project, double>(
        &Project::artificialStrengthIntercept,
        [](Project& project, double value) { project.setArtificialStrengthIntercept(value); },
        QStringLiteral("artificialStrengthIntercept"));
    intercept->setDefaultGetter([](Project&) { return 0.1; });
    sets.xml.append(intercept);
    auto* target = new clf::XmlAttribute<Project, double>(
        &Project::targetAF, [](Project& project, double value) { project.setTargetAF(value); },
        QStringLiteral("targetAF"));
    target->setDefaultGetter([](Project&) { return 1.0; });
    sets.xml.append(target);
    auto* passes = new clf::XmlAttributeDirect<Project, unsigned int>(&Project::evolvingIterationNo_,
                                                                       QStringLiteral("evolvingIterationNo"));
    // readAttributes looks up the raw text under this same name, so the two strings must stay
    // equal.
    passes->setDefaultVariant(clf::Variant(0u));
    sets.xml.append(passes);
    auto* convection = new clf::XmlAttributeDirect<Project, bool>(&Project::useModelConvection_,
                                                                  QStringLiteral("useModelConvection"));
    convection->setDefaultVariant(clf::Variant(false));
    sets.xml.append(convection);
}

Project* Project::current()
{
    if (!clf::Application::exists())
        return nullptr;
    // Null also when the current project is of another class.
    return dynamic_cast<Project*>(clf::Application::instance()->currentProject());
}

// Translated text for display. solveTypeText and solveTypeAttrib use the untranslated choices
// instead, so the result of this one need not be accepted by solveTypeAttrib.
QString Project::solveTypeName(int type)
{
    switch (type) {
    case 0:
        return tr("Factor Load(s)");
    case 1:
        return tr("Factor Strength(s)");
    default:
        return QString();
    }
}

// ---- solve type

int Project::setSolveType(const int& type)
{
    solveType_ = type;
    return solveType_;
}

// Sets the type from one of the untranslated choices. Any other text is reported and leaves the
// previous type in force; the form is told only when the type really changes.
void Project::solveTypeAttrib(const clf::String& text)
{
    const int previous = solveType();
    int type = previous;
    const QString value = text.toQString();
    if (value == solveTypeChoices.value(0))
        type = 0;
    else if (value == solveTypeChoices.value(1))
        type = 1;
    else
        CLF_INTERNAL_ERROR(QStringLiteral("Unknown type"));
    setSolveType(type);
    if (type != previous)
        if (clf::FormInterface* form = clf::FormInterface::existing())
            form->updateSolveType();
}

clf::String Project::solveTypeText() const
{
    const int type = solveType();
    if (type != 0 && type != 1)
        return clf::String(QStringLiteral("Unknown type"));
    return clf::String(solveTypeChoices.value(type));
}

// ---- numbered access

template <class T>
T* Project::numbered(Container<T>* list, unsigned int number, const char* function) const
{
    // A null list counts as empty, so every number is then out of range.
    const unsigned int count = list ? static_cast<unsigned int>(list->count()) : 0u;
    // Numbers run from 1. A negative int from loadCase turns into a huge unsigned value, so -1
    // ends here as well and yields an error line and null.
    if (number == 0 || number > count) {
        clf::internalError(QStringLiteral("Index %1 is out of range 1 - %2").arg(number).arg(count), function,
                           __LINE__, __FILE__);
        return nullptr;
    }
    return list->at(static_cast<int>(number - 1));
}

LoadCase* Project::loadCase(int number)
{
    return numbered(loadCases_, static_cast<unsigned int>(number), "ult::Project::loadCase");
}

const LoadCase* Project::loadCase(int number) const
{
    return numbered(loadCases_, static_cast<unsigned int>(number), "ult::Project::loadCase");
}

eng::DesignFactors* Project::designFactors(const unsigned int& number)
{
    return numbered(designFactors_, number, "ult::Project::designFactors");
}

const eng::DesignFactors* Project::designFactors(const unsigned int& number) const
{
    return numbered(designFactors_, number, "ult::Project::designFactors");
}

LoadCase* Project::createLoadCase()
{
    return new LoadCase;
}

eng::DesignFactors* Project::createDesignFactors()
{
    return new eng::DesignFactors;
}

template <class T, class Make>
void Project::resize(Container<T>* list, unsigned int count, Make make)
{
    const unsigned int have = static_cast<unsigned int>(list->count());
    if (count < have) {
        // Takes the element at index count again and again, as later ones move down: going from 5
        // to 3 removes index 3 twice. Each leaves the list before it is deleted, so the list never
        // holds a deleted element.
        while (static_cast<unsigned int>(list->count()) > count) {
            T* element = list->at(static_cast<int>(count));
            list->remove(element);
            if (element)
                element->deleteObject();
        }
        return;
    }
    while (static_cast<unsigned int>(list->count()) < count)
        list->add(make());
}

void Project::setLoadCaseCount(const unsigned int& count)
{
    const unsigned int have = static_cast<unsigned int>(numLoadCases());
    if (count == have)
        return;
    // Before any case is deleted the first is made current, so the current one is not among those
    // removed unless the count is 0.
    if (count < have)
        if (LoadCase* first = loadCases_->at(0))
            first->activate();
    // Must come before resize, while the active case can still be found in the list; afterwards
    // the pointer would refer to a deleted object.
    if (activeLoadCase_ && loadCases_->indexOf(activeLoadCase_) >= static_cast<int>(count))
        activeLoadCase_ = nullptr;
    resize(loadCases_, count, [this] { return createLoadCase(); });
}

void Project::setDesignFactorsCount(const unsigned int& count)
{
    resize(designFactors_, count, [this] { return createDesignFactors(); });
}

int Project::loadCaseNumber(const LoadCase* loadCase) const
{
    return loadCases_->indexOf(loadCase) + 1;
}

int Project::setCurrentLoadCase(LoadCase* loadCase)
{
    // Stores the position from 0; currentLoadCaseNumber adds 1, so the third case is stored as 2
    // and reported as 3.
    clf::currentLoadCaseIndex() = loadCases_->indexOf(loadCase);
    return clf::currentLoadCaseIndex();
}

int Project::currentLoadCaseNumber() const
{
    return clf::currentLoadCaseIndex() + 1;
}

LoadCase* Project::currentLoadCase()
{
    // A negative index becomes a huge unsigned number, so one comparison covers both ends of the
    // range. Out of range gives an error line and null.
    const auto index = static_cast<unsigned int>(clf::currentLoadCaseIndex());
    LoadCase* found = index < static_cast<unsigned int>(numLoadCases()) ? loadCases_->at(static_cast<int>(index))
                                                                        : nullptr;
    if (!found)
        CLF_INTERNAL_ERROR(QStringLiteral("No ult load case corresponds to the current mpl problem in the matrix"));
    return found;
}

LoadCase* Project::criticalLoadCase()
{
    // The number counts from 1, so 0 wraps to a huge index and throws. Unlike currentLoadCase,
    // this one does not answer null for a bad number.
    const auto index = static_cast<unsigned int>(criticalScenarioNumber_ - 1);
    if (index >= static_cast<unsigned int>(numLoadCases()))
        throw clf::Exception("Index out of range\n");
    return loadCases_->at(static_cast<int>(index));
}

QStringList Project::loadCaseNames() const
{
    QStringList names;
    // Empty slots are skipped, so a name's position matches the case number only when there are
    // none.
    for (int i = 0; i < numLoadCases(); ++i)
        if (LoadCase* loadCase = loadCases_->at(i))
            names << loadCase->name().toQString();
    return names;
}

QString Project::firstLoadCaseName() const
{
    if (numLoadCases() == 0 || !loadCases_->at(0))
        return QString();
    return loadCases_->at(0)->name().toQString();
}

void Project::deleteLoadDefinitions()
{
    // The load cases go first because their loads can refer to the definitions that the base
    // deletes.
    setLoadCaseCount(0);
    eng::Project::deleteLoadDefinitions();
}

// ---- editing

void Project::unlock()
{
    Solver::instance()->setStatus(eng::Solver::initialStatus);
    eng::Project::unlock();
}

void Project::clearCachedResults()
{
    // After this, copyZoneLoads will again copy for pairs it has handled before.
    copiedZonePairs_.clear();
}

// Gives the zone a copy of each pressure and self-weight load on the source, in every load case.
// When the zone already has another property source and the first is to be kept, nothing is
// copied; the zone is marked ambiguous if the source had such loads.
void Project::copyZoneLoads(eng::Zone* zone, eng::Zone* source)
{
    // A zone copied onto itself would meet its own copies without end.
    if (!zone || !source || zone == source)
        return;
    // The pair is noted before the checks below, so a pair that ends without copying is not tried
    // again either.
    if (!copiedZonePairs_.insert({zone, source}).second)
        return;
    bool deferring = false;
    if (eng::Zone::keepFirstPropertySource()) {
        // A zone already found ambiguous takes no further loads.
        if (zone->propertiesAmbiguous())
            return;
        if (zone->propertySource())
            deferring = zone->propertySource() != source;
    }
    bool found = false;
    for (int c = 0; c < numLoadCases(); ++c) {
        LoadCase* loadCase = loadCases_->at(c);
        if (!loadCase || !loadCase->loads())
            continue;
        Container<eng::Load>* loads = loadCase->loads();
        // The count is read anew each round and the loop also meets the copies it appends; they
        // act on the new zone, not the source, and are passed over.
        for (int i = 0; i < loads->count(); ++i) {
            eng::Load* load = loads->at(i);
            if (!load || affectedZoneOf(load) != source)
                continue;
            if (deferring) {
                found = true;
                continue;
            }
            loads->add(copyOnto(zone, load, definitionOf(*this, load)));
        }
        // New copies must follow loadsShown like the loads already there.
        loadCase->refreshLoadVisibility();
    }
    if (found) {
        zone->markPropertiesAmbiguous();
        eng::Zone::addAmbiguousZone(zone);
    }
}

std::set<eng::Load*> Project::duplicateLoads() const
{
    std::set<eng::Load*> duplicates;
    for (int c = 0; c < numLoadCases(); ++c) {
        const LoadCase* loadCase = loadCases_->at(c);
        if (!loadCase || !loadCase->loads())
            continue;
        // Made anew for each case, so equal loads in two different cases are not duplicates.
        // Within a case the load that was accepted first stays out of the result.
        eng::UniqueLoads unique;
        for (int i = 0; i < loadCase->loads()->count(); ++i) {
            eng::Load* load = loadCase->loads()->at(i);
            if (load && !unique.add(load))
                duplicates.insert(load);
        }
    }
    return duplicates;
}

// ---- object

bool Project::readAttributes()
{
    // Comes first, since the check below corrects the field that this fills.
    level_.apply(*this, classAttributes().xml);
    // A count of passes that is no whole number from 0 up runs no evolving pass.
    const QString passes = level_.texts().value(QStringLiteral("evolvingIterationNo"));
    // A null text means the attribute was absent, and the value stays as it is.
    if (!passes.isNull()) {
        bool whole = false;
        // Spaces around the number are allowed: " 3 " passes, while "-1" and "2.5" fail and become
        // 0 with a warning.
        passes.trimmed().toUInt(&whole);
        if (!whole) {
            evolvingIterationNo_ = 0;
            if (clf::Application::exists())
                clf::Application::instance()->output(
                    tr("Warning: evolvingIterationNo \"%1\" is no whole number of passes; it was read as 0.")
                        .arg(passes));
        }
    }
    const bool result = eng::Project::readAttributes();
    // The outcome of this step is not part of the result, which is the base's alone.
    level_.readAttributesOfChildren();
    return result;
}

bool Project::prepareWriteAll()
{
    bool ok = eng::Project::prepareWriteAll();
    for (clf::XmlIO* container : level_.containers())
        ok = container->prepareWriteAll() && ok;
    return ok;
}

void Project::prepareReadAll()
{
    eng::Project::prepareReadAll();
    // Containers go in the order of level_, factor sets before the load cases that name them; the
    // two steps below keep it too.
    for (clf::XmlIO* container : level_.containers())
        container->prepareRead();
}

void Project::initAfterReadAll()
{
    eng::Project::initAfterReadAll();
    for (clf::XmlIO* container : level_.containers())
        container->initAfterReadAll();
}

void Project::finishAfterReadAll()
{
    eng::Project::finishAfterReadAll();
    for (clf::XmlIO* container : level_.containers())
        container->finishAfterReadAll();
}

} // namespace ult

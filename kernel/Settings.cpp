/*
 * Gives the application its persistent settings over one QSettings store, opened at the first use
 * and shared by all Settings objects. Preferences are described by rows in a table; their
 * accessors go through value, setValue and save, which either work on the store directly or keep
 * the value in kept_ until it is saved. A setter of a kept preference therefore changes the
 * running program only, and its save partner makes the change last. Window geometry, recent files
 * and a few dates bypass the table and reach the store at once.
 */
#include "kernel/Settings.h"

#include "clfbase/InternalError.h"
#include "kernel/Application.h"
#include "kernel/GuiHooks.h"

#include "platform/system/System.h"

#include <QFileInfo>
#include <QLibraryInfo>
#include <QSettings>
#include <QStandardPaths>

namespace clf {

// The same name under which frameworkSettings registers itself. The message in instance() tells
// the reader to point this at the right library when the settings found are of another class.
const char* Settings::level = "clf";

namespace {

// Shared by every Settings object, derived ones included. It is null until qSettings is first
// called, and again after any Settings object is destroyed, so code should reach it through
// qSettings and not directly.
QSettings* store = nullptr;

// The framework's own settings object, registered under "clf".
Settings frameworkSettings;

// The store holds UTC seconds, so a saved moment stays the same moment after a change of time
// zone; only the result is turned into local time. 0 gives the start of 1970 in UTC.
QDateTime timeFromSeconds(uint seconds)
{
    return QDateTime::fromSecsSinceEpoch(static_cast<qint64>(seconds), Qt::UTC).toLocalTime();
}

uint secondsFromTime(const QDateTime& time)
{
    // An invalid time, one before 1970 and one beyond 32 bits are all stored as 0xFFFFFFFF, which
    // timeFromSeconds reads back as a moment in 2106, not as an invalid time. The largest time
    // that fits, 4294967295 seconds, gives the same number.
    const qint64 seconds = time.isValid() ? time.toSecsSinceEpoch() : -1;
    return (seconds < 0 || seconds > 0xFFFFFFFFLL) ? 0xFFFFFFFFu : static_cast<uint>(seconds);
}

// Leaves a margin on both sides of the screen. The hook may be null, and the fallback then stands
// for the screen: 768 becomes 768 - 2 * windowMargin.
int availableScreenSize(int (*measure)(QWidget*), int fallback)
{
    const int size = measure ? measure(Application::mainWindowWidget()) : fallback;
    return size - 2 * Settings::windowMargin;
}

// The framework's preferences, a row each; the accessors below read, set and
// save them through the generic path of Settings.
namespace preferences {

// The name of a row is also the last part of its key in the store, so renaming it cuts off the
// values users have saved. kept_ finds a row by its address: the accessors must pass these objects
// themselves, not copies, and the rows have to live as long as the settings are used. The order of
// the rows has no meaning.
const Preference counterString{"counterString", QStringLiteral("0")};
const Preference isNormalClose{"isNormalClose", true};
const Preference language{"language", QStringLiteral("en")};
const Preference homePath{"homePath", QString()};
const Preference outputToConsoleInGUImode{"outputToConsoleInGUImode", true};
const Preference isImperialUnits{"isImperialUnits", false};
const Preference isRoundedUnitValues{"isRoundedUnitValues", true};
const Preference enableAutoSave{"enableAutoSave", true};
const Preference minutesToAutoSave{"minutesToAutoSave", 5u};
// The colours are unsigned here and read with toUInt in their accessors: 0xEBEBEBFF is above the
// largest int, so an int could not hold it.
const Preference facetDefaultColor{"facetDefaultColor", 0xEBEBEBFFu};
const Preference solveAnswerPrecision{"solveAnswerPrecision", 4};
const Preference onSolveWarningDisplayLevel{"onSolveWarningDisplayLevel", 1};
const Preference drawStyle{"drawStyle", 0};
const Preference lineWidth{"lineWidth", 2.0};
const Preference pointSize{"pointSize", 2.0};
const Preference defaultColor{"defaultColor", 0x00FF00FFu};
const Preference selectColor{"selectColor", 0xFA32FAFFu};
const Preference edgeColor{"edgeColor", 0xFF0000FFu};
const Preference facetSelectColor{"facetSelectColor", 0xFA32FAFFu};
const Preference showConstructionLines{"showConstructionLines", false};
const Preference solidThickness{"solidThickness", 0.5};
const Preference viewFacets{"viewFacets", true};
const Preference pointDefaultRadius{"pointDefaultRadius", 0.1};
const Preference nodeDefaultRadius{"nodeDefaultRadius", 0.05};
const Preference viewLines{"viewLines", true};
const Preference lineDefaultColor{"lineDefaultColor", 0x334D33FFu};
const Preference lineSelectColor{"lineSelectColor", 0xC445C4FFu};
const Preference reportHeaderPath{"reportHeaderPath", QString()};
const Preference deleteLoadDonotShowDialog{"deleteLoadDonotShowDialog", false};
const Preference defaultAssessor{"defaultAssessor", QString()};
const Preference defaultOrganization{"defaultOrganization", QString()};
const Preference includeInitialGeometryInAnimation{"includeInitialGeometryInAnimation", false};
const Preference includeInterimSolutionsInAnimation{"includeInterimSolutionsInAnimation", false};
const Preference displayNodesInAnimation{"displayNodesInAnimation", 0};
const Preference includeFinalSolutionUnDeformedInAnimation{"includeFinalSolutionUnDeformedInAnimation", false};
const Preference includeFinalSolutionDeformedInAnimation{"includeFinalSolutionDeformedInAnimation", true};
const Preference enableDirectRendering{"enableDirectRendering", true};
const Preference hatchWidth{"hatchWidth", 0.25};
const Preference lineIsDot{"lineIsDot", false};
const Preference enable3dView{"enable3dView", false};
const Preference useProxy{"useProxy", false};
const Preference proxyServerName{"proxyServerName", QString()};
const Preference proxyPortNumber{"proxyPortNumber", QString()};
const Preference updateServer{"updateServer", QString()};
const Preference showStartUpDialog{"showStartUpDialog", true};
const Preference firstTimeToGenerateReport{"firstTimeToGenerateReport", true};
const Preference allowUnlimitedFreeBodyDiagrams{"allowUnlimitedFreeBodyDiagrams", false};
const Preference showGrid{"showGrid", false};
const Preference xSpacing{"xSpacing", 0.2};
const Preference ySpacing{"ySpacing", 0.2};
const Preference xIntervals{"xIntervals", 4};
const Preference yIntervals{"yIntervals", 4};
const Preference autoCalculateExtents{"autoCalculateExtents", false};
const Preference minExtentX{"minExtentX", -1.0};
const Preference minExtentY{"minExtentY", -1.0};
const Preference maxExtentX{"maxExtentX", 1.0};
const Preference maxExtentY{"maxExtentY", 1.0};
const Preference snap{"snap", true};
const Preference snapTypes{"snapTypes", 22};
const Preference snapSensitivity{"snapSensitivity", 0.1};
const Preference snapMarkerSize{"snapMarkerSize", 1};
// Rows marked Direct skip kept_: a setter reaches the store at once and needs no save, and each
// read asks the store again. The accessors of these rows stand at the end of the file.
const Preference showKeys{"showKeys", false, Preference::Keeping::Direct, Preference::Unreadable::Default};
const Preference showNewProjectDialog{"showNewProjectDialog", true, Preference::Keeping::Direct, Preference::Unreadable::Default};
const Preference showTip{"showTip", true, Preference::Keeping::Direct, Preference::Unreadable::Default};
const Preference showLassoDialog{"showLassoDialog", true, Preference::Keeping::Direct, Preference::Unreadable::Default};
const Preference checkForUpdatePeriod{"checkForUpdatePeriod", 7, Preference::Keeping::Direct, Preference::Unreadable::Default};
const Preference informIfConnectionFailed{"informIfConnectionFailed", false, Preference::Keeping::Direct, Preference::Unreadable::Default};
const Preference isSwitchUnitsOnStartup{"isSwitchUnitsOnStartup", false, Preference::Keeping::Direct, Preference::Unreadable::Default};
const Preference displayStillStyle{"displayStillStyle", 1, Preference::Keeping::Direct, Preference::Unreadable::Default, 0, 2};

} // namespace preferences

} // namespace

Settings::Settings()
    : Settings(true)
{
}

// With false nothing is registered here, which leaves the name "clf" to frameworkSettings.
Settings::Settings(bool registerAsFramework)
{
    if (registerAsFramework)
        registerLevel("clf", this);
}

Settings::~Settings()
{
    // Deleting the QSettings writes its pending changes to the file. The pointer is reset because
    // qSettings may be called again, and then opens a new store instead of using the deleted one.
    delete store;
    store = nullptr;
}

// BaseSettings::instance chooses the object. The cast gives null when there is none or when it is
// not a Settings; that is reported as an internal error, and a caller that gets here past the
// report receives the null pointer.
Settings* Settings::instance()
{
    auto* settings = dynamic_cast<Settings*>(BaseSettings::instance());
    if (!settings)
        CLF_INTERNAL_ERROR(QStringLiteral("Settings class was not found, the application may crash, you can try "
                                          "to set clf::Settings::level to the right library\n"));
    return settings;
}

// Opening on first use means that building frameworkSettings during static initialisation touches
// no file. Callers must not delete the result, nor keep it past the destruction of a Settings
// object.
QSettings* Settings::qSettings()
{
    if (!store)
        store = openStore(QStringLiteral("Quellmarch"), productFamilyName);
    return store;
}

// Looks at each candidate file before any QSettings is made and picks the constructor by what it
// finds. When all are missing or regular files, the usual store with its fallbacks is returned,
// otherwise one bound to a single file or to none. The caller owns the result.
QSettings* Settings::openStore(const QString& organisation, const QString& application)
{
    // The files QSettings reads for the pair, the user's own first (the one
    // it writes), then the organisation's and the system's fallbacks.
    const QString own = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QLatin1Char('/') +
                        organisation + QLatin1Char('/') + application + QStringLiteral(".conf");
    QStringList folders = QStandardPaths::standardLocations(QStandardPaths::GenericConfigLocation);
    folders << QLibraryInfo::location(QLibraryInfo::SettingsPath);
    QStringList files{own};
    // Each folder gives two candidates, the application's file and the organisation's. For
    // organisation O, application A and the folder /etc/xdg these are /etc/xdg/O/A.conf and
    // /etc/xdg/O.conf. The user's own file can come up again among them, as the standard locations
    // include the writable one, and is not listed twice.
    for (const QString& folder : folders)
        for (const QString& file : {folder + QLatin1Char('/') + organisation + QLatin1Char('/') + application +
                                        QStringLiteral(".conf"),
                                    folder + QLatin1Char('/') + organisation + QStringLiteral(".conf")})
            if (!files.contains(file))
                files << file;
    bool special = false;
    bool ownSpecial = false;
    // Two stores may share a fallback: it is named once.
    static QStringList named;
    for (const QString& file : files) {
        const QFileInfo info(file);
        // A missing file is the normal case. isFile follows links, so a link to a regular file
        // passes too. What remains is a folder, a device or the like.
        if (!info.exists() || info.isFile())
            continue;
        // Both flags are set before the test on named: a second store that meets the same odd file
        // must still avoid it, even though the line about it is not printed again.
        special = true;
        ownSpecial = ownSpecial || file == own;
        if (named.contains(file))
            continue;
        named << file;
        const QString line =
            QStringLiteral("The settings file %1 is not a regular file: it is not read, and the defaults serve.\n")
                .arg(file);
        // Settings can be read before an application object exists; the line then goes straight to
        // the platform's console.
        if (Application* application = Application::existing())
            application->writeConsole(line);
        else
            platform::writeConsole(line.toUtf8());
    }
    // This form reads the fallbacks as well. The one below opens a named file alone, so one odd
    // fallback leaves the regular ones unread too, while the user's own file is still read and
    // written unless it is the odd one.
    if (!special)
        return new QSettings(QSettings::NativeFormat, QSettings::UserScope, organisation, application);
    // Without a file name the store reads nothing and its writes fail quietly.
    return new QSettings(ownSpecial ? QString() : own, QSettings::IniFormat);
}

// For "FormH" the result is "/defaultOptions/FormH". The selection spells out
// "/defaultOptions/pointSize" itself, so a change of the prefix has to be made there too, and
// would cut off the values saved so far.
QString Settings::key(const char* name)
{
    return QStringLiteral("/defaultOptions/") + QLatin1String(name);
}

// Without an entry the result is the start of 1970, which is a valid time, so isValid does not
// tell whether one was stored.
QDateTime Settings::firstRunTime() const
{
    return timeFromSeconds(qSettings()->value(key("firstRunTime"), 0u).toUInt());
}

void Settings::setFirstRunTime(const QDateTime& time)
{
    qSettings()->setValue(key("firstRunTime"), secondsFromTime(time));
}

int Settings::formH() const
{
    // The screen is measured at every call, even when a height is stored, because the default is
    // worked out before value looks at the store.
    return qSettings()->value(key("FormH"), availableScreenSize(guiHooks().availableHeight, 768)).toInt();
}

void Settings::setFormH(int height)
{
    qSettings()->setValue(key("FormH"), height);
}

bool Settings::isMaximized() const
{
    return qSettings()->value(key("isMaximized"), true).toBool();
}

void Settings::setIsMaximized(bool maximized)
{
    qSettings()->setValue(key("isMaximized"), maximized);
}

// An empty array stands for no stored state; the bytes are passed through as they are.
QByteArray Settings::formState() const
{
    return qSettings()->value(key("formState"), QByteArray()).toByteArray();
}

void Settings::setFormState(const QByteArray& state)
{
    qSettings()->setValue(key("formState"), state);
}

int Settings::formW() const
{
    return qSettings()->value(key("FormW"), availableScreenSize(guiHooks().availableWidth, 1024)).toInt();
}

void Settings::setFormW(int width)
{
    qSettings()->setValue(key("FormW"), width);
}

// With no stored geometry the window starts at windowMargin and is two margins narrower than the
// screen: on a width of 1024 it spans windowMargin to 1024 - windowMargin. A stored position is
// returned as it is, whatever the present screen.
int Settings::formX() const
{
    return qSettings()->value(key("FormX"), windowMargin).toInt();
}

void Settings::setFormX(int x)
{
    qSettings()->setValue(key("FormX"), x);
}

int Settings::formY() const
{
    return qSettings()->value(key("FormY"), windowMargin).toInt();
}

void Settings::setFormY(int y)
{
    qSettings()->setValue(key("FormY"), y);
}

// The limit is applied when a list is stored, so this returns the stored list as found, even if it
// is longer.
QStringList Settings::physicalRecentFiles() const
{
    return qSettings()->value(key("physicalRecentFiles"), QStringList()).toStringList();
}

void Settings::setPhysicalRecentFiles(QStringList files)
{
    // Entries are dropped from the end, so a caller has to put the files worth keeping first. If
    // the limit were 2, the list a, b, c would be stored as a, b. The parameter is a copy, and the
    // caller's list stays whole.
    while (files.size() > recentFilesLimit)
        files.removeLast();
    qSettings()->setValue(key("physicalRecentFiles"), files);
}

// The default is 1, where firstRunTime has 0: with neither stored, the last save still lies one
// second after the first run.
QDateTime Settings::mostRecentSaveTime() const
{
    return timeFromSeconds(qSettings()->value(key("mostRecentSaveTime"), 1u).toUInt());
}

void Settings::setMostRecentSaveTime(const QDateTime& time)
{
    qSettings()->setValue(key("mostRecentSaveTime"), secondsFromTime(time));
}

// An empty stored name counts as none, so setStyle with an empty string hands the choice back to
// the style the interface reports. Without that hook the result is empty.
QString Settings::style() const
{
    const QString name = qSettings()->value(key("Style"), QString()).toString();
    if (!name.isEmpty())
        return name;
    return guiHooks().currentStyleName ? guiHooks().currentStyleName() : QString();
}

void Settings::setStyle(const QString& name)
{
    qSettings()->setValue(key("Style"), name);
}

QByteArray Settings::viewersState() const
{
    return qSettings()->value(key("viewersState"), QByteArray()).toByteArray();
}

void Settings::setViewersState(const QByteArray& state)
{
    qSettings()->setValue(key("viewersState"), state);
}

// For a kept preference the store is asked at the first read only; the result goes into kept_ and
// answers from then on, so a later change in the store is not seen until forget. A missing entry
// arrives at fromStored as an invalid QVariant, and fromStored has to supply the default for it.
QVariant Settings::value(const Preference& preference) const
{
    if (preference.keeping == Preference::Keeping::Direct)
        return preference.fromStored(qSettings()->value(key(preference.name)));
    auto kept = kept_.find(&preference);
    if (kept == kept_.end())
        kept = kept_.insert(&preference, preference.fromStored(qSettings()->value(key(preference.name))));
    return *kept;
}

// A kept value changes in memory and the store stays as it was: after setLineWidth(3.0)
// lineWidth() gives 3.0, but the next start reads the old width unless saveLineWidth was called.
// The value is taken as given, without a range check.
void Settings::setValue(const Preference& preference, const QVariant& value)
{
    if (preference.keeping == Preference::Keeping::Direct)
        qSettings()->setValue(key(preference.name), value);
    else
        kept_.insert(&preference, value);
}

// Meant for kept preferences: a Direct one has no entry in kept_, and its setter has written it
// already. The value stays in kept_ after saving.
void Settings::save(const Preference& preference)
{
    // A preference never read nor set writes an invalid entry, as it always did.
    qSettings()->setValue(key(preference.name), kept_.value(&preference));
}

// A value that was set but not saved is lost as well; the next call of value reads the store
// again.
void Settings::forget(const Preference& preference)
{
    kept_.remove(&preference);
}

// True after a read as well as after a set, so it does not show that a change is waiting to be
// saved.
bool Settings::isKept(const Preference& preference) const
{
    return kept_.contains(&preference);
}

// The accessors of kept preferences follow one pattern: the getter converts the QVariant to the
// plain type, the setter changes the kept value and the save method writes it. Each preference has
// to be saved by its own call, since the destructor does not write out kept_.
QString Settings::counterString() { return value(preferences::counterString).toString(); }
void Settings::setCounterString(const QString& counter) { setValue(preferences::counterString, counter); }
void Settings::saveCounterString() { save(preferences::counterString); }
bool Settings::isNormalClose() { return value(preferences::isNormalClose).toBool(); }
void Settings::setIsNormalClose(bool normal) { setValue(preferences::isNormalClose, normal); }
void Settings::saveIsNormalClose() { save(preferences::isNormalClose); }
QString Settings::language() { return value(preferences::language).toString(); }
void Settings::setLanguage(const QString& language) { setValue(preferences::language, language); }
void Settings::saveLanguage() { save(preferences::language); }
QString Settings::homePath() { return value(preferences::homePath).toString(); }
void Settings::setHomePath(const QString& path) { setValue(preferences::homePath, path); }
void Settings::saveHomePath() { save(preferences::homePath); }
bool Settings::outputToConsoleInGUImode() { return value(preferences::outputToConsoleInGUImode).toBool(); }
void Settings::setOutputToConsoleInGUImode(bool toConsole) { setValue(preferences::outputToConsoleInGUImode, toConsole); }
void Settings::saveOutputToConsoleInGUImode() { save(preferences::outputToConsoleInGUImode); }
bool Settings::isImperialUnits() { return value(preferences::isImperialUnits).toBool(); }
void Settings::setIsImperialUnits(bool imperial) { setValue(preferences::isImperialUnits, imperial); }
void Settings::saveIsImperialUnits() { save(preferences::isImperialUnits); }
bool Settings::isRoundedUnitValues() { return value(preferences::isRoundedUnitValues).toBool(); }
void Settings::setIsRoundedUnitValues(bool rounded) { setValue(preferences::isRoundedUnitValues, rounded); }
void Settings::saveIsRoundedUnitValues() { save(preferences::isRoundedUnitValues); }
bool Settings::enableAutoSave() { return value(preferences::enableAutoSave).toBool(); }
void Settings::setEnableAutoSave(bool enable) { setValue(preferences::enableAutoSave, enable); }
void Settings::saveEnableAutoSave() { save(preferences::enableAutoSave); }
unsigned int Settings::minutesToAutoSave() { return value(preferences::minutesToAutoSave).toUInt(); }
void Settings::setMinutesToAutoSave(unsigned int minutes) { setValue(preferences::minutesToAutoSave, minutes); }
void Settings::saveMinutesToAutoSave() { save(preferences::minutesToAutoSave); }
unsigned int Settings::facetDefaultColor() { return value(preferences::facetDefaultColor).toUInt(); }
void Settings::setFacetDefaultColor(unsigned int packed) { setValue(preferences::facetDefaultColor, packed); }
void Settings::saveFacetDefaultColor() { save(preferences::facetDefaultColor); }
// This preference and onSolveWarningDisplayLevel have no save method: a value set here serves the
// running program, and the next start goes by the store again.
int Settings::solveAnswerPrecision() { return value(preferences::solveAnswerPrecision).toInt(); }
void Settings::setSolveAnswerPrecision(int digits) { setValue(preferences::solveAnswerPrecision, digits); }
int Settings::onSolveWarningDisplayLevel() { return value(preferences::onSolveWarningDisplayLevel).toInt(); }
void Settings::setOnSolveWarningDisplayLevel(int level) { setValue(preferences::onSolveWarningDisplayLevel, level); }
int Settings::drawStyle() { return value(preferences::drawStyle).toInt(); }
// The parameter hides the method named value, here and in many setters below. That works because a
// setter calls setValue alone; a setter that also had to read would need this->value.
void Settings::setDrawStyle(int value) { setValue(preferences::drawStyle, value); }
void Settings::saveDrawStyle() { save(preferences::drawStyle); }
double Settings::lineWidth() { return value(preferences::lineWidth).toDouble(); }
void Settings::setLineWidth(double value) { setValue(preferences::lineWidth, value); }
void Settings::saveLineWidth() { save(preferences::lineWidth); }
// The selection reads this preference from the store itself, so a new size reaches its bounding
// box only after savePointSize.
double Settings::pointSize() { return value(preferences::pointSize).toDouble(); }
void Settings::setPointSize(double value) { setValue(preferences::pointSize, value); }
void Settings::savePointSize() { save(preferences::pointSize); }
unsigned int Settings::defaultColor() { return value(preferences::defaultColor).toUInt(); }
void Settings::setDefaultColor(unsigned int value) { setValue(preferences::defaultColor, value); }
void Settings::saveDefaultColor() { save(preferences::defaultColor); }
unsigned int Settings::selectColor() { return value(preferences::selectColor).toUInt(); }
void Settings::setSelectColor(unsigned int value) { setValue(preferences::selectColor, value); }
void Settings::saveSelectColor() { save(preferences::selectColor); }
unsigned int Settings::edgeColor() { return value(preferences::edgeColor).toUInt(); }
void Settings::setEdgeColor(unsigned int value) { setValue(preferences::edgeColor, value); }
void Settings::saveEdgeColor() { save(preferences::edgeColor); }
unsigned int Settings::facetSelectColor() { return value(preferences::facetSelectColor).toUInt(); }
void Settings::setFacetSelectColor(unsigned int value) { setValue(preferences::facetSelectColor, value); }
void Settings::saveFacetSelectColor() { save(preferences::facetSelectColor); }
bool Settings::showConstructionLines() { return value(preferences::showConstructionLines).toBool(); }
void Settings::setShowConstructionLines(bool value) { setValue(preferences::showConstructionLines, value); }
void Settings::saveShowConstructionLines() { save(preferences::showConstructionLines); }
double Settings::solidThickness() { return value(preferences::solidThickness).toDouble(); }
void Settings::setSolidThickness(double value) { setValue(preferences::solidThickness, value); }
void Settings::saveSolidThickness() { save(preferences::solidThickness); }
bool Settings::viewFacets() { return value(preferences::viewFacets).toBool(); }
void Settings::setViewFacets(bool value) { setValue(preferences::viewFacets, value); }
void Settings::saveViewFacets() { save(preferences::viewFacets); }
double Settings::pointDefaultRadius() { return value(preferences::pointDefaultRadius).toDouble(); }
void Settings::setPointDefaultRadius(double value) { setValue(preferences::pointDefaultRadius, value); }
void Settings::savePointDefaultRadius() { save(preferences::pointDefaultRadius); }
// Despite the name it does not go back to the store once a value is kept; that takes a forget
// first.
double Settings::loadNodeDefaultRadius() { return value(preferences::nodeDefaultRadius).toDouble(); }
void Settings::setNodeDefaultRadius(double value) { setValue(preferences::nodeDefaultRadius, value); }
void Settings::saveNodeDefaultRadius() { save(preferences::nodeDefaultRadius); }
bool Settings::viewLines() { return value(preferences::viewLines).toBool(); }
void Settings::setViewLines(bool value) { setValue(preferences::viewLines, value); }
void Settings::saveViewLines() { save(preferences::viewLines); }
unsigned int Settings::lineDefaultColor() { return value(preferences::lineDefaultColor).toUInt(); }
void Settings::setLineDefaultColor(unsigned int value) { setValue(preferences::lineDefaultColor, value); }
void Settings::saveLineDefaultColor() { save(preferences::lineDefaultColor); }
unsigned int Settings::lineSelectColor() { return value(preferences::lineSelectColor).toUInt(); }
void Settings::setLineSelectColor(unsigned int value) { setValue(preferences::lineSelectColor, value); }
void Settings::saveLineSelectColor() { save(preferences::lineSelectColor); }
QString Settings::reportHeaderPath() { return value(preferences::reportHeaderPath).toString(); }
void Settings::setReportHeaderPath(const QString& value) { setValue(preferences::reportHeaderPath, value); }
void Settings::saveReportHeaderPath() { save(preferences::reportHeaderPath); }
bool Settings::deleteLoadDonotShowDialog() { return value(preferences::deleteLoadDonotShowDialog).toBool(); }
void Settings::setDeleteLoadDonotShowDialog(bool value) { setValue(preferences::deleteLoadDonotShowDialog, value); }
void Settings::saveDeleteLoadDonotShowDialog() { save(preferences::deleteLoadDonotShowDialog); }
QString Settings::defaultAssessor() { return value(preferences::defaultAssessor).toString(); }
void Settings::setDefaultAssessor(const QString& name) { setValue(preferences::defaultAssessor, name); }
void Settings::saveDefaultAssessor() { save(preferences::defaultAssessor); }
QString Settings::defaultOrganization() { return value(preferences::defaultOrganization).toString(); }
void Settings::setDefaultOrganization(const QString& name) { setValue(preferences::defaultOrganization, name); }
void Settings::saveDefaultOrganization() { save(preferences::defaultOrganization); }
bool Settings::includeInitialGeometryInAnimation() { return value(preferences::includeInitialGeometryInAnimation).toBool(); }
void Settings::setIncludeInitialGeometryInAnimation(bool value) { setValue(preferences::includeInitialGeometryInAnimation, value); }
void Settings::saveIncludeInitialGeometryInAnimation() { save(preferences::includeInitialGeometryInAnimation); }
bool Settings::includeInterimSolutionsInAnimation() { return value(preferences::includeInterimSolutionsInAnimation).toBool(); }
void Settings::setIncludeInterimSolutionsInAnimation(bool value) { setValue(preferences::includeInterimSolutionsInAnimation, value); }
void Settings::saveIncludeInterimSolutionsInAnimation() { save(preferences::includeInterimSolutionsInAnimation); }
// Unlike the flags around it this is an int with default 0, so values other than 0 and 1 are kept
// apart.
int Settings::displayNodesInAnimation() { return value(preferences::displayNodesInAnimation).toInt(); }
void Settings::setDisplayNodesInAnimation(int value) { setValue(preferences::displayNodesInAnimation, value); }
void Settings::saveDisplayNodesInAnimation() { save(preferences::displayNodesInAnimation); }
bool Settings::includeFinalSolutionUnDeformedInAnimation() { return value(preferences::includeFinalSolutionUnDeformedInAnimation).toBool(); }
void Settings::setIncludeFinalSolutionUnDeformedInAnimation(bool value) { setValue(preferences::includeFinalSolutionUnDeformedInAnimation, value); }
void Settings::saveIncludeFinalSolutionUnDeformedInAnimation() { save(preferences::includeFinalSolutionUnDeformedInAnimation); }
bool Settings::includeFinalSolutionDeformedInAnimation() { return value(preferences::includeFinalSolutionDeformedInAnimation).toBool(); }
void Settings::setIncludeFinalSolutionDeformedInAnimation(bool value) { setValue(preferences::includeFinalSolutionDeformedInAnimation, value); }
void Settings::saveIncludeFinalSolutionDeformedInAnimation() { save(preferences::includeFinalSolutionDeformedInAnimation); }
bool Settings::enableDirectRendering() { return value(preferences::enableDirectRendering).toBool(); }
void Settings::setEnableDirectRendering(bool value) { setValue(preferences::enableDirectRendering, value); }

// Returns to what is stored and gives up a value that was set but not saved. The second call is
// made for its side effect: it puts the stored value into kept_ at once, instead of leaving that
// to the next reader.
void Settings::loadEnableDirectRendering()
{
    forget(preferences::enableDirectRendering);
    enableDirectRendering();
}

double Settings::hatchWidth() { return value(preferences::hatchWidth).toDouble(); }
void Settings::setHatchWidth(double value) { setValue(preferences::hatchWidth, value); }
void Settings::saveHatchWidth() { save(preferences::hatchWidth); }
bool Settings::lineIsDot() { return value(preferences::lineIsDot).toBool(); }
void Settings::setLineIsDot(bool value) { setValue(preferences::lineIsDot, value); }
void Settings::saveLineIsDot() { save(preferences::lineIsDot); }
// Answers from kept_ like the plain getters, unlike loadEnableDirectRendering, which reads the
// store anew.
bool Settings::loadEnable3dView() { return value(preferences::enable3dView).toBool(); }
void Settings::setEnable3dView(bool enable) { setValue(preferences::enable3dView, enable); }
void Settings::saveEnable3dView() { save(preferences::enable3dView); }
bool Settings::useProxy() { return value(preferences::useProxy).toBool(); }
void Settings::setUseProxy(bool use) { setValue(preferences::useProxy, use); }
void Settings::saveUseProxy() { save(preferences::useProxy); }
QString Settings::proxyServerName() { return value(preferences::proxyServerName).toString(); }
void Settings::setProxyServerName(const QString& name) { setValue(preferences::proxyServerName, name); }
void Settings::saveProxyServerName() { save(preferences::proxyServerName); }
// The port is text and empty by default, so a caller that needs a number has to convert it and
// deal with an empty or unreadable one.
QString Settings::proxyPortNumber() { return value(preferences::proxyPortNumber).toString(); }
void Settings::setProxyPortNumber(const QString& port) { setValue(preferences::proxyPortNumber, port); }
void Settings::saveProxyPortNumber() { save(preferences::proxyPortNumber); }
QString Settings::updateServer() { return value(preferences::updateServer).toString(); }
void Settings::setUpdateServer(const QString& base) { setValue(preferences::updateServer, base); }
void Settings::saveUpdateServer() { save(preferences::updateServer); }
bool Settings::showStartUpDialog() { return value(preferences::showStartUpDialog).toBool(); }
void Settings::setShowStartUpDialog(bool show) { setValue(preferences::showStartUpDialog, show); }
void Settings::saveShowStartUpDialog() { save(preferences::showStartUpDialog); }
bool Settings::firstTimeToGenerateReport() { return value(preferences::firstTimeToGenerateReport).toBool(); }
void Settings::setFirstTimeToGenerateReport(bool first) { setValue(preferences::firstTimeToGenerateReport, first); }
void Settings::saveFirstTimeToGenerateReport() { save(preferences::firstTimeToGenerateReport); }
// There is no save method here either: a value set holds for the running program.
bool Settings::allowUnlimitedFreeBodyDiagrams() { return value(preferences::allowUnlimitedFreeBodyDiagrams).toBool(); }
void Settings::setAllowUnlimitedFreeBodyDiagrams(bool allow) { setValue(preferences::allowUnlimitedFreeBodyDiagrams, allow); }

void Settings::updateArrows()
{
    // The scene objects refresh their arrows once the scene layer exists.
}

bool Settings::showGrid() { return value(preferences::showGrid).toBool(); }
void Settings::setShowGrid(bool value) { setValue(preferences::showGrid, value); }
void Settings::saveShowGrid() { save(preferences::showGrid); }
double Settings::xSpacing() { return value(preferences::xSpacing).toDouble(); }
void Settings::setXSpacing(double value) { setValue(preferences::xSpacing, value); }
void Settings::saveXSpacing() { save(preferences::xSpacing); }
double Settings::ySpacing() { return value(preferences::ySpacing).toDouble(); }
void Settings::setYSpacing(double value) { setValue(preferences::ySpacing, value); }
void Settings::saveYSpacing() { save(preferences::ySpacing); }
int Settings::xIntervals() { return value(preferences::xIntervals).toInt(); }
void Settings::setXIntervals(int value) { setValue(preferences::xIntervals, value); }
void Settings::saveXIntervals() { save(preferences::xIntervals); }
int Settings::yIntervals() { return value(preferences::yIntervals).toInt(); }
void Settings::setYIntervals(int value) { setValue(preferences::yIntervals, value); }
void Settings::saveYIntervals() { save(preferences::yIntervals); }
bool Settings::autoCalculateExtents() { return value(preferences::autoCalculateExtents).toBool(); }
void Settings::setAutoCalculateExtents(bool value) { setValue(preferences::autoCalculateExtents, value); }
void Settings::saveAutoCalculateExtents() { save(preferences::autoCalculateExtents); }
// Each of the four extents is set and saved on its own, and minimum and maximum are not compared
// here. A caller that changes several must see to it that they still fit together.
double Settings::minExtentX() { return value(preferences::minExtentX).toDouble(); }
void Settings::setMinExtentX(double value) { setValue(preferences::minExtentX, value); }
void Settings::saveMinExtentX() { save(preferences::minExtentX); }
double Settings::minExtentY() { return value(preferences::minExtentY).toDouble(); }
void Settings::setMinExtentY(double value) { setValue(preferences::minExtentY, value); }
void Settings::saveMinExtentY() { save(preferences::minExtentY); }
double Settings::maxExtentX() { return value(preferences::maxExtentX).toDouble(); }
void Settings::setMaxExtentX(double value) { setValue(preferences::maxExtentX, value); }
void Settings::saveMaxExtentX() { save(preferences::maxExtentX); }
double Settings::maxExtentY() { return value(preferences::maxExtentY).toDouble(); }
void Settings::setMaxExtentY(double value) { setValue(preferences::maxExtentY, value); }
void Settings::saveMaxExtentY() { save(preferences::maxExtentY); }
bool Settings::snap() { return value(preferences::snap).toBool(); }
void Settings::setSnap(bool value) { setValue(preferences::snap, value); }
void Settings::saveSnap() { save(preferences::snap); }
int Settings::snapTypes() { return value(preferences::snapTypes).toInt(); }
void Settings::setSnapTypes(int value) { setValue(preferences::snapTypes, value); }
void Settings::saveSnapTypes() { save(preferences::snapTypes); }
double Settings::snapSensitivity() { return value(preferences::snapSensitivity).toDouble(); }
void Settings::setSnapSensitivity(double value) { setValue(preferences::snapSensitivity, value); }
void Settings::saveSnapSensitivity() { save(preferences::snapSensitivity); }
int Settings::snapMarkerSize() { return value(preferences::snapMarkerSize).toInt(); }
void Settings::setSnapMarkerSize(int value) { setValue(preferences::snapMarkerSize, value); }
void Settings::saveSnapMarkerSize() { save(preferences::snapMarkerSize); }

// This path and isUpdateAvailable have no row in the table: each read asks the store, and a setter
// writes to it at once.
QString Settings::animationPath() const
{
    return qSettings()->value(key("animationPath"), QString()).toString();
}

void Settings::setAnimationPath(const QString& path)
{
    qSettings()->setValue(key("animationPath"), path);
}

bool Settings::isUpdateAvailable() const
{
    return qSettings()->value(key("isUpdateAvailable"), false).toBool();
}

void Settings::setIsUpdateAvailable(bool available)
{
    qSettings()->setValue(key("isUpdateAvailable"), available);
}

void Settings::storeUpdateDate()
{
    // The date is taken once, so that the three parts belong to one day even when midnight passes
    // between the writes.
    const QDate today = QDate::currentDate();
    qSettings()->setValue(key("updateDateY"), today.year());
    qSettings()->setValue(key("updateDateM"), today.month());
    qSettings()->setValue(key("updateDateD"), today.day());
}

// Missing parts count as 0, and a QDate of month 0 and day 0 is invalid, so a caller can tell by
// isValid that no update date was stored.
QDate Settings::updateDate() const
{
    return QDate(qSettings()->value(key("updateDateY"), 0).toInt(), qSettings()->value(key("updateDateM"), 0).toInt(),
                 qSettings()->value(key("updateDateD"), 0).toInt());
}

// From here on the preferences are Direct ones, so they have no save methods and a setter changes
// the store as soon as it runs.
bool Settings::showKeys() const { return value(preferences::showKeys).toBool(); }
void Settings::setShowKeys(bool show) { setValue(preferences::showKeys, show); }

int Settings::displayStillStyle() const { return value(preferences::displayStillStyle).toInt(); }
void Settings::setDisplayStillStyle(int style) { setValue(preferences::displayStillStyle, style); }
bool Settings::showNewProjectDialog() const { return value(preferences::showNewProjectDialog).toBool(); }
void Settings::setShowNewProjectDialog(bool show) { setValue(preferences::showNewProjectDialog, show); }
bool Settings::showTip() const { return value(preferences::showTip).toBool(); }
void Settings::setShowTip(bool show) { setValue(preferences::showTip, show); }
bool Settings::showLassoDialog() const { return value(preferences::showLassoDialog).toBool(); }
void Settings::setShowLassoDialog(bool show) { setValue(preferences::showLassoDialog, show); }
int Settings::checkForUpdatePeriod() const { return value(preferences::checkForUpdatePeriod).toInt(); }
void Settings::setCheckForUpdatePeriod(int days) { setValue(preferences::checkForUpdatePeriod, days); }
bool Settings::informIfConnectionFailed() const { return value(preferences::informIfConnectionFailed).toBool(); }
void Settings::setInformIfConnectionFailed(bool inform) { setValue(preferences::informIfConnectionFailed, inform); }
bool Settings::isSwitchUnitsOnStartup() const { return value(preferences::isSwitchUnitsOnStartup).toBool(); }
void Settings::setIsSwitchUnitsOnStartup(bool on) { setValue(preferences::isSwitchUnitsOnStartup, on); }

} // namespace clf

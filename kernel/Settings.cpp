#include "kernel/Settings.h"

#include "kernel/Application.h"
#include "kernel/GuiHooks.h"
#include "kernelObj/InternalError.h"

#include <QSettings>

namespace clf {

const char* Settings::level = "clf";

namespace {

QSettings* store = nullptr;

// The framework's own settings object, registered under "clf".
Settings frameworkSettings;

QDateTime timeFromSeconds(uint seconds)
{
    return QDateTime::fromSecsSinceEpoch(static_cast<qint64>(seconds), Qt::UTC).toLocalTime();
}

uint secondsFromTime(const QDateTime& time)
{
    const qint64 seconds = time.isValid() ? time.toSecsSinceEpoch() : -1;
    return (seconds < 0 || seconds > 0xFFFFFFFFLL) ? 0xFFFFFFFFu : static_cast<uint>(seconds);
}

int availableScreenSize(int (*measure)(QWidget*), int fallback)
{
    const int size = measure ? measure(Application::mainWindowWidget()) : fallback;
    return size - 2 * Settings::windowMargin;
}

} // namespace

Settings::Settings()
    : Settings(true)
{
}

Settings::Settings(bool registerAsFramework)
{
    if (registerAsFramework)
        registerLevel("clf", this);
}

Settings::~Settings()
{
    delete store;
    store = nullptr;
}

Settings* Settings::instance()
{
    auto* settings = dynamic_cast<Settings*>(BaseSettings::instance());
    if (!settings)
        CLF_INTERNAL_ERROR(QStringLiteral("Settings class was not found, the application may crash, you can try "
                                          "to set clf::Settings::level to the right library\n"));
    return settings;
}

QSettings* Settings::qSettings()
{
    if (!store)
        store = new QSettings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Quellmarch"),
                              productFamilyName);
    return store;
}

QString Settings::key(const char* name)
{
    return QStringLiteral("/defaultOptions/") + QLatin1String(name);
}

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

QStringList Settings::physicalRecentFiles() const
{
    return qSettings()->value(key("physicalRecentFiles"), QStringList()).toStringList();
}

void Settings::setPhysicalRecentFiles(QStringList files)
{
    while (files.size() > recentFilesLimit)
        files.removeLast();
    qSettings()->setValue(key("physicalRecentFiles"), files);
}

QDateTime Settings::mostRecentSaveTime() const
{
    return timeFromSeconds(qSettings()->value(key("mostRecentSaveTime"), 1u).toUInt());
}

void Settings::setMostRecentSaveTime(const QDateTime& time)
{
    qSettings()->setValue(key("mostRecentSaveTime"), secondsFromTime(time));
}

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

QVariant Settings::readPreference(QVariant& cache, const char* name, const QVariant& defaultValue)
{
    if (!cache.isValid()) {
        QVariant value = qSettings()->value(key(name), defaultValue);
        // Converted to the preference's own type; unreadable text reads as 0.
        if (!value.convert(static_cast<int>(defaultValue.type())))
            value = QVariant(defaultValue.type());
        cache = value;
    }
    return cache;
}

void Settings::savePreference(const QVariant& cache, const char* name)
{
    qSettings()->setValue(key(name), cache);
}

QString Settings::counterString()
{
    return readPreference(counterString_, "counterString", QStringLiteral("0")).toString();
}

void Settings::setCounterString(const QString& counter)
{
    counterString_ = counter;
}

void Settings::saveCounterString()
{
    savePreference(counterString_, "counterString");
}

bool Settings::isNormalClose()
{
    return readPreference(isNormalClose_, "isNormalClose", true).toBool();
}

void Settings::setIsNormalClose(bool normal)
{
    isNormalClose_ = normal;
}

void Settings::saveIsNormalClose()
{
    savePreference(isNormalClose_, "isNormalClose");
}

QString Settings::language()
{
    return readPreference(language_, "language", QStringLiteral("en")).toString();
}

void Settings::setLanguage(const QString& language)
{
    language_ = language;
}

void Settings::saveLanguage()
{
    savePreference(language_, "language");
}

QString Settings::homePath()
{
    return readPreference(homePath_, "homePath", QString()).toString();
}

void Settings::setHomePath(const QString& path)
{
    homePath_ = path;
}

void Settings::saveHomePath()
{
    savePreference(homePath_, "homePath");
}

bool Settings::outputToConsoleInGUImode()
{
    return readPreference(outputToConsoleInGUImode_, "outputToConsoleInGUImode", true).toBool();
}

void Settings::setOutputToConsoleInGUImode(bool toConsole)
{
    outputToConsoleInGUImode_ = toConsole;
}

void Settings::saveOutputToConsoleInGUImode()
{
    savePreference(outputToConsoleInGUImode_, "outputToConsoleInGUImode");
}

bool Settings::isImperialUnits()
{
    return readPreference(isImperialUnits_, "isImperialUnits", false).toBool();
}

void Settings::setIsImperialUnits(bool imperial)
{
    isImperialUnits_ = imperial;
}

void Settings::saveIsImperialUnits()
{
    savePreference(isImperialUnits_, "isImperialUnits");
}

bool Settings::isRoundedUnitValues()
{
    return readPreference(isRoundedUnitValues_, "isRoundedUnitValues", true).toBool();
}

void Settings::setIsRoundedUnitValues(bool rounded)
{
    isRoundedUnitValues_ = rounded;
}

void Settings::saveIsRoundedUnitValues()
{
    savePreference(isRoundedUnitValues_, "isRoundedUnitValues");
}

bool Settings::enableAutoSave()
{
    return readPreference(enableAutoSave_, "enableAutoSave", true).toBool();
}

void Settings::setEnableAutoSave(bool enable)
{
    enableAutoSave_ = enable;
}

void Settings::saveEnableAutoSave()
{
    savePreference(enableAutoSave_, "enableAutoSave");
}

unsigned int Settings::minutesToAutoSave()
{
    return readPreference(minutesToAutoSave_, "minutesToAutoSave", 5u).toUInt();
}

void Settings::setMinutesToAutoSave(unsigned int minutes)
{
    minutesToAutoSave_ = minutes;
}

void Settings::saveMinutesToAutoSave()
{
    savePreference(minutesToAutoSave_, "minutesToAutoSave");
}

unsigned int Settings::facetDefaultColor()
{
    return readPreference(facetDefaultColor_, "facetDefaultColor", 0xEBEBEBFFu).toUInt();
}

void Settings::setFacetDefaultColor(unsigned int packed)
{
    facetDefaultColor_ = packed;
}

void Settings::saveFacetDefaultColor()
{
    savePreference(facetDefaultColor_, "facetDefaultColor");
}

int Settings::solveAnswerPrecision()
{
    return readPreference(solveAnswerPrecision_, "solveAnswerPrecision", 4).toInt();
}

void Settings::setSolveAnswerPrecision(int digits)
{
    solveAnswerPrecision_ = digits;
}

int Settings::onSolveWarningDisplayLevel()
{
    return readPreference(onSolveWarningDisplayLevel_, "onSolveWarningDisplayLevel", 1).toInt();
}

void Settings::setOnSolveWarningDisplayLevel(int level)
{
    onSolveWarningDisplayLevel_ = level;
}

int Settings::drawStyle()
{
    return readPreference(drawStyle_, "drawStyle", 0).toInt();
}

void Settings::setDrawStyle(int value)
{
    drawStyle_ = value;
}

void Settings::saveDrawStyle()
{
    savePreference(drawStyle_, "drawStyle");
}

double Settings::lineWidth()
{
    return readPreference(lineWidth_, "lineWidth", 2.0).toDouble();
}

void Settings::setLineWidth(double value)
{
    lineWidth_ = value;
}

void Settings::saveLineWidth()
{
    savePreference(lineWidth_, "lineWidth");
}

double Settings::pointSize()
{
    return readPreference(pointSize_, "pointSize", 2.0).toDouble();
}

void Settings::setPointSize(double value)
{
    pointSize_ = value;
}

void Settings::savePointSize()
{
    savePreference(pointSize_, "pointSize");
}

unsigned int Settings::defaultColor()
{
    return readPreference(defaultColor_, "defaultColor", 0x00FF00FFu).toUInt();
}

void Settings::setDefaultColor(unsigned int value)
{
    defaultColor_ = value;
}

void Settings::saveDefaultColor()
{
    savePreference(defaultColor_, "defaultColor");
}

unsigned int Settings::selectColor()
{
    return readPreference(selectColor_, "selectColor", 0xFA32FAFFu).toUInt();
}

void Settings::setSelectColor(unsigned int value)
{
    selectColor_ = value;
}

void Settings::saveSelectColor()
{
    savePreference(selectColor_, "selectColor");
}

unsigned int Settings::edgeColor()
{
    return readPreference(edgeColor_, "edgeColor", 0xFF0000FFu).toUInt();
}

void Settings::setEdgeColor(unsigned int value)
{
    edgeColor_ = value;
}

void Settings::saveEdgeColor()
{
    savePreference(edgeColor_, "edgeColor");
}

unsigned int Settings::facetSelectColor()
{
    return readPreference(facetSelectColor_, "facetSelectColor", 0xFA32FAFFu).toUInt();
}

void Settings::setFacetSelectColor(unsigned int value)
{
    facetSelectColor_ = value;
}

void Settings::saveFacetSelectColor()
{
    savePreference(facetSelectColor_, "facetSelectColor");
}

bool Settings::showConstructionLines()
{
    return readPreference(showConstructionLines_, "showConstructionLines", false).toBool();
}

void Settings::setShowConstructionLines(bool value)
{
    showConstructionLines_ = value;
}

void Settings::saveShowConstructionLines()
{
    savePreference(showConstructionLines_, "showConstructionLines");
}

double Settings::solidThickness()
{
    return readPreference(solidThickness_, "solidThickness", 0.5).toDouble();
}

void Settings::setSolidThickness(double value)
{
    solidThickness_ = value;
}

void Settings::saveSolidThickness()
{
    savePreference(solidThickness_, "solidThickness");
}

bool Settings::viewFacets()
{
    return readPreference(viewFacets_, "viewFacets", true).toBool();
}

void Settings::setViewFacets(bool value)
{
    viewFacets_ = value;
}

void Settings::saveViewFacets()
{
    savePreference(viewFacets_, "viewFacets");
}

double Settings::pointDefaultRadius()
{
    return readPreference(pointDefaultRadius_, "pointDefaultRadius", 0.1).toDouble();
}

void Settings::setPointDefaultRadius(double value)
{
    pointDefaultRadius_ = value;
}

void Settings::savePointDefaultRadius()
{
    savePreference(pointDefaultRadius_, "pointDefaultRadius");
}

double Settings::loadNodeDefaultRadius()
{
    return readPreference(nodeDefaultRadius_, "nodeDefaultRadius", 0.05).toDouble();
}

void Settings::setNodeDefaultRadius(double value)
{
    nodeDefaultRadius_ = value;
}

void Settings::saveNodeDefaultRadius()
{
    savePreference(nodeDefaultRadius_, "nodeDefaultRadius");
}

bool Settings::viewLines()
{
    return readPreference(viewLines_, "viewLines", true).toBool();
}

void Settings::setViewLines(bool value)
{
    viewLines_ = value;
}

void Settings::saveViewLines()
{
    savePreference(viewLines_, "viewLines");
}

unsigned int Settings::lineDefaultColor()
{
    return readPreference(lineDefaultColor_, "lineDefaultColor", 0x334D33FFu).toUInt();
}

void Settings::setLineDefaultColor(unsigned int value)
{
    lineDefaultColor_ = value;
}

void Settings::saveLineDefaultColor()
{
    savePreference(lineDefaultColor_, "lineDefaultColor");
}

unsigned int Settings::lineSelectColor()
{
    return readPreference(lineSelectColor_, "lineSelectColor", 0xC445C4FFu).toUInt();
}

void Settings::setLineSelectColor(unsigned int value)
{
    lineSelectColor_ = value;
}

void Settings::saveLineSelectColor()
{
    savePreference(lineSelectColor_, "lineSelectColor");
}

QString Settings::reportHeaderPath()
{
    return readPreference(reportHeaderPath_, "reportHeaderPath", QVariant(QString())).toString();
}

void Settings::setReportHeaderPath(const QString& value)
{
    reportHeaderPath_ = value;
}

void Settings::saveReportHeaderPath()
{
    savePreference(reportHeaderPath_, "reportHeaderPath");
}

bool Settings::deleteLoadDonotShowDialog()
{
    return readPreference(deleteLoadDonotShowDialog_, "deleteLoadDonotShowDialog", false).toBool();
}

void Settings::setDeleteLoadDonotShowDialog(bool value)
{
    deleteLoadDonotShowDialog_ = value;
}

void Settings::saveDeleteLoadDonotShowDialog()
{
    savePreference(deleteLoadDonotShowDialog_, "deleteLoadDonotShowDialog");
}

QString Settings::defaultAssessor()
{
    return readPreference(defaultAssessor_, "defaultAssessor", QString()).toString();
}

void Settings::setDefaultAssessor(const QString& name)
{
    defaultAssessor_ = name;
}

void Settings::saveDefaultAssessor()
{
    savePreference(defaultAssessor_, "defaultAssessor");
}

QString Settings::defaultOrganization()
{
    return readPreference(defaultOrganization_, "defaultOrganization", QString()).toString();
}

void Settings::setDefaultOrganization(const QString& name)
{
    defaultOrganization_ = name;
}

void Settings::saveDefaultOrganization()
{
    savePreference(defaultOrganization_, "defaultOrganization");
}

bool Settings::includeInitialGeometryInAnimation()
{
    return readPreference(includeInitialGeometryInAnimation_, "includeInitialGeometryInAnimation", false).toBool();
}

void Settings::setIncludeInitialGeometryInAnimation(bool value)
{
    includeInitialGeometryInAnimation_ = value;
}

void Settings::saveIncludeInitialGeometryInAnimation()
{
    savePreference(includeInitialGeometryInAnimation_, "includeInitialGeometryInAnimation");
}

bool Settings::includeInterimSolutionsInAnimation()
{
    return readPreference(includeInterimSolutionsInAnimation_, "includeInterimSolutionsInAnimation", false).toBool();
}

void Settings::setIncludeInterimSolutionsInAnimation(bool value)
{
    includeInterimSolutionsInAnimation_ = value;
}

void Settings::saveIncludeInterimSolutionsInAnimation()
{
    savePreference(includeInterimSolutionsInAnimation_, "includeInterimSolutionsInAnimation");
}

int Settings::displayNodesInAnimation()
{
    return readPreference(displayNodesInAnimation_, "displayNodesInAnimation", 0).toInt();
}

void Settings::setDisplayNodesInAnimation(int value)
{
    displayNodesInAnimation_ = value;
}

void Settings::saveDisplayNodesInAnimation()
{
    savePreference(displayNodesInAnimation_, "displayNodesInAnimation");
}

bool Settings::includeFinalSolutionUnDeformedInAnimation()
{
    return readPreference(includeFinalSolutionUnDeformedInAnimation_, "includeFinalSolutionUnDeformedInAnimation", false).toBool();
}

void Settings::setIncludeFinalSolutionUnDeformedInAnimation(bool value)
{
    includeFinalSolutionUnDeformedInAnimation_ = value;
}

void Settings::saveIncludeFinalSolutionUnDeformedInAnimation()
{
    savePreference(includeFinalSolutionUnDeformedInAnimation_, "includeFinalSolutionUnDeformedInAnimation");
}

bool Settings::includeFinalSolutionDeformedInAnimation()
{
    return readPreference(includeFinalSolutionDeformedInAnimation_, "includeFinalSolutionDeformedInAnimation", true).toBool();
}

void Settings::setIncludeFinalSolutionDeformedInAnimation(bool value)
{
    includeFinalSolutionDeformedInAnimation_ = value;
}

void Settings::saveIncludeFinalSolutionDeformedInAnimation()
{
    savePreference(includeFinalSolutionDeformedInAnimation_, "includeFinalSolutionDeformedInAnimation");
}

bool Settings::enableDirectRendering()
{
    return readPreference(enableDirectRendering_, "enableDirectRendering", true).toBool();
}

void Settings::setEnableDirectRendering(bool value)
{
    enableDirectRendering_ = value;
}

void Settings::loadEnableDirectRendering()
{
    enableDirectRendering_ = QVariant();
    enableDirectRendering();
}

double Settings::hatchWidth()
{
    return readPreference(hatchWidth_, "hatchWidth", 0.25).toDouble();
}

void Settings::setHatchWidth(double value)
{
    hatchWidth_ = value;
}

void Settings::saveHatchWidth()
{
    savePreference(hatchWidth_, "hatchWidth");
}

bool Settings::lineIsDot()
{
    return readPreference(lineIsDot_, "lineIsDot", false).toBool();
}

void Settings::setLineIsDot(bool value)
{
    lineIsDot_ = value;
}

void Settings::saveLineIsDot()
{
    savePreference(lineIsDot_, "lineIsDot");
}

bool Settings::loadEnable3dView()
{
    return readPreference(enable3dView_, "enable3dView", false).toBool();
}

void Settings::setEnable3dView(bool enable)
{
    enable3dView_ = enable;
}

void Settings::saveEnable3dView()
{
    savePreference(enable3dView_, "enable3dView");
}

bool Settings::useProxy()
{
    return readPreference(useProxy_, "useProxy", false).toBool();
}

void Settings::setUseProxy(bool use)
{
    useProxy_ = use;
}

void Settings::saveUseProxy()
{
    savePreference(useProxy_, "useProxy");
}

QString Settings::proxyServerName()
{
    return readPreference(proxyServerName_, "proxyServerName", QString()).toString();
}

void Settings::setProxyServerName(const QString& name)
{
    proxyServerName_ = name;
}

void Settings::saveProxyServerName()
{
    savePreference(proxyServerName_, "proxyServerName");
}

QString Settings::proxyPortNumber()
{
    return readPreference(proxyPortNumber_, "proxyPortNumber", QString()).toString();
}

void Settings::setProxyPortNumber(const QString& port)
{
    proxyPortNumber_ = port;
}

void Settings::saveProxyPortNumber()
{
    savePreference(proxyPortNumber_, "proxyPortNumber");
}

QString Settings::updateServer()
{
    return readPreference(updateServer_, "updateServer", QString()).toString();
}

void Settings::setUpdateServer(const QString& base)
{
    updateServer_ = base;
}

void Settings::saveUpdateServer()
{
    savePreference(updateServer_, "updateServer");
}

bool Settings::showStartUpDialog()
{
    return readPreference(showStartUpDialog_, "showStartUpDialog", true).toBool();
}

void Settings::setShowStartUpDialog(bool show)
{
    showStartUpDialog_ = show;
}

void Settings::saveShowStartUpDialog()
{
    savePreference(showStartUpDialog_, "showStartUpDialog");
}

bool Settings::firstTimeToGenerateReport()
{
    return readPreference(firstTimeToGenerateReport_, "firstTimeToGenerateReport", true).toBool();
}

void Settings::setFirstTimeToGenerateReport(bool first)
{
    firstTimeToGenerateReport_ = first;
}

void Settings::saveFirstTimeToGenerateReport()
{
    savePreference(firstTimeToGenerateReport_, "firstTimeToGenerateReport");
}

bool Settings::allowUnlimitedFreeBodyDiagrams()
{
    return readPreference(allowUnlimitedFreeBodyDiagrams_, "allowUnlimitedFreeBodyDiagrams", false).toBool();
}

void Settings::setAllowUnlimitedFreeBodyDiagrams(bool allow)
{
    allowUnlimitedFreeBodyDiagrams_ = allow;
}

void Settings::updateArrows()
{
    // The scene objects refresh their arrows once the scene layer exists.
}

bool Settings::showGrid()
{
    return readPreference(showGrid_, "showGrid", false).toBool();
}

void Settings::setShowGrid(bool value)
{
    showGrid_ = value;
}

void Settings::saveShowGrid()
{
    savePreference(showGrid_, "showGrid");
}

double Settings::xSpacing()
{
    return readPreference(xSpacing_, "xSpacing", 0.2).toDouble();
}

void Settings::setXSpacing(double value)
{
    xSpacing_ = value;
}

void Settings::saveXSpacing()
{
    savePreference(xSpacing_, "xSpacing");
}

double Settings::ySpacing()
{
    return readPreference(ySpacing_, "ySpacing", 0.2).toDouble();
}

void Settings::setYSpacing(double value)
{
    ySpacing_ = value;
}

void Settings::saveYSpacing()
{
    savePreference(ySpacing_, "ySpacing");
}

int Settings::xIntervals()
{
    return readPreference(xIntervals_, "xIntervals", 4).toInt();
}

void Settings::setXIntervals(int value)
{
    xIntervals_ = value;
}

void Settings::saveXIntervals()
{
    savePreference(xIntervals_, "xIntervals");
}

int Settings::yIntervals()
{
    return readPreference(yIntervals_, "yIntervals", 4).toInt();
}

void Settings::setYIntervals(int value)
{
    yIntervals_ = value;
}

void Settings::saveYIntervals()
{
    savePreference(yIntervals_, "yIntervals");
}

bool Settings::autoCalculateExtents()
{
    return readPreference(autoCalculateExtents_, "autoCalculateExtents", false).toBool();
}

void Settings::setAutoCalculateExtents(bool value)
{
    autoCalculateExtents_ = value;
}

void Settings::saveAutoCalculateExtents()
{
    savePreference(autoCalculateExtents_, "autoCalculateExtents");
}

double Settings::minExtentX()
{
    return readPreference(minExtentX_, "minExtentX", -1.0).toDouble();
}

void Settings::setMinExtentX(double value)
{
    minExtentX_ = value;
}

void Settings::saveMinExtentX()
{
    savePreference(minExtentX_, "minExtentX");
}

double Settings::minExtentY()
{
    return readPreference(minExtentY_, "minExtentY", -1.0).toDouble();
}

void Settings::setMinExtentY(double value)
{
    minExtentY_ = value;
}

void Settings::saveMinExtentY()
{
    savePreference(minExtentY_, "minExtentY");
}

double Settings::maxExtentX()
{
    return readPreference(maxExtentX_, "maxExtentX", 1.0).toDouble();
}

void Settings::setMaxExtentX(double value)
{
    maxExtentX_ = value;
}

void Settings::saveMaxExtentX()
{
    savePreference(maxExtentX_, "maxExtentX");
}

double Settings::maxExtentY()
{
    return readPreference(maxExtentY_, "maxExtentY", 1.0).toDouble();
}

void Settings::setMaxExtentY(double value)
{
    maxExtentY_ = value;
}

void Settings::saveMaxExtentY()
{
    savePreference(maxExtentY_, "maxExtentY");
}

bool Settings::snap()
{
    return readPreference(snap_, "snap", true).toBool();
}

void Settings::setSnap(bool value)
{
    snap_ = value;
}

void Settings::saveSnap()
{
    savePreference(snap_, "snap");
}

int Settings::snapTypes()
{
    return readPreference(snapTypes_, "snapTypes", 22).toInt();
}

void Settings::setSnapTypes(int value)
{
    snapTypes_ = value;
}

void Settings::saveSnapTypes()
{
    savePreference(snapTypes_, "snapTypes");
}

double Settings::snapSensitivity()
{
    return readPreference(snapSensitivity_, "snapSensitivity", 0.1).toDouble();
}

void Settings::setSnapSensitivity(double value)
{
    snapSensitivity_ = value;
}

void Settings::saveSnapSensitivity()
{
    savePreference(snapSensitivity_, "snapSensitivity");
}

int Settings::snapMarkerSize()
{
    return readPreference(snapMarkerSize_, "snapMarkerSize", 1).toInt();
}

void Settings::setSnapMarkerSize(int value)
{
    snapMarkerSize_ = value;
}

void Settings::saveSnapMarkerSize()
{
    savePreference(snapMarkerSize_, "snapMarkerSize");
}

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
    const QDate today = QDate::currentDate();
    qSettings()->setValue(key("updateDateY"), today.year());
    qSettings()->setValue(key("updateDateM"), today.month());
    qSettings()->setValue(key("updateDateD"), today.day());
}

QDate Settings::updateDate() const
{
    return QDate(qSettings()->value(key("updateDateY"), 0).toInt(), qSettings()->value(key("updateDateM"), 0).toInt(),
                 qSettings()->value(key("updateDateD"), 0).toInt());
}

namespace {

// A stored value in the default's type; what does not convert reads as the default.
QVariant storedPreference(const char* name, const QVariant& defaultValue)
{
    QVariant value = Settings::qSettings()->value(Settings::key(name), defaultValue);
    if (!value.convert(static_cast<int>(defaultValue.type())))
        return defaultValue;
    return value;
}

void storePreference(const char* name, const QVariant& value)
{
    Settings::qSettings()->setValue(Settings::key(name), value);
}

} // namespace

bool Settings::showKeys() const
{
    return storedPreference("showKeys", false).toBool();
}

void Settings::setShowKeys(bool show)
{
    storePreference("showKeys", show);
}

int Settings::displayStillStyle() const
{
    const int style = storedPreference("displayStillStyle", 1).toInt();
    return style >= 0 && style <= 2 ? style : 1;
}

void Settings::setDisplayStillStyle(int style)
{
    storePreference("displayStillStyle", style);
}

bool Settings::showNewProjectDialog() const
{
    return storedPreference("showNewProjectDialog", true).toBool();
}

void Settings::setShowNewProjectDialog(bool show)
{
    storePreference("showNewProjectDialog", show);
}

bool Settings::showTip() const
{
    return storedPreference("showTip", true).toBool();
}

void Settings::setShowTip(bool show)
{
    storePreference("showTip", show);
}

bool Settings::showLassoDialog() const
{
    return storedPreference("showLassoDialog", true).toBool();
}

void Settings::setShowLassoDialog(bool show)
{
    storePreference("showLassoDialog", show);
}

int Settings::checkForUpdatePeriod() const
{
    return storedPreference("checkForUpdatePeriod", 7).toInt();
}

void Settings::setCheckForUpdatePeriod(int days)
{
    storePreference("checkForUpdatePeriod", days);
}

bool Settings::informIfConnectionFailed() const
{
    return storedPreference("informIfConnectionFailed", false).toBool();
}

void Settings::setInformIfConnectionFailed(bool inform)
{
    storePreference("informIfConnectionFailed", inform);
}

bool Settings::isSwitchUnitsOnStartup() const
{
    return storedPreference("isSwitchUnitsOnStartup", false).toBool();
}

void Settings::setIsSwitchUnitsOnStartup(bool on)
{
    storePreference("isSwitchUnitsOnStartup", on);
}

} // namespace clf

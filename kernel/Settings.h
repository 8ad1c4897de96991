#pragma once

#include "kernel/BaseSettings.h"
#include "kernel/Preference.h"

#include <QByteArray>
#include <QDateTime>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>

class QSettings;

namespace clf {

// Names the settings location of the product family ("ZELK2.x"); the
// product sets it before any setting is read.
inline QString productFamilyName;

// Whether every load case keeps its own view of the model (true, "Standard")
// or all share one viewpoint (false, "Bridge"). Set by the product's
// preferences; not stored.
inline bool standardViewpoint = true;

// The framework's preferences and window state in the user's settings store,
// under "/defaultOptions/<name>". Preferences are read once per run and
// cached; window-state values go straight through the store at every call.
class Settings : public BaseSettings {
public:
    // Name of the layer whose settings object is in use; the application
    // layers set it while they are built.
    static const char* level;

    Settings();
    ~Settings() override;

    // The settings object of the running layer, or null (with an
    // internal-error line) when none is registered under Settings::level.
    static Settings* instance();
    // The shared store, made on first use.
    static QSettings* qSettings();
    // A store of the user's settings of the organisation's application, as
    // QSettings(organisation, application) makes it, unless one of the files
    // it would read is not a regular file (a FIFO would block the start, a
    // device would be read without end): each such file is named in one
    // line, is never read or written, and the defaults serve. The store then
    // reads and writes the user's own file alone, or, when that one is the
    // special file, keeps its values in memory.
    static QSettings* openStore(const QString& organisation, const QString& application);
    // The key of a preference: "/defaultOptions/" + name.
    static QString key(const char* name);

    // Window state.
    QDateTime firstRunTime() const;
    void setFirstRunTime(const QDateTime& time);
    int formH() const;
    void setFormH(int height);
    bool isMaximized() const;
    void setIsMaximized(bool maximized);
    QByteArray formState() const;
    void setFormState(const QByteArray& state);
    int formW() const;
    void setFormW(int width);
    int formX() const;
    void setFormX(int x);
    int formY() const;
    void setFormY(int y);
    QStringList physicalRecentFiles() const;
    // Keeps at most the first 20 files.
    void setPhysicalRecentFiles(QStringList files);
    QDateTime mostRecentSaveTime() const;
    void setMostRecentSaveTime(const QDateTime& time);
    // The stored style name, or the style in use when none is stored.
    QString style() const;
    void setStyle(const QString& name);
    QByteArray viewersState() const;
    void setViewersState(const QByteArray& state);
    // The file the mechanism animation is written to; empty until chosen.
    QString animationPath() const;
    void setAnimationPath(const QString& path);
    // The downloaded update waiting for the user; written at once.
    bool isUpdateAvailable() const;
    void setIsUpdateAvailable(bool available);
    // Today's date as the day the update was dealt with, in "updateDateY",
    // "updateDateM" and "updateDateD"; invalid while none is stored.
    void storeUpdateDate();
    QDate updateDate() const;

    // Cached preferences: getter, setter and save.
    QString counterString();
    void setCounterString(const QString& counter);
    void saveCounterString();
    bool isNormalClose();
    void setIsNormalClose(bool normal);
    void saveIsNormalClose();
    QString language();
    void setLanguage(const QString& language);
    void saveLanguage();
    QString homePath();
    void setHomePath(const QString& path);
    void saveHomePath();
    bool outputToConsoleInGUImode();
    void setOutputToConsoleInGUImode(bool toConsole);
    void saveOutputToConsoleInGUImode();
    bool useProxy();
    void setUseProxy(bool use);
    void saveUseProxy();
    QString proxyServerName();
    void setProxyServerName(const QString& name);
    void saveProxyServerName();
    QString proxyPortNumber();
    void setProxyPortNumber(const QString& port);
    void saveProxyPortNumber();
    // Scheme, host, port and path the update check asks (default empty: no
    // check is sent).
    QString updateServer();
    void setUpdateServer(const QString& base);
    void saveUpdateServer();
    bool showStartUpDialog();
    void setShowStartUpDialog(bool show);
    void saveShowStartUpDialog();
    // True until the first report was prepared.
    bool firstTimeToGenerateReport();
    void setFirstTimeToGenerateReport(bool first);
    void saveFirstTimeToGenerateReport();
    // Free-body diagrams in reports whatever the target number of nodes
    // (default false); read once, no dialog writes it.
    bool allowUnlimitedFreeBodyDiagrams();
    void setAllowUnlimitedFreeBodyDiagrams(bool allow);

    bool isImperialUnits();
    void setIsImperialUnits(bool imperial);
    void saveIsImperialUnits();
    // Whether a new load definition takes a value that is a whole number in
    // imperial units (default true).
    bool isRoundedUnitValues();
    void setIsRoundedUnitValues(bool rounded);
    void saveIsRoundedUnitValues();
    bool enableAutoSave();
    void setEnableAutoSave(bool enable);
    void saveEnableAutoSave();
    unsigned int minutesToAutoSave();
    void setMinutesToAutoSave(unsigned int minutes);
    void saveMinutesToAutoSave();
    // Packed 0xRRGGBBAA; a facet without colours shows it.
    unsigned int facetDefaultColor();
    void setFacetDefaultColor(unsigned int packed);
    void saveFacetDefaultColor();
    // Whether the busy state may switch the viewer's 3D action (default false).
    bool loadEnable3dView();
    void setEnable3dView(bool enable);
    void saveEnable3dView();

    // Drawing: the snap grid (spacings in metres) and snapping.
    bool showGrid();
    void setShowGrid(bool value);
    void saveShowGrid();
    double xSpacing();
    void setXSpacing(double value);
    void saveXSpacing();
    double ySpacing();
    void setYSpacing(double value);
    void saveYSpacing();
    int xIntervals();
    void setXIntervals(int value);
    void saveXIntervals();
    int yIntervals();
    void setYIntervals(int value);
    void saveYIntervals();
    bool autoCalculateExtents();
    void setAutoCalculateExtents(bool value);
    void saveAutoCalculateExtents();
    double minExtentX();
    void setMinExtentX(double value);
    void saveMinExtentX();
    double minExtentY();
    void setMinExtentY(double value);
    void saveMinExtentY();
    double maxExtentX();
    void setMaxExtentX(double value);
    void saveMaxExtentX();
    double maxExtentY();
    void setMaxExtentY(double value);
    void saveMaxExtentY();
    bool snap();
    void setSnap(bool value);
    void saveSnap();
    int snapTypes();
    void setSnapTypes(int value);
    void saveSnapTypes();
    double snapSensitivity();
    void setSnapSensitivity(double value);
    void saveSnapSensitivity();
    int snapMarkerSize();
    void setSnapMarkerSize(int value);
    void saveSnapMarkerSize();

    // Scene appearance.
    // Style of every new scene object's draw style: 0 filled, 1 lines, 2 points.
    int drawStyle();
    void setDrawStyle(int value);
    void saveDrawStyle();
    // Line width and point size of every new draw style, before the limits.
    double lineWidth();
    void setLineWidth(double value);
    void saveLineWidth();
    double pointSize();
    void setPointSize(double value);
    void savePointSize();
    // Packed 0xRRGGBBAA colours of shapes: normal, selected, edges.
    unsigned int defaultColor();
    void setDefaultColor(unsigned int value);
    void saveDefaultColor();
    unsigned int selectColor();
    void setSelectColor(unsigned int value);
    void saveSelectColor();
    unsigned int edgeColor();
    void setEdgeColor(unsigned int value);
    void saveEdgeColor();
    // Selected facets.
    unsigned int facetSelectColor();
    void setFacetSelectColor(unsigned int value);
    void saveFacetSelectColor();
    // Whether a new project scene shows its construction lines.
    bool showConstructionLines();
    void setShowConstructionLines(bool value);
    void saveShowConstructionLines();
    // Thickness of every new scene polygon, and whether it starts shown.
    double solidThickness();
    void setSolidThickness(double value);
    void saveSolidThickness();
    bool viewFacets();
    void setViewFacets(bool value);
    void saveViewFacets();
    // Radius of scene points and of lines drawn as cylinders.
    double pointDefaultRadius();
    void setPointDefaultRadius(double value);
    void savePointDefaultRadius();
    // Radius factor of the ground-structure nodes' cylinders (of the
    // project's diagonal, halved).
    double loadNodeDefaultRadius();
    void setNodeDefaultRadius(double value);
    void saveNodeDefaultRadius();
    // Whether new scene lines start shown.
    bool viewLines();
    void setViewLines(bool value);
    void saveViewLines();
    // Packed colours of scene lines: normal and selected.
    unsigned int lineDefaultColor();
    void setLineDefaultColor(unsigned int value);
    void saveLineDefaultColor();
    unsigned int lineSelectColor();
    void setLineSelectColor(unsigned int value);
    void saveLineSelectColor();
    // Edge-symbol spacing as a fraction of the project's diagonal.
    double hatchWidth();
    void setHatchWidth(double value);
    void saveHatchWidth();
    // Whether one-sided edge symbols sit on the edge itself (default false).
    bool lineIsDot();
    void setLineIsDot(bool value);
    void saveLineIsDot();

    // The report header's logo file.
    QString reportHeaderPath();
    void setReportHeaderPath(const QString& value);
    void saveReportHeaderPath();
    // Whether deleting a load asks no question.
    bool deleteLoadDonotShowDialog();
    void setDeleteLoadDonotShowDialog(bool value);
    void saveDeleteLoadDonotShowDialog();
    // The engineer and organisation proposed for new projects.
    QString defaultAssessor();
    void setDefaultAssessor(const QString& name);
    void saveDefaultAssessor();
    QString defaultOrganization();
    void setDefaultOrganization(const QString& name);
    void saveDefaultOrganization();
    // What the animation writer puts into an animation.
    bool includeInitialGeometryInAnimation();
    void setIncludeInitialGeometryInAnimation(bool value);
    void saveIncludeInitialGeometryInAnimation();
    bool includeInterimSolutionsInAnimation();
    void setIncludeInterimSolutionsInAnimation(bool value);
    void saveIncludeInterimSolutionsInAnimation();
    int displayNodesInAnimation();
    void setDisplayNodesInAnimation(int value);
    void saveDisplayNodesInAnimation();
    bool includeFinalSolutionUnDeformedInAnimation();
    void setIncludeFinalSolutionUnDeformedInAnimation(bool value);
    void saveIncludeFinalSolutionUnDeformedInAnimation();
    bool includeFinalSolutionDeformedInAnimation();
    void setIncludeFinalSolutionDeformedInAnimation(bool value);
    void saveIncludeFinalSolutionDeformedInAnimation();
    // Direct rendering of the default OpenGL format (default true).
    bool enableDirectRendering();
    void setEnableDirectRendering(bool value);
    // Reads the stored value into the member, whether or not it was set.
    void loadEnableDirectRendering();

    // Significant digits of solve results (default 4).
    int solveAnswerPrecision();
    void setSolveAnswerPrecision(int digits);
    // When the diagnostics dialog shows before a solve: 0 always, 1 for
    // warnings or errors (default), any other value for errors only.
    int onSolveWarningDisplayLevel();
    void setOnSolveWarningDisplayLevel(int level);

    // Preferences that other code also reads or writes straight through the
    // store: every call reads or writes the store, nothing is cached.
    // Whether the property editor lists the objects' key rows (default false).
    bool showKeys() const;
    void setShowKeys(bool show);
    // The 3D view's still style: 0 low, 1 normal (default), 2 high.
    int displayStillStyle() const;
    void setDisplayStillStyle(int style);
    bool showNewProjectDialog() const;
    void setShowNewProjectDialog(bool show);
    // The Quick Tips after a finished wizard.
    bool showTip() const;
    void setShowTip(bool show);
    // The lasso selection's help dialog.
    bool showLassoDialog() const;
    void setShowLassoDialog(bool show);
    // Days between two update checks (default 7); -1 never checks.
    int checkForUpdatePeriod() const;
    void setCheckForUpdatePeriod(int days);
    // Whether a failed update check says so (default false).
    bool informIfConnectionFailed() const;
    void setInformIfConnectionFailed(bool inform);
    // Set when the units were switched: the next start inverts
    // isImperialUnits and clears it.
    bool isSwitchUnitsOnStartup() const;
    void setIsSwitchUnitsOnStartup(bool on);

    // Calls the scene's arrow refresh after an arrow size changed.
    void updateArrows();

    static constexpr int windowMargin = 30;
    static constexpr int recentFilesLimit = 20;

protected:
    // For the layers' settings classes, which register themselves.
    explicit Settings(bool registerAsFramework);

    // The generic path of every preference table: the value by the row's
    // rules (a cached one read from the store once), a new value (kept, or
    // written at once for a direct row), and the kept value's save.
    QVariant value(const Preference& preference) const;
    void setValue(const Preference& preference, const QVariant& value);
    void save(const Preference& preference);
    // Drops the kept value, so the next read goes to the store again.
    void forget(const Preference& preference);
    // Whether a cached row has been read or set in this run.
    bool isKept(const Preference& preference) const;

private:
    // The cached rows' values, by row.
    mutable QHash<const Preference*, QVariant> kept_;
};

} // namespace clf

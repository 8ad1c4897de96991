/*
 * Checks that the preferences in one table read, save and reload with fixed names, types and
 * values. preferenceRows() pairs a name with a read and a write function, readAll() turns the rows
 * into text, storeText() fetches the settings file, and the tests compare both with literal texts.
 * The tests share the QSettings object behind Settings::qSettings(), so the PreferenceTable
 * fixture empties it first and puts the old content back afterwards. Settings objects are built
 * once the store is prepared, and a second one tells saved values from those held in memory only.
 */
#include "kernel/Settings.h"

#include <QFile>
#include <QSettings>

#include <gtest/gtest.h>

#include <functional>

using namespace clf;

namespace {

// Gives a test a Settings object of its own. Values set on one such object are not seen by the
// next unless they reached the store, and the write test depends on that: it sets
// solveAnswerPrecision to 159 on one object and reads 4 from the next.
class FreshSettings : public Settings {
public:
    FreshSettings()
        : Settings(false)
    {
    }
};

struct PreferenceRow {
    // Used twice: as the label in the text readAll() builds and, through Settings::key(), as the
    // name the unreadable text is stored under. It must therefore be the exact name of the
    // preference and not a free description.
    const char* name;
    // Takes a non-const Settings, so a row may call a loading method, as enable3dView and
    // nodeDefaultRadius do. The QVariant keeps the getter's own type, which readAll() prints.
    std::function<QVariant(Settings&)> read;
    // Sets the row's test value and, in rows that have a save call, saves it. For rows with a
    // setter alone, the stored text shows whether that setter writes to the store by itself.
    std::function<void(Settings&)> write;
};

// Every preference of the framework, read through its getter and written
// through its setter (and its save, where it has one).
const std::vector<PreferenceRow>& preferenceRows()
{
    // Built on the first call and shared after that. The test numbers and strings follow the row's
    // position counted from zero, so that a value under a wrong key stands out: text6 in row 6,
    // 1015 in row 15, 19.5 in row 19, 121 in row 21. Booleans cannot differ that way. The order
    // here is the order of lines in the texts from readAll(), so a new row needs a line at the
    // same place in four expected texts, and one in the stored text if it is saved.
    static const std::vector<PreferenceRow> rows = {
        {"counterString", [](Settings& s) { return QVariant(s.counterString()); }, [](Settings& s) { s.setCounterString(QStringLiteral("text0")); s.saveCounterString(); }},
        {"isNormalClose", [](Settings& s) { return QVariant(s.isNormalClose()); }, [](Settings& s) { s.setIsNormalClose(true); s.saveIsNormalClose(); }},
        {"language", [](Settings& s) { return QVariant(s.language()); }, [](Settings& s) { s.setLanguage(QStringLiteral("text2")); s.saveLanguage(); }},
        {"homePath", [](Settings& s) { return QVariant(s.homePath()); }, [](Settings& s) { s.setHomePath(QStringLiteral("text3")); s.saveHomePath(); }},
        {"outputToConsoleInGUImode", [](Settings& s) { return QVariant(s.outputToConsoleInGUImode()); }, [](Settings& s) { s.setOutputToConsoleInGUImode(false); s.saveOutputToConsoleInGUImode(); }},
        {"useProxy", [](Settings& s) { return QVariant(s.useProxy()); }, [](Settings& s) { s.setUseProxy(true); s.saveUseProxy(); }},
        {"proxyServerName", [](Settings& s) { return QVariant(s.proxyServerName()); }, [](Settings& s) { s.setProxyServerName(QStringLiteral("text6")); s.saveProxyServerName(); }},
        {"proxyPortNumber", [](Settings& s) { return QVariant(s.proxyPortNumber()); }, [](Settings& s) { s.setProxyPortNumber(QStringLiteral("text7")); s.saveProxyPortNumber(); }},
        {"updateServer", [](Settings& s) { return QVariant(s.updateServer()); }, [](Settings& s) { s.setUpdateServer(QStringLiteral("text8")); s.saveUpdateServer(); }},
        {"showStartUpDialog", [](Settings& s) { return QVariant(s.showStartUpDialog()); }, [](Settings& s) { s.setShowStartUpDialog(true); s.saveShowStartUpDialog(); }},
        {"firstTimeToGenerateReport", [](Settings& s) { return QVariant(s.firstTimeToGenerateReport()); }, [](Settings& s) { s.setFirstTimeToGenerateReport(false); s.saveFirstTimeToGenerateReport(); }},
        {"allowUnlimitedFreeBodyDiagrams", [](Settings& s) { return QVariant(s.allowUnlimitedFreeBodyDiagrams()); }, [](Settings& s) { s.setAllowUnlimitedFreeBodyDiagrams(true); }},
        {"isImperialUnits", [](Settings& s) { return QVariant(s.isImperialUnits()); }, [](Settings& s) { s.setIsImperialUnits(false); s.saveIsImperialUnits(); }},
        {"isRoundedUnitValues", [](Settings& s) { return QVariant(s.isRoundedUnitValues()); }, [](Settings& s) { s.setIsRoundedUnitValues(true); s.saveIsRoundedUnitValues(); }},
        {"enableAutoSave", [](Settings& s) { return QVariant(s.enableAutoSave()); }, [](Settings& s) { s.setEnableAutoSave(false); s.saveEnableAutoSave(); }},
        {"minutesToAutoSave", [](Settings& s) { return QVariant(s.minutesToAutoSave()); }, [](Settings& s) { s.setMinutesToAutoSave(1015u); s.saveMinutesToAutoSave(); }},
        {"facetDefaultColor", [](Settings& s) { return QVariant(s.facetDefaultColor()); }, [](Settings& s) { s.setFacetDefaultColor(1016u); s.saveFacetDefaultColor(); }},
        {"enable3dView", [](Settings& s) { return QVariant(s.loadEnable3dView()); }, [](Settings& s) { s.setEnable3dView(true); s.saveEnable3dView(); }},
        {"showGrid", [](Settings& s) { return QVariant(s.showGrid()); }, [](Settings& s) { s.setShowGrid(false); s.saveShowGrid(); }},
        {"xSpacing", [](Settings& s) { return QVariant(s.xSpacing()); }, [](Settings& s) { s.setXSpacing(19.5); s.saveXSpacing(); }},
        {"ySpacing", [](Settings& s) { return QVariant(s.ySpacing()); }, [](Settings& s) { s.setYSpacing(20.5); s.saveYSpacing(); }},
        {"xIntervals", [](Settings& s) { return QVariant(s.xIntervals()); }, [](Settings& s) { s.setXIntervals(121); s.saveXIntervals(); }},
        {"yIntervals", [](Settings& s) { return QVariant(s.yIntervals()); }, [](Settings& s) { s.setYIntervals(122); s.saveYIntervals(); }},
        {"autoCalculateExtents", [](Settings& s) { return QVariant(s.autoCalculateExtents()); }, [](Settings& s) { s.setAutoCalculateExtents(true); s.saveAutoCalculateExtents(); }},
        {"minExtentX", [](Settings& s) { return QVariant(s.minExtentX()); }, [](Settings& s) { s.setMinExtentX(24.5); s.saveMinExtentX(); }},
        {"minExtentY", [](Settings& s) { return QVariant(s.minExtentY()); }, [](Settings& s) { s.setMinExtentY(25.5); s.saveMinExtentY(); }},
        {"maxExtentX", [](Settings& s) { return QVariant(s.maxExtentX()); }, [](Settings& s) { s.setMaxExtentX(26.5); s.saveMaxExtentX(); }},
        {"maxExtentY", [](Settings& s) { return QVariant(s.maxExtentY()); }, [](Settings& s) { s.setMaxExtentY(27.5); s.saveMaxExtentY(); }},
        {"snap", [](Settings& s) { return QVariant(s.snap()); }, [](Settings& s) { s.setSnap(false); s.saveSnap(); }},
        {"snapTypes", [](Settings& s) { return QVariant(s.snapTypes()); }, [](Settings& s) { s.setSnapTypes(129); s.saveSnapTypes(); }},
        {"snapSensitivity", [](Settings& s) { return QVariant(s.snapSensitivity()); }, [](Settings& s) { s.setSnapSensitivity(30.5); s.saveSnapSensitivity(); }},
        {"snapMarkerSize", [](Settings& s) { return QVariant(s.snapMarkerSize()); }, [](Settings& s) { s.setSnapMarkerSize(131); s.saveSnapMarkerSize(); }},
        {"drawStyle", [](Settings& s) { return QVariant(s.drawStyle()); }, [](Settings& s) { s.setDrawStyle(132); s.saveDrawStyle(); }},
        {"lineWidth", [](Settings& s) { return QVariant(s.lineWidth()); }, [](Settings& s) { s.setLineWidth(33.5); s.saveLineWidth(); }},
        {"pointSize", [](Settings& s) { return QVariant(s.pointSize()); }, [](Settings& s) { s.setPointSize(34.5); s.savePointSize(); }},
        {"defaultColor", [](Settings& s) { return QVariant(s.defaultColor()); }, [](Settings& s) { s.setDefaultColor(1035u); s.saveDefaultColor(); }},
        {"selectColor", [](Settings& s) { return QVariant(s.selectColor()); }, [](Settings& s) { s.setSelectColor(1036u); s.saveSelectColor(); }},
        {"edgeColor", [](Settings& s) { return QVariant(s.edgeColor()); }, [](Settings& s) { s.setEdgeColor(1037u); s.saveEdgeColor(); }},
        {"facetSelectColor", [](Settings& s) { return QVariant(s.facetSelectColor()); }, [](Settings& s) { s.setFacetSelectColor(1038u); s.saveFacetSelectColor(); }},
        {"showConstructionLines", [](Settings& s) { return QVariant(s.showConstructionLines()); }, [](Settings& s) { s.setShowConstructionLines(true); s.saveShowConstructionLines(); }},
        {"solidThickness", [](Settings& s) { return QVariant(s.solidThickness()); }, [](Settings& s) { s.setSolidThickness(40.5); s.saveSolidThickness(); }},
        {"viewFacets", [](Settings& s) { return QVariant(s.viewFacets()); }, [](Settings& s) { s.setViewFacets(true); s.saveViewFacets(); }},
        {"pointDefaultRadius", [](Settings& s) { return QVariant(s.pointDefaultRadius()); }, [](Settings& s) { s.setPointDefaultRadius(42.5); s.savePointDefaultRadius(); }},
        {"nodeDefaultRadius", [](Settings& s) { return QVariant(s.loadNodeDefaultRadius()); }, [](Settings& s) { s.setNodeDefaultRadius(43.5); s.saveNodeDefaultRadius(); }},
        {"viewLines", [](Settings& s) { return QVariant(s.viewLines()); }, [](Settings& s) { s.setViewLines(false); s.saveViewLines(); }},
        {"lineDefaultColor", [](Settings& s) { return QVariant(s.lineDefaultColor()); }, [](Settings& s) { s.setLineDefaultColor(1045u); s.saveLineDefaultColor(); }},
        {"lineSelectColor", [](Settings& s) { return QVariant(s.lineSelectColor()); }, [](Settings& s) { s.setLineSelectColor(1046u); s.saveLineSelectColor(); }},
        {"hatchWidth", [](Settings& s) { return QVariant(s.hatchWidth()); }, [](Settings& s) { s.setHatchWidth(47.5); s.saveHatchWidth(); }},
        {"lineIsDot", [](Settings& s) { return QVariant(s.lineIsDot()); }, [](Settings& s) { s.setLineIsDot(false); s.saveLineIsDot(); }},
        {"reportHeaderPath", [](Settings& s) { return QVariant(s.reportHeaderPath()); }, [](Settings& s) { s.setReportHeaderPath(QStringLiteral("text49")); s.saveReportHeaderPath(); }},
        {"deleteLoadDonotShowDialog", [](Settings& s) { return QVariant(s.deleteLoadDonotShowDialog()); }, [](Settings& s) { s.setDeleteLoadDonotShowDialog(false); s.saveDeleteLoadDonotShowDialog(); }},
        {"defaultAssessor", [](Settings& s) { return QVariant(s.defaultAssessor()); }, [](Settings& s) { s.setDefaultAssessor(QStringLiteral("text51")); s.saveDefaultAssessor(); }},
        {"defaultOrganization", [](Settings& s) { return QVariant(s.defaultOrganization()); }, [](Settings& s) { s.setDefaultOrganization(QStringLiteral("text52")); s.saveDefaultOrganization(); }},
        {"includeInitialGeometryInAnimation", [](Settings& s) { return QVariant(s.includeInitialGeometryInAnimation()); }, [](Settings& s) { s.setIncludeInitialGeometryInAnimation(true); s.saveIncludeInitialGeometryInAnimation(); }},
        {"includeInterimSolutionsInAnimation", [](Settings& s) { return QVariant(s.includeInterimSolutionsInAnimation()); }, [](Settings& s) { s.setIncludeInterimSolutionsInAnimation(false); s.saveIncludeInterimSolutionsInAnimation(); }},
        {"displayNodesInAnimation", [](Settings& s) { return QVariant(s.displayNodesInAnimation()); }, [](Settings& s) { s.setDisplayNodesInAnimation(155); s.saveDisplayNodesInAnimation(); }},
        {"includeFinalSolutionUnDeformedInAnimation", [](Settings& s) { return QVariant(s.includeFinalSolutionUnDeformedInAnimation()); }, [](Settings& s) { s.setIncludeFinalSolutionUnDeformedInAnimation(false); s.saveIncludeFinalSolutionUnDeformedInAnimation(); }},
        {"includeFinalSolutionDeformedInAnimation", [](Settings& s) { return QVariant(s.includeFinalSolutionDeformedInAnimation()); }, [](Settings& s) { s.setIncludeFinalSolutionDeformedInAnimation(true); s.saveIncludeFinalSolutionDeformedInAnimation(); }},
        {"enableDirectRendering", [](Settings& s) { return QVariant(s.enableDirectRendering()); }, [](Settings& s) { s.setEnableDirectRendering(false); }},
        {"solveAnswerPrecision", [](Settings& s) { return QVariant(s.solveAnswerPrecision()); }, [](Settings& s) { s.setSolveAnswerPrecision(159); }},
        {"onSolveWarningDisplayLevel", [](Settings& s) { return QVariant(s.onSolveWarningDisplayLevel()); }, [](Settings& s) { s.setOnSolveWarningDisplayLevel(160); }},
        {"showKeys", [](Settings& s) { return QVariant(s.showKeys()); }, [](Settings& s) { s.setShowKeys(true); }},
        {"displayStillStyle", [](Settings& s) { return QVariant(s.displayStillStyle()); }, [](Settings& s) { s.setDisplayStillStyle(162); }},
        {"showNewProjectDialog", [](Settings& s) { return QVariant(s.showNewProjectDialog()); }, [](Settings& s) { s.setShowNewProjectDialog(true); }},
        {"showTip", [](Settings& s) { return QVariant(s.showTip()); }, [](Settings& s) { s.setShowTip(false); }},
        {"showLassoDialog", [](Settings& s) { return QVariant(s.showLassoDialog()); }, [](Settings& s) { s.setShowLassoDialog(true); }},
        {"checkForUpdatePeriod", [](Settings& s) { return QVariant(s.checkForUpdatePeriod()); }, [](Settings& s) { s.setCheckForUpdatePeriod(166); }},
        {"informIfConnectionFailed", [](Settings& s) { return QVariant(s.informIfConnectionFailed()); }, [](Settings& s) { s.setInformIfConnectionFailed(true); }},
        {"isSwitchUnitsOnStartup", [](Settings& s) { return QVariant(s.isSwitchUnitsOnStartup()); }, [](Settings& s) { s.setIsSwitchUnitsOnStartup(false); }},
    };
    return rows;
}

// Prints a line for each row as name=type:value, for example xSpacing=double:0.2. The type is part
// of the text, so a getter changed from uint to int fails the comparison even when the number
// stays the same.
QString readAll(Settings& settings)
{
    QString text;
    for (const PreferenceRow& row : preferenceRows()) {
        const QVariant value = row.read(settings);
        // The arg() call with three arguments fills all places in one pass, so a percent sign
        // followed by a digit inside a value is not taken for another place. QVariant::toString()
        // writes a bool as true or false.
        text += QStringLiteral("%1=%2:%3\n").arg(QLatin1String(row.name), QLatin1String(value.typeName()),
                                                 value.toString());
    }
    return text;
}

// The store's file as another program reads it.
QString storeText()
{
    // QSettings may hold changes in memory for a while; without sync() the file could lag behind
    // what the rows wrote.
    Settings::qSettings()->sync();
    QFile file(Settings::qSettings()->fileName());
    // A store that was never written may have no file. That gives an empty text, just as an empty
    // file does, and the test of the defaults accepts both.
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(file.readAll());
}

// Keeps an actual text for inspection when the environment variable names a directory; otherwise
// it does nothing. The directory has to exist, since QFile does not create it, and a file that
// cannot be opened is passed over without failing the test. An earlier dump of the same name is
// overwritten.
void writeDump(const char* name, const QString& text)
{
    if (qEnvironmentVariableIsEmpty("ZELK_DUMP_PREFERENCES"))
        return;
    // The directory name comes in the system's own 8-bit encoding, unlike the dumped text, which
    // is written as UTF-8.
    QFile file(QString::fromLocal8Bit(qgetenv("ZELK_DUMP_PREFERENCES")) + QLatin1Char('/') + QLatin1String(name));
    if (file.open(QIODevice::WriteOnly))
        file.write(text.toUtf8());
}

// Each test starts from an empty store and leaves it as it found it, so the
// tests after it in the same program see their own settings.
class PreferenceTable : public ::testing::Test {
protected:
    void SetUp() override
    {
        QSettings* store = Settings::qSettings();
        // The copy has to come before clear(), because afterwards saved_ is where the old values
        // are kept. GoogleTest makes a new fixture object for each test, so the list starts out
        // empty.
        for (const QString& key : store->allKeys())
            saved_.append({key, store->value(key)});
        store->clear();
    }
    // GoogleTest runs this after failed expectations too, so a failing test still gives the old
    // settings back.
    void TearDown() override
    {
        QSettings* store = Settings::qSettings();
        // Removes the keys the test added; setting the old values alone would leave, say, a
        // snapTypes of 129 in a store that had none.
        store->clear();
        for (const auto& [key, value] : saved_)
            store->setValue(key, value);
        // storeText() may have put the test's content into the file, so the restored content has
        // to be written there as well.
        store->sync();
    }

private:
    // The keys include their group, as allKeys() gives them, so setValue() puts each value back in
    // its own group.
    QList<QPair<QString, QVariant>> saved_;
};

} // namespace

TEST_F(PreferenceTable, EveryPreferenceReadsItsDefaultFromAnEmptyStore)
{
    // Built after SetUp() has cleared the store, so it finds no stored value whether it reads in
    // its constructor or in a getter.
    FreshSettings settings;
    const QString text = readAll(settings);
    writeDump("defaults.txt", text);
    // The raw literal begins with a line break, so one is put before the text to match; its last
    // line break matches the one that ends the last row. Both sides are std::string, which
    // GoogleTest prints as readable text on a mismatch. The colours have to be unsigned: edgeColor
    // is 4278190335, above the largest int, 2147483647.
    EXPECT_EQ((QLatin1Char('\n') + text).toStdString(), R"(
counterString=QString:0
isNormalClose=bool:true
language=QString:en
homePath=QString:
outputToConsoleInGUImode=bool:true
useProxy=bool:false
proxyServerName=QString:
proxyPortNumber=QString:
updateServer=QString:
showStartUpDialog=bool:true
firstTimeToGenerateReport=bool:true
allowUnlimitedFreeBodyDiagrams=bool:false
isImperialUnits=bool:false
isRoundedUnitValues=bool:true
enableAutoSave=bool:true
minutesToAutoSave=uint:5
facetDefaultColor=uint:3958107135
enable3dView=bool:false
showGrid=bool:false
xSpacing=double:0.2
ySpacing=double:0.2
xIntervals=int:4
yIntervals=int:4
autoCalculateExtents=bool:false
minExtentX=double:-1
minExtentY=double:-1
maxExtentX=double:1
maxExtentY=double:1
snap=bool:true
snapTypes=int:22
snapSensitivity=double:0.1
snapMarkerSize=int:1
drawStyle=int:0
lineWidth=double:2
pointSize=double:2
defaultColor=uint:16711935
selectColor=uint:4197645055
edgeColor=uint:4278190335
facetSelectColor=uint:4197645055
showConstructionLines=bool:false
solidThickness=double:0.5
viewFacets=bool:true
pointDefaultRadius=double:0.1
nodeDefaultRadius=double:0.05
viewLines=bool:true
lineDefaultColor=uint:860697599
lineSelectColor=uint:3292906751
hatchWidth=double:0.25
lineIsDot=bool:false
reportHeaderPath=QString:
deleteLoadDonotShowDialog=bool:false
defaultAssessor=QString:
defaultOrganization=QString:
includeInitialGeometryInAnimation=bool:false
includeInterimSolutionsInAnimation=bool:false
displayNodesInAnimation=int:0
includeFinalSolutionUnDeformedInAnimation=bool:false
includeFinalSolutionDeformedInAnimation=bool:true
enableDirectRendering=bool:true
solveAnswerPrecision=int:4
onSolveWarningDisplayLevel=int:1
showKeys=bool:false
displayStillStyle=int:1
showNewProjectDialog=bool:true
showTip=bool:true
showLassoDialog=bool:true
checkForUpdatePeriod=int:7
informIfConnectionFailed=bool:false
isSwitchUnitsOnStartup=bool:false
)");
    // A getter has to hand out its default without storing it. A default written to the store
    // would look like a choice of the user and stay in force if the default changed later.
    EXPECT_EQ(storeText(), QString()) << "reading writes nothing";
}

TEST_F(PreferenceTable, EveryPreferenceIsWrittenUnderItsKeyWithItsValue)
{
    FreshSettings settings;
    // All writes come before the first read, so a setter that disturbs another row's value shows
    // up, unless that row is written later and hides it.
    for (const PreferenceRow& row : preferenceRows())
        row.write(settings);
    // Read from the same object, so the rows that are kept in memory only show their new values
    // too.
    const QString read = readAll(settings);
    const QString stored = storeText();
    writeDump("written.txt", read);
    writeDump("stored.txt", stored);
    // displayStillStyle is the one row that does not read back what was set: it gets 162 and reads
    // 1, although the stored text below holds 162. Several booleans, such as isNormalClose and
    // viewFacets, are set to the value that is also their default, so for them it is the stored
    // text that proves the write took place.
    EXPECT_EQ((QLatin1Char('\n') + read).toStdString(), R"(
counterString=QString:text0
isNormalClose=bool:true
language=QString:text2
homePath=QString:text3
outputToConsoleInGUImode=bool:false
useProxy=bool:true
proxyServerName=QString:text6
proxyPortNumber=QString:text7
updateServer=QString:text8
showStartUpDialog=bool:true
firstTimeToGenerateReport=bool:false
allowUnlimitedFreeBodyDiagrams=bool:true
isImperialUnits=bool:false
isRoundedUnitValues=bool:true
enableAutoSave=bool:false
minutesToAutoSave=uint:1015
facetDefaultColor=uint:1016
enable3dView=bool:true
showGrid=bool:false
xSpacing=double:19.5
ySpacing=double:20.5
xIntervals=int:121
yIntervals=int:122
autoCalculateExtents=bool:true
minExtentX=double:24.5
minExtentY=double:25.5
maxExtentX=double:26.5
maxExtentY=double:27.5
snap=bool:false
snapTypes=int:129
snapSensitivity=double:30.5
snapMarkerSize=int:131
drawStyle=int:132
lineWidth=double:33.5
pointSize=double:34.5
defaultColor=uint:1035
selectColor=uint:1036
edgeColor=uint:1037
facetSelectColor=uint:1038
showConstructionLines=bool:true
solidThickness=double:40.5
viewFacets=bool:true
pointDefaultRadius=double:42.5
nodeDefaultRadius=double:43.5
viewLines=bool:false
lineDefaultColor=uint:1045
lineSelectColor=uint:1046
hatchWidth=double:47.5
lineIsDot=bool:false
reportHeaderPath=QString:text49
deleteLoadDonotShowDialog=bool:false
defaultAssessor=QString:text51
defaultOrganization=QString:text52
includeInitialGeometryInAnimation=bool:true
includeInterimSolutionsInAnimation=bool:false
displayNodesInAnimation=int:155
includeFinalSolutionUnDeformedInAnimation=bool:false
includeFinalSolutionDeformedInAnimation=bool:true
enableDirectRendering=bool:false
solveAnswerPrecision=int:159
onSolveWarningDisplayLevel=int:160
showKeys=bool:true
displayStillStyle=int:1
showNewProjectDialog=bool:true
showTip=bool:false
showLassoDialog=bool:true
checkForUpdatePeriod=int:166
informIfConnectionFailed=bool:true
isSwitchUnitsOnStartup=bool:false
)");
    // The keys stand in one section, sorted by name and not in row order.
    // allowUnlimitedFreeBodyDiagrams, enableDirectRendering, solveAnswerPrecision and
    // onSolveWarningDisplayLevel are absent: their rows call a setter only, and it does not store.
    // Other rows with a setter only, such as showKeys and checkForUpdatePeriod, do appear, so
    // their setters write to the store themselves. A value equal to the default is written too, as
    // isNormalClose=true shows.
    EXPECT_EQ((QLatin1Char('\n') + stored).toStdString(), R"(
[defaultOptions]
autoCalculateExtents=true
checkForUpdatePeriod=166
counterString=text0
defaultAssessor=text51
defaultColor=1035
defaultOrganization=text52
deleteLoadDonotShowDialog=false
displayNodesInAnimation=155
displayStillStyle=162
drawStyle=132
edgeColor=1037
enable3dView=true
enableAutoSave=false
facetDefaultColor=1016
facetSelectColor=1038
firstTimeToGenerateReport=false
hatchWidth=47.5
homePath=text3
includeFinalSolutionDeformedInAnimation=true
includeFinalSolutionUnDeformedInAnimation=false
includeInitialGeometryInAnimation=true
includeInterimSolutionsInAnimation=false
informIfConnectionFailed=true
isImperialUnits=false
isNormalClose=true
isRoundedUnitValues=true
isSwitchUnitsOnStartup=false
language=text2
lineDefaultColor=1045
lineIsDot=false
lineSelectColor=1046
lineWidth=33.5
maxExtentX=26.5
maxExtentY=27.5
minExtentX=24.5
minExtentY=25.5
minutesToAutoSave=1015
nodeDefaultRadius=43.5
outputToConsoleInGUImode=false
pointDefaultRadius=42.5
pointSize=34.5
proxyPortNumber=text7
proxyServerName=text6
reportHeaderPath=text49
selectColor=1036
showConstructionLines=true
showGrid=false
showKeys=true
showLassoDialog=true
showNewProjectDialog=true
showStartUpDialog=true
showTip=false
snap=false
snapMarkerSize=131
snapSensitivity=30.5
snapTypes=129
solidThickness=40.5
updateServer=text8
useProxy=true
viewFacets=true
viewLines=false
xIntervals=121
xSpacing=19.5
yIntervals=122
ySpacing=20.5
)");
    // Stands for the next start of the program: it shares the store with the first object, but not
    // the values that object holds in memory.
    FreshSettings next;
    const QString reread = readAll(next);
    writeDump("reread.txt", reread);
    // Differs from the text read before in four lines, those of the rows that are not stored:
    // solveAnswerPrecision goes back from 159 to 4, onSolveWarningDisplayLevel from 160 to 1,
    // allowUnlimitedFreeBodyDiagrams to false and enableDirectRendering to true. Making one of
    // them persistent changes its line here and adds one to the stored text.
    EXPECT_EQ((QLatin1Char('\n') + reread).toStdString(), R"(
counterString=QString:text0
isNormalClose=bool:true
language=QString:text2
homePath=QString:text3
outputToConsoleInGUImode=bool:false
useProxy=bool:true
proxyServerName=QString:text6
proxyPortNumber=QString:text7
updateServer=QString:text8
showStartUpDialog=bool:true
firstTimeToGenerateReport=bool:false
allowUnlimitedFreeBodyDiagrams=bool:false
isImperialUnits=bool:false
isRoundedUnitValues=bool:true
enableAutoSave=bool:false
minutesToAutoSave=uint:1015
facetDefaultColor=uint:1016
enable3dView=bool:true
showGrid=bool:false
xSpacing=double:19.5
ySpacing=double:20.5
xIntervals=int:121
yIntervals=int:122
autoCalculateExtents=bool:true
minExtentX=double:24.5
minExtentY=double:25.5
maxExtentX=double:26.5
maxExtentY=double:27.5
snap=bool:false
snapTypes=int:129
snapSensitivity=double:30.5
snapMarkerSize=int:131
drawStyle=int:132
lineWidth=double:33.5
pointSize=double:34.5
defaultColor=uint:1035
selectColor=uint:1036
edgeColor=uint:1037
facetSelectColor=uint:1038
showConstructionLines=bool:true
solidThickness=double:40.5
viewFacets=bool:true
pointDefaultRadius=double:42.5
nodeDefaultRadius=double:43.5
viewLines=bool:false
lineDefaultColor=uint:1045
lineSelectColor=uint:1046
hatchWidth=double:47.5
lineIsDot=bool:false
reportHeaderPath=QString:text49
deleteLoadDonotShowDialog=bool:false
defaultAssessor=QString:text51
defaultOrganization=QString:text52
includeInitialGeometryInAnimation=bool:true
includeInterimSolutionsInAnimation=bool:false
displayNodesInAnimation=int:155
includeFinalSolutionUnDeformedInAnimation=bool:false
includeFinalSolutionDeformedInAnimation=bool:true
enableDirectRendering=bool:true
solveAnswerPrecision=int:4
onSolveWarningDisplayLevel=int:1
showKeys=bool:true
displayStillStyle=int:1
showNewProjectDialog=bool:true
showTip=bool:false
showLassoDialog=bool:true
checkForUpdatePeriod=int:166
informIfConnectionFailed=bool:true
isSwitchUnitsOnStartup=bool:false
)");
}

TEST_F(PreferenceTable, TextThatIsNoValueReadsAsBefore)
{
    // Goes past the setters, which take typed values and could not put such text under a number or
    // a boolean. This also fills the keys that the setters do not write, so every row meets the
    // same text.
    for (const PreferenceRow& row : preferenceRows())
        Settings::qSettings()->setValue(Settings::key(row.name), QStringLiteral("abc"));
    FreshSettings settings;
    const QString text = readAll(settings);
    writeDump("unreadable.txt", text);
    // Unreadable text does not bring the default back in general. A QVariant makes true of a text
    // unless it is empty, 0 or false, so the booleans read true: useProxy, false by default, turns
    // on. Numbers become 0, for instance xSpacing in place of 0.2. Two rows return their defaults
    // instead, displayStillStyle with 1 and checkForUpdatePeriod with 7. solveAnswerPrecision
    // reads 0 and not 4, so a row whose setter does not store still looks at the store.
    EXPECT_EQ((QLatin1Char('\n') + text).toStdString(), R"(
counterString=QString:abc
isNormalClose=bool:true
language=QString:abc
homePath=QString:abc
outputToConsoleInGUImode=bool:true
useProxy=bool:true
proxyServerName=QString:abc
proxyPortNumber=QString:abc
updateServer=QString:abc
showStartUpDialog=bool:true
firstTimeToGenerateReport=bool:true
allowUnlimitedFreeBodyDiagrams=bool:true
isImperialUnits=bool:true
isRoundedUnitValues=bool:true
enableAutoSave=bool:true
minutesToAutoSave=uint:0
facetDefaultColor=uint:0
enable3dView=bool:true
showGrid=bool:true
xSpacing=double:0
ySpacing=double:0
xIntervals=int:0
yIntervals=int:0
autoCalculateExtents=bool:true
minExtentX=double:0
minExtentY=double:0
maxExtentX=double:0
maxExtentY=double:0
snap=bool:true
snapTypes=int:0
snapSensitivity=double:0
snapMarkerSize=int:0
drawStyle=int:0
lineWidth=double:0
pointSize=double:0
defaultColor=uint:0
selectColor=uint:0
edgeColor=uint:0
facetSelectColor=uint:0
showConstructionLines=bool:true
solidThickness=double:0
viewFacets=bool:true
pointDefaultRadius=double:0
nodeDefaultRadius=double:0
viewLines=bool:true
lineDefaultColor=uint:0
lineSelectColor=uint:0
hatchWidth=double:0
lineIsDot=bool:true
reportHeaderPath=QString:abc
deleteLoadDonotShowDialog=bool:true
defaultAssessor=QString:abc
defaultOrganization=QString:abc
includeInitialGeometryInAnimation=bool:true
includeInterimSolutionsInAnimation=bool:true
displayNodesInAnimation=int:0
includeFinalSolutionUnDeformedInAnimation=bool:true
includeFinalSolutionDeformedInAnimation=bool:true
enableDirectRendering=bool:true
solveAnswerPrecision=int:0
onSolveWarningDisplayLevel=int:0
showKeys=bool:true
displayStillStyle=int:1
showNewProjectDialog=bool:true
showTip=bool:true
showLassoDialog=bool:true
checkForUpdatePeriod=int:7
informIfConnectionFailed=bool:true
isSwitchUnitsOnStartup=bool:true
)");
}

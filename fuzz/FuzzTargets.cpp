/*
 * Runs untrusted bytes through the program's readers and aborts when a result breaks a rule, such
 * as a second save differing from the first. Targets that need the model call setUp(), which
 * builds one headless application per process, and then start from a fresh project, so that one
 * input does not colour the next. Files pass through a temporary folder under fixed names and are
 * overwritten by each run. Input that a reader refuses is a normal outcome.
 */
#include "FuzzTargets.h"

#include "dlo/DloClasses.h"
#include "eng/Project.h"
#include "eng/Zone.h"
#include "eng/EngineClasses.h"
#include "kernel/Compression.h"
#include "shape/ShapeClasses.h"
#include "kernelObj/Prototype.h"
#include "lo/CsvLine.h"
#include "lo/DefinitionCsvFile.h"
#include "lo/LayoutClasses.h"
#include "lo/Project.h"
#include "obj/GeometryManager.h"
#include "obj/StructuralClasses.h"
#include "shape/Point.h"
#include "shape/DiagnosticList.h"
#include "ult/Application.h"
#include "ult/LimitAnalysisClasses.h"
#include "ult/Project.h"
#include "ult/Settings.h"
#include "eng/PartialSafetyFactors.h"
#include "zelk/PartialFactorCsvFile.h"
#include "zelk/ProductClasses.h"
#include "zelk/Project.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace fuzz {

namespace {

// Also the mark that setUp() has run; path() dereferences it, so setUp() must come first.
QTemporaryDir* folder = nullptr;

// The product's model without its window: every layer's classes, the
// product's project.
class ModelApplication : public ult::Application {
public:
    using ult::Application::Application;
    // freshProject() creates its projects through this override, which is what gives the targets
    // the product's project type.
    clf::Project* createProject() override { return new zelk::Project; }
};

class ModelSettings : public ult::Settings {
public:
    ModelSettings()
        : ult::Settings(false)
    {
        // Registers under the same name that setUp() stores in Settings::level.
        registerLevel("ult", this);
    }
};

QString path(const char* name)
{
    return folder->filePath(QString::fromLatin1(name));
}

// A file that cannot be opened or is written short aborts, since the reader would otherwise be
// tested on other bytes than the input.
void writeFile(const QString& name, const QByteArray& bytes)
{
    QFile file(name);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        std::abort();
}

QByteArray readFile(const QString& name)
{
    QFile file(name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Closes the current project before its replacement is created and made current. The file tag is
// then taken from the new project, so no tag of an earlier one lingers. Pointers to the old
// project must not be used after this call.
clf::Project* freshProject()
{
    clf::Application* application = clf::Application::instance();
    if (clf::Project* old = application->currentProject())
        old->close();
    clf::Project* project = application->createProject();
    application->setProject(project);
    clf::Project::setCurrentFileTag(project->fileVersionTag());
    return project;
}

// Saves the project, reopens the file and saves it again under second:
// both saves must give the same bytes.
void saveTwice(const QString& first, const QString& second, bool compress)
{
    clf::Project* project = clf::Application::instance()->currentProject();
    bool flag = compress;
    if (!project->save(first, flag)) {
        std::fprintf(stderr, "a project that opened could not be saved\n");
        std::abort();
    }
    // Closes the project just saved, so the second save can draw only on what the file holds.
    clf::Project* again = freshProject();
    if (!again->open(first)) {
        std::fprintf(stderr, "a saved project did not open again\n");
        std::abort();
    }
    // Set again so that nothing the first save did to the flag reaches the second.
    flag = compress;
    if (!again->save(second, flag) || readFile(first) != readFile(second)) {
        std::fprintf(stderr, "open, save, open, save gave two different files\n");
        std::abort();
    }
}

} // namespace

void setUp()
{
    // Makes repeated calls cheap, so each target can call this without regard to order.
    if (folder)
        return;
    // In memory where the system has it: every save syncs its file.
    const QString memory = QStringLiteral("/dev/shm");
    folder = QFileInfo(memory).isWritable() ? new QTemporaryDir(memory + QStringLiteral("/zelk-fuzz-XXXXXX"))
                                            : new QTemporaryDir;
    // Removed when the run ends: each replay in the suite made one more.
    std::atexit([] {
        // Deleting a QTemporaryDir removes the directory with its contents.
        delete folder;
        folder = nullptr;
    });
    // Settings, the log file and the run history stay in the temporary folder.
    qputenv("HOME", QFile::encodeName(folder->path()));
    // These variables are set before the application is constructed, because Qt reads the platform
    // name at that point; the offscreen platform needs no display.
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(folder->path()));
    qputenv("XDG_DATA_HOME", QFile::encodeName(folder->path()));
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Static because a Qt application keeps referring to argc and argv for as long as it lives,
    // which is beyond this function.
    static int argc = 1;
    static char name[] = "zelk";
    static char* argv[] = {name, nullptr};
    QCoreApplication::setApplicationName(QStringLiteral("zelk"));
    clf::Application::setVersionText(QStringLiteral("2.3.1.26620"));
    clf::Application::setDisplayName(QStringLiteral("Quellmarch:ZELK"));
    clf::productFamilyName = QStringLiteral("ZELK2.x");
    // Every layer's classes, as the program registers them: a real file's
    // elements are read into the product's model, not skipped as unknown.
    clf::registerShapeClasses();
    clf::installShapeHooks();
    clf::registerStructuralClasses();
    eng::registerEngineClasses();
    ult::registerLimitAnalysisClasses();
    lo::registerLayoutClasses();
    dlo::registerDloClasses();
    zelk::registerProductClasses();
    clf::GeometryManager::installHooks();
    // The settings object and its level are in place before the application is constructed.
    static ModelSettings settings;
    clf::Settings::level = "ult";
    // The pointer is not kept: the targets reach the object through clf::Application::instance().
    new ModelApplication(argc, argv, true);
    QCoreApplication::setApplicationName(QStringLiteral("zelk"));
    if (clf::Settings* store = clf::Settings::instance())
        store->setOutputToConsoleInGUImode(false);
}

void readProject(const uint8_t* data, size_t size)
{
    setUp();
    const QString input = path("input.zelk");
    writeFile(input, QByteArray(reinterpret_cast<const char*>(data), static_cast<int>(size)));
    clf::Project* project = freshProject();
    // Refusing the bytes is a valid answer; the rules below apply only to a project that opened.
    if (!project->open(input))
        return;
    // The checks a solve runs first, on whatever was read (no solve).
    if (auto* model = dynamic_cast<ult::Project*>(clf::Application::instance()->currentProject())) {
        // The adjacency is rebuilt before the model is checked. The diagnostics themselves are not
        // judged: the checks only have to finish.
        model->rebuildZoneAdjacency();
        clf::DiagnosticList list;
        model->checkModel(list);
    }
    saveTwice(path("plain1.zelk"), path("plain2.zelk"), false);
    // Starts from the project reopened from plain1.zelk, which the call before left current, not
    // from the one read from the input.
    saveTwice(path("packed1.zelk"), path("packed2.zelk"), true);
}

void readDefinitions(const uint8_t* data, size_t size)
{
    setUp();
    // The type texts of the rows, as the program names the classes.
    static const char* const names[][2] = {{"zelk::MaterialVonMises", "Von Mises"},
                                           {"zelk::MaterialSquareVoverCriterion", "Square Vover Criterion"},
                                           {"zelk::MaterialMasonry", "Masonry"},
                                           {"zelk::MaterialOpening", "Opening"}};
    // Classes without a prototype are skipped. The names are set on the shared prototypes, so they
    // last for the process, and each run writes the same ones again.
    for (const auto& name : names)
        if (clf::Object* prototype = clf::Prototype::find(QString::fromLatin1(name[0])))
            const_cast<clf::Type&>(prototype->id()).setName(QString::fromLatin1(name[1]));
    freshProject();
    auto* project = lo::Project::current();
    if (!project)
        std::abort();
    lo::DefinitionCsvFile file(QStringLiteral("Structural Definitions"));
    // The count answered is what the project gained.
    auto read = [&](const QString& text) {
        // Taking the difference leaves out the definitions a fresh project starts with: with 5
        // before and 7 after, the reader must answer 2.
        const int before = project->defaultPhysicalDefinitions()->count();
        const int added = file.readDefinitions(lo::CsvLine::records(text));
        const int gained = project->defaultPhysicalDefinitions()->count() - before;
        if (added != gained) {
            std::fprintf(stderr, "%d definitions counted, %d added\n", added, gained);
            std::abort();
        }
    };
    read(QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<int>(size)));
    // What was read is written and read again.
    read(file.text());
}

void readPartialFactors(const uint8_t* data, size_t size)
{
    setUp();
    freshProject();
    auto* project = lo::Project::current();
    if (!project)
        std::abort();
    std::vector<const eng::PartialSafetyFactors*> present;
    // Borrowed pointers: the sets stay with the project, which must remain open while they are
    // read against.
    for (int i = 0; i < project->partialSafetyFactors()->count(); ++i)
        present.push_back(project->partialSafetyFactors()->at(i));
    const auto read = zelk::PartialFactorCsvFile::read(
        QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<int>(size)), present);
    // The sets read, written alone and read into nothing, keep their names.
    std::vector<const eng::PartialSafetyFactors*> written;
    // Sets whose name is a command name are left out of the second round. The written list points
    // into the sets read, so those must live until the names are compared.
    for (const auto& set : read)
        if (!zelk::PartialFactorCsvFile::isCommandName(set->name().toQString()))
            written.push_back(set.get());
    const auto again = zelk::PartialFactorCsvFile::read(zelk::PartialFactorCsvFile::text(written), {});
    // The sizes are compared first, which keeps the loop's index valid in both lists. Names are
    // matched by position, so A, B coming back as B, A fails.
    bool same = again.size() == written.size();
    for (std::size_t i = 0; same && i < again.size(); ++i)
        same = again[i]->name().toQString() == written[i]->name().toQString();
    if (!same) {
        std::fprintf(stderr, "%zu sets written, %zu read back, or their names differ\n", written.size(), again.size());
        std::abort();
    }
}

void readOutline(const uint8_t* data, size_t size)
{
    setUp();
    const QString input = path("outline.xml");
    writeFile(input, QByteArray(reinterpret_cast<const char*>(data), static_cast<int>(size)));
    auto* project = dynamic_cast<eng::Project*>(freshProject());
    if (!project)
        std::abort();
    const bool imported = project->importXml(input);
    const Container<clf::Part>* parts = project->parts();
    // A refused import must not leave half an outline behind: even one part aborts.
    if (!imported && parts->count() != 0) {
        std::fprintf(stderr, "a refused import left %d parts\n", parts->count());
        std::abort();
    }
    for (int k = 0; k < parts->count(); ++k) {
        auto* zone = dynamic_cast<eng::Zone*>(parts->at(k));
        // Parts that are not zones, and zones whose region is not a point, give null here and are
        // skipped.
        const auto* point = zone ? dynamic_cast<const clf::Point*>(zone->regionShape()) : nullptr;
        if (point && !(std::isfinite(point->x()) && std::isfinite(point->y()))) {
            std::fprintf(stderr, "a vertex at (%g, %g)\n", point->x(), point->y());
            std::abort();
        }
    }
}

void uncompress(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<int>(size));
    const QByteArray text = clf::uncompress(bytes);
    // An empty result leaves nothing to check. The texts are compared and not the packed bytes,
    // because one text can have several compressed forms.
    if (!text.isEmpty() && clf::uncompress(clf::compress(text)) != text)
        std::abort();
}

// Needs no application, so setUp() is not called; empty input is skipped.
void compressPair(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<int>(size));
    if (bytes.isEmpty())
        return;
    if (clf::uncompress(clf::compress(bytes)) != bytes)
        std::abort();
}

QString sourceFolder()
{
    // The macro must expand to a string literal, as QStringLiteral builds the string at compile
    // time.
    return QStringLiteral(ZELK_FUZZ_FOLDER);
}

} // namespace fuzz

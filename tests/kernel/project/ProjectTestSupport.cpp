/*
 * Gives the project tests one application for the whole process and brings its shared state back
 * to a known start for each test. SetUp resets the services, the probe's logs and its failure
 * switches, and skips old log text; TearDown resets the services and closes the current project.
 * In between, a test gets projects from freshProject and new log text from takeOutput. PhaseProbe
 * notes the read phases with the flags of that moment and then hands on to Part, unless told to
 * throw. Its destruction counter is not reset, so tests compare differences.
 */
#include "ProjectTestSupport.h"

#include "geometry/Line.h"
#include "kernel/Settings.h"
#include "kernel/XmlFile.h"
#include "kernel/app/TestFolders.h"
#include "kernelObj/ElementTags.h"
#include "kernelObj/KernelHooks.h"
#include "kernelObj/List.h"
#include "kernelObj/SearchKey.h"
#include "shape/ShapeClasses.h"

#include <QCoreApplication>

CLF_DEFINE_OBJECT_CLASS(probe::PhaseProbe, clf::Part)

#include <csignal>

#include <sys/resource.h>

namespace probe {

QStringList PhaseProbe::events;
QStringList PhaseProbe::flags;
int PhaseProbe::destroyed = 0;
bool PhaseProbe::throwOnAttributes = false;
bool PhaseProbe::throwOnElements = false;
bool PhaseProbe::throwOnWrite = false;

PhaseProbe::~PhaseProbe()
{
    if (keyField() != -2)
        ++destroyed;
}

// Both lists grow together, so an entry in one belongs to the entry at the same place in the
// other. Letters are added in the order R, I, G, so the init phase gives IG and not GI.
void PhaseProbe::note(const char* phase)
{
    events << phase;
    QString set;
    if (clf::Project::isReadingFile)
        set += 'R';
    if (clf::Project::isInitialisingAfterRead)
        set += 'I';
    if (geometry::lineDefinitionCheck)
        set += 'G';
    flags << set;
}

QDomElement PhaseProbe::writeXml(QDomDocument& document, QDomElement element, bool useGivenElement)
{
    if (throwOnWrite)
        throw clf::Exception("the probe refuses to be written");
    const QDomElement base = clf::Part::writeXml(document, element, useGivenElement);
    // An empty element means the base wrote nothing; it is passed on as it is, so that no empty
    // wrapper reaches the file.
    if (base.tagName().isEmpty())
        return base;
    QDomElement own = document.createElement(xmlTag());
    own.appendChild(base);
    return own;
}

bool PhaseProbe::readXml(const QDomElement& element, bool report)
{
    note("elements");
    if (throwOnElements)
        throw clf::Exception("the probe refuses its element");
    // Undoes the nesting of writeXml: the part's element is the first child of the probe's own.
    const QDomElement own = clf::findElement(xmlTag(), element);
    return clf::Part::readXml(own.firstChildElement(), report);
}

bool PhaseProbe::readAttributes()
{
    note("attributes");
    if (throwOnAttributes)
        throw clf::Exception("the probe refuses its attributes");
    return clf::Part::readAttributes();
}

void PhaseProbe::applyPropertyOverrides()
{
    note("overrides");
    clf::Part::applyPropertyOverrides();
}

void PhaseProbe::initAfterReadAll()
{
    note("init");
    clf::Part::initAfterReadAll();
}

void PhaseProbe::finishAfterReadAll()
{
    note("finish");
    clf::Part::finishAfterReadAll();
}

} // namespace probe

namespace projecttest {

clf::Application* application()
{
    static clf::Application* app = [] {
        // Settings, data and undo folders of this run only.
        static TestFolders folders;
        // Static because a Qt application refers to argc and argv for as long as it lives, well
        // after this lambda has returned.
        static int argc = 1;
        static char name[] = "zelk";
        static char* argv[] = {name, nullptr};
        QCoreApplication::setApplicationName(QStringLiteral("zelk"));
        clf::Application::setVersionText(QStringLiteral("2.3.1.26620"));
        clf::Application::setDisplayName(QStringLiteral("Quellmarch:ZELK"));
        auto* created = new clf::Application(argc, argv, true);
        QCoreApplication::setApplicationName(QStringLiteral("zelk"));
        // Keep the test output quiet: output stays in the log text.
        if (clf::Settings* settings = clf::Settings::instance())
            settings->setOutputToConsoleInGUImode(false);
        clf::registerShapeClasses();
        clf::installShapeHooks();
        clf::registerPrototypeOf<probe::PhaseProbe>();
        return created;
    }();
    clf::Application::setBatchMode(false);
    return app;
}

clf::Project* freshProject()
{
    clf::Application* app = application();
    if (clf::Project* old = app->currentProject())
        old->close();
    clf::Project* project = app->createProject();
    clf::Project::setCurrentFileTag(project->fileVersionTag());
    project->setModified(false);
    return project;
}

QString takeOutput()
{
    // Remembers how much of the log was handed out. If 120 characters were seen and 30 have been
    // added, the next call returns those 30 and moves the mark to 150.
    static int seen = 0;
    const QString all = application()->logText();
    const QString fresh = all.mid(seen);
    seen = all.size();
    return fresh;
}

FileSizeLimit::FileSizeLimit(long long bytes)
{
    struct rlimit limit {};
    getrlimit(RLIMIT_FSIZE, &limit);
    kept_[0] = limit.rlim_cur;
    kept_[1] = limit.rlim_max;
    // Ignored before the limit is lowered, since the signal would otherwise end the program at the
    // first write past it; ignored, it lets the write fail with an error.
    previous_ = std::signal(SIGXFSZ, SIG_IGN);
    limit.rlim_cur = static_cast<rlim_t>(bytes);
    setrlimit(RLIMIT_FSIZE, &limit);
}

FileSizeLimit::~FileSizeLimit()
{
    struct rlimit limit {};
    limit.rlim_cur = static_cast<rlim_t>(kept_[0]);
    limit.rlim_max = static_cast<rlim_t>(kept_[1]);
    setrlimit(RLIMIT_FSIZE, &limit);
    std::signal(SIGXFSZ, previous_);
}

QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(bytes);
}

QDomDocument readDocument(const QString& path)
{
    QDomDocument document;
    clf::readXmlFile(path, document);
    return document;
}

void ProjectTest::SetUp()
{
    application();
    clf::ProjectServices::reset();
    probe::PhaseProbe::events.clear();
    probe::PhaseProbe::flags.clear();
    probe::PhaseProbe::throwOnAttributes = false;
    probe::PhaseProbe::throwOnElements = false;
    probe::PhaseProbe::throwOnWrite = false;
    takeOutput();
}

void ProjectTest::TearDown()
{
    // Reset first, so that closing the project no longer runs hooks the test installed.
    clf::ProjectServices::reset();
    if (clf::Project* project = application()->currentProject())
        project->close();
    clf::Project::setCurrentFileTag(QStringLiteral("clf_file_V_XXX"));
    clf::Application::setBatchMode(false);
}

} // namespace projecttest

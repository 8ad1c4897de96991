/*
 * Runs DXF imports without a window by replacing whatever would wait for a user. The fixture
 * builds an application that records message boxes, makes a project current and registers a
 * factory for the import dialog. During an import the factory hands out a forwarding dialog, which
 * passes each call to a script held by the test. A test therefore sets its answers through
 * dialog() before calling import(), and afterwards reads from the same script what the importer
 * reported. Calling freshProject() replaces both project and script, so answers have to be set
 * again after it.
 */
#pragma once

// The fixture of the DXF import tests: a layout-optimisation project
// current, the DXF services installed, a scripted import dialog in place of
// the window's, and helpers that read back the zones and construction lines.
#include "lo/app/LoApplication.h"

#include "dxf/Services.h"
#include "eng/Zone.h"
#include "kernel/Settings.h"
#include "lo/DxfImportDialog.h"
#include "obj/BaseSupport.h"
#include "shape/BaseRegion.h"
#include "shape/ConstructionLine.h"
#include "shape/Facet.h"
#include "shape/Part.h"

#include <QFile>
#include <QSettings>
#include <QTextStream>

#include <cmath>
#include <memory>
#include <vector>

namespace lodxftest {

inline QString dataPath(const QString& name)
{
    // The path is joined by literal concatenation, so DXF_IMPORT_DATA has to be defined by the
    // build as a string literal.
    return QStringLiteral(DXF_IMPORT_DATA "/") + name;
}

// The layer has a default, so a test can give just the four coordinates and get a line on layer
// "0".
struct DrawnLine {
    double x0, y0, x1, y1;
    QString layer = QStringLiteral("0");
};

// A drawing of LINE entities only, written as the reader takes it.
inline void writeDrawing(const QString& path, const std::vector<DrawnLine>& lines)
{
    QFile file(path);
    // A failed open returns silently, and the test then notices it through the import that
    // follows.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text))
        return;
    QTextStream out(&file);
    // Seventeen significant digits are enough for a double to survive the trip through text
    // unchanged. With the stream's default of six, 150.1234567 would be written as 150.123.
    out.setRealNumberPrecision(17);
    out << "0\nSECTION\n2\nENTITIES\n";
    // The text is pairs of a group code and a value, each on its own line. Codes 10, 20 and 30
    // carry the start point and 11, 21 and 31 the end point, with z written as 0.
    for (const DrawnLine& line : lines)
        out << "0\nLINE\n8\n" << line.layer << "\n10\n" << line.x0 << "\n20\n" << line.y0 << "\n30\n0\n11\n"
            << line.x1 << "\n21\n" << line.y1 << "\n31\n0\n";
    out << "0\nENDSEC\n0\nEOF\n";
}

// Answers as a test tells it and keeps what it was shown.
class ScriptedDialog : public lo::DxfImportDialog
{
public:
    void setDxfUnits(int code) override { units = code; }
    void setLayers(const QStringList& given) override { layers = given; }
    void setBoundingBox(const clf::BoundingBox& given) override { box = given; }
    bool exec() override { return accept; }
    bool editGeometry() const override { return edit; }
    double translateX() const override { return dx; }
    double translateY() const override { return dy; }
    double scaleFactor() const override { return scale; }
    // Starts from the layers the importer reported and drops the unchecked names, so by default
    // all are selected. With layers A, B, A and A unchecked, the answer is just B, because
    // removeAll takes out every match.
    QStringList selectedLayers() const override
    {
        QStringList checked = layers;
        for (const QString& layer : unchecked)
            checked.removeAll(layer);
        return checked;
    }
    bool importLoopsAsSolids() const override { return solids; }
    bool importLoopsAsConstructionLines() const override { return !solids; }

    // These are the answers, to be set before the import. The defaults accept the dialog, leave
    // the geometry unedited and import loops as solids.
    bool accept = true;
    bool edit = false;
    double dx = 0.0;
    double dy = 0.0;
    double scale = 1.0;
    bool solids = true;
    QStringList unchecked;

    // From here on the fields hold what the importer reported. A value of -1 for the units means
    // that setDxfUnits has not been called, or was called with -1.
    int units = -1;
    QStringList layers;
    clf::BoundingBox box;
};

// The application's message boxes, recorded.
class BoxApplication : public ulttest::LayerApplication
{
public:
    using LayerApplication::LayerApplication;
    // Answers Ok at once instead of opening a box, so an import that reports a problem runs on
    // without a user.
    int messageBox(const QString& text, int type, int, int, int) override
    {
        Q_UNUSED(type)
        boxes << text;
        return Ok;
    }
    QStringList boxes;
};

class ConstructionLineForm : public ulttest::RecordingForm
{
public:
    // Counts the requests to show the lines and ignores the requests to hide them.
    void showConstructionLines(bool on) override { constructionLinesShown += on ? 1 : 0; }
    int constructionLinesShown = 0;
};

class DxfImportTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A Qt application keeps a reference to argc and the argv pointer for its whole life, so
        // these are static rather than locals of SetUp.
        static int count = 1;
        static char program[] = "zelk";
        static char* arguments[] = {program, nullptr};
        application = std::make_unique<BoxApplication>(count, arguments);
        dxf::installDxfServices();
        setNewMethod(false);
        // The application takes the first form it is given and deletes it.
        form = new ConstructionLineForm;
        application->form(form);
        freshProject();
    }
    void TearDown() override
    {
        // Clearing the factory releases its share of the script, and the next test starts without
        // a dialog left over from this one.
        lo::DxfImportDialog::setFactory(nullptr);
        setNewMethod(false);
        application.reset();
        // The level is a static shared by all tests in the process, so it is put back to the one
        // they run under.
        clf::Settings::level = "ult";
    }

    // A new empty project current and a fresh script.
    void freshProject()
    {
        // The new project becomes current before the old one is deleted, so the application is not
        // left pointing at a deleted project. On the first call the old pointer is null and the
        // delete does nothing.
        lo::Project* old = project;
        project = new lo::Project(4);
        application->setProject(project);
        delete old;
        script = std::make_shared<ScriptedDialog>();
        // The lambda captures its own shared pointer rather than the fixture, so the script stays
        // alive for as long as the factory holds it.
        std::shared_ptr<ScriptedDialog> shared = script;
        lo::DxfImportDialog::setFactory([shared] {
            // The converter owns what the factory gives; the test keeps the script.
            return std::unique_ptr<lo::DxfImportDialog>(new Forwarding(shared));
        });
    }
    ScriptedDialog& dialog() { return *script; }

    static void setNewMethod(bool on)
    {
        clf::Settings::qSettings()->setValue(clf::Settings::key("useNewDXFMethod"), on ? 1 : 0);
    }

    // A drawing of the test data by name, or any drawing by its path.
    bool import(const QString& name)
    {
        // The flag is cleared first, so a result from an earlier import in the same test cannot be
        // mistaken for this one.
        islands = false;
        return project->importDxf(name.startsWith(QLatin1Char('/')) ? name : dataPath(name), &islands);
    }

    // 1 vertex, 2 boundary, 3 solid.
    std::vector<eng::Zone*> zonesOfKind(int kind) const
    {
        // A project without a parts container gives an empty list. The checks run in the order
        // vertex, boundary, solid, and the first that holds decides the kind. Parts that are not
        // zones count as kind 0, so callers should ask for 1 to 3.
        std::vector<eng::Zone*> found;
        const Container<clf::Part>* parts = project->parts();
        for (int i = 0; parts && i < parts->count(); ++i) {
            auto* zone = dynamic_cast<eng::Zone*>(parts->at(i));
            const int zoneKind = !zone ? 0 : zone->isVertex() ? 1 : zone->isBoundary() ? 2 : zone->isSolid() ? 3 : 0;
            if (zoneKind == kind)
                found.push_back(zone);
        }
        return found;
    }
    static double area(eng::Zone* zone)
    {
        auto* facet = dynamic_cast<clf::Facet*>(zone->regionShape());
        // The sign is dropped so that the direction of the outline does not matter. A region that
        // is not a facet answers -1, which no real area can equal.
        return facet ? std::fabs(facet->area()) : -1.0;
    }
    static clf::BaseRegion* region(eng::Zone* zone) { return dynamic_cast<clf::BaseRegion*>(zone->region()); }

    std::vector<clf::ConstructionLine*> constructionLineList() const
    {
        std::vector<clf::ConstructionLine*> found;
        clf::Part* part = project->constructionLinesPart();
        // Both the part and its line container may be null, which gives an empty list. Lines of
        // other classes are skipped.
        for (int i = 0; part && part->lines() && i < part->lines()->count(); ++i)
            if (auto* line = dynamic_cast<clf::ConstructionLine*>(part->lines()->at(i)))
                found.push_back(line);
        return found;
    }
    int constructionLines() const { return static_cast<int>(constructionLineList().size()); }

    // The name is relative, so the rows are read from the current working directory. A file that
    // cannot be opened and an empty one both give an empty list.
    static QStringList debugRows()
    {
        QFile file(QStringLiteral("polygon_input_lines.txt"));
        if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
            return {};
        return QString::fromLatin1(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }

    std::unique_ptr<BoxApplication> application;
    ConstructionLineForm* form = nullptr;
    lo::Project* project = nullptr;
    bool islands = false;

private:
    // Hands the calls to the test's script, which outlives the import.
    class Forwarding : public lo::DxfImportDialog
    {
    public:
        // Sharing ownership lets the importer destroy this object after the import while the test
        // can still read the script.
        explicit Forwarding(std::shared_ptr<ScriptedDialog> to) : to_(std::move(to)) {}
        void setDxfUnits(int code) override { to_->setDxfUnits(code); }
        void setLayers(const QStringList& layers) override { to_->setLayers(layers); }
        void setBoundingBox(const clf::BoundingBox& box) override { to_->setBoundingBox(box); }
        bool exec() override { return to_->exec(); }
        bool editGeometry() const override { return to_->editGeometry(); }
        double translateX() const override { return to_->translateX(); }
        double translateY() const override { return to_->translateY(); }
        double scaleFactor() const override { return to_->scaleFactor(); }
        QStringList selectedLayers() const override { return to_->selectedLayers(); }
        bool importLoopsAsSolids() const override { return to_->importLoopsAsSolids(); }
        bool importLoopsAsConstructionLines() const override { return to_->importLoopsAsConstructionLines(); }

    private:
        std::shared_ptr<ScriptedDialog> to_;
    };

    // Replaced by freshProject(), so a reference obtained from dialog() before that call must not
    // be used after it.
    std::shared_ptr<ScriptedDialog> script;
};

} // namespace lodxftest

/*
 * Sets up a current project, a report builder that writes into a recorder, and helpers that fill
 * the project with zones for the report to describe. The viewer and the form log into one shared
 * list, so a test can check the order of calls across both. SetUp runs the base fixture first,
 * then sets the process-wide name, version and locale, and makes the builder last. TearDown drops
 * the builder first and puts the global state back before the base fixture goes.
 */
#pragma once

// One layout-optimisation project current, a recorded report of the layer,
// a slab to describe, and a viewer and form that record what the pictures ask.
#include "LoApplication.h"
#include "ReportRecorder.h"

#include "lo/ReportHooks.h"
#include "lo/ReportOptionsData.h"
#include "lo/Scenario.h"
#include "lo/Zone.h"

#include "eng/PhysicalDefinition.h"
#include "kernel/Application.h"
#include "shape/BaseRegion.h"
#include "shape/Point.h"
#include "shape/Polygon.h"
#include "shape/StraightLine.h"

#include <QCoreApplication>
#include <QImage>
#include <QLocale>

#include <memory>
#include <vector>

namespace lotest {

// What the viewer and the main form were asked, in order.
inline QStringList& pictureCalls()
{
    // A static inside an inline function is one list for the whole test program, so entries stay
    // until SetUp clears them.
    static QStringList calls;
    return calls;
}

class PictureViewer : public ulttest::RecordingViewer {
public:
    QString saveView() override
    {
        pictureCalls() << QStringLiteral("saveView");
        return QString();
    }
    void topView() override { pictureCalls() << QStringLiteral("topView"); }
    void frontView() override { pictureCalls() << QStringLiteral("frontView"); }
    void zoomAll() override { pictureCalls() << QStringLiteral("zoomAll"); }
    void zoomOut() override { pictureCalls() << QStringLiteral("zoomOut"); }
    bool saveImage(const QString& file, const QString& format, unsigned& width, unsigned& height, bool crop,
                   bool useCameraOrientation) override
    {
        // The folder is left out so that expected lines don't depend on where the file goes. The
        // first arg fills %1 and %2 together and each later one fills the lowest marker left, so
        // the order of the chain matters.
        pictureCalls() << QStringLiteral("saveImage %1 %2 %3 %4 %5 %6")
                              .arg(QFileInfo(file).fileName(), format)
                              .arg(width)
                              .arg(height)
                              .arg(crop)
                              .arg(useCameraOrientation);
        // A real picture of the asked size is written, as PNG whatever format says. A zero width
        // or height makes a null image, whose save answers false.
        QImage image(static_cast<int>(width), static_cast<int>(height), QImage::Format_RGB32);
        image.fill(Qt::white);
        return image.save(file, "PNG");
    }
};

class PictureForm : public ulttest::RecordingForm {
public:
    void scaleSlider(int value) override { pictureCalls() << QStringLiteral("scaleSlider %1").arg(value); }
    void scaleDeformation() override { pictureCalls() << QStringLiteral("scaleDeformation"); }
};

class ReportTest : public LoAppTest {
protected:
    // Plain pointers to zones that were added to the project's parts; the struct deletes nothing.
    struct Slab {
        std::vector<lo::Zone*> vertices;
        lo::Zone* solid = nullptr;
        std::vector<lo::Zone*> boundaries;
    };

    void SetUp() override
    {
        LoAppTest::SetUp();
        clf::Application::setDisplayName(QStringLiteral("Quellmarch:ZELK"));
        clf::Application::setVersionText(QStringLiteral("2.3.1.26620"));
        pictureCalls().clear();
        // As the program sets it when it makes its Qt application.
        QLocale locale;
        locale.setNumberOptions(QLocale::OmitGroupSeparator);
        QLocale::setDefault(locale);
        report = std::make_unique<RecordedReport>();
    }
    void TearDown() override
    {
        report.reset();
        // The hooks are global and a test's lambda may capture its fixture, so one left installed
        // would outlive the object it points to.
        lo::ReportHooks::reset();
        QCoreApplication::setApplicationName(QStringLiteral("zelk"));
        // This sets the system's locale, not whichever default was in force before SetUp.
        QLocale::setDefault(QLocale::system());
        LoAppTest::TearDown();
    }

    lo::Zone* addZone(clf::Shape* shape)
    {
        auto* zone = new lo::Zone;
        project->parts()->add(zone);
        zone->addShape(shape);
        zone->baseRegion()->setResolution(geometry::Vector(0.25, 0.5, 0.0));
        return zone;
    }
    // V1 (0, 0), V2 (12.345, 0), V3 (12.345, 2.5), V4 (0, 2.5); S1; B1 to B4
    // from V1 round to V4.
    Slab slab()
    {
        Slab made;
        auto* polygon = new clf::Polygon;
        // The first element has to spell out the pair, because the type of the bare braces after
        // it is deduced from it. Each point serves both as the shape of its vertex zone and as a
        // corner of the polygon.
        for (const auto& c : {std::make_pair(0.0, 0.0), {12.345, 0.0}, {12.345, 2.5}, {0.0, 2.5}}) {
            auto* point = new clf::Point(c.first, c.second, 0.0);
            made.vertices.push_back(addZone(point));
            polygon->addVertex(point);
        }
        // Closed before the lines are walked, so that the edge from V4 back to V1 is among them.
        polygon->close();
        made.solid = addZone(polygon);
        for (int i = 0; i < polygon->numLines(); ++i)
            made.boundaries.push_back(addZone(polygon->line(i)));
        // Runs once all nine zones (4 vertices, 1 solid, 4 boundaries) are in the project.
        project->rebuildZoneAdjacency();
        return made;
    }
    // A definition of the project with the name.
    eng::PhysicalDefinition* definition(const QString& name)
    {
        auto* made = new eng::PhysicalDefinition;
        made->setName(name);
        project->addDefaultPhysicalDefinition(made);
        return made;
    }
    // Numbers count from 1. The cast gives null when there is no such load case or it is not a
    // lo::Scenario.
    lo::Scenario* scenario(int number) { return dynamic_cast<lo::Scenario*>(project->loadCase(number)); }
    lo::ReportOptionsData* options() { return report->options(); }

    std::unique_ptr<RecordedReport> report;
};

} // namespace lotest

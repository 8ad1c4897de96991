#pragma once

#include "eng/EngFixture.h"
#include "eng/zone/ZoneOutline.h"

#include "clfbase/Color.h"
#include "eng/AttachedLoad.h"
#include "eng/PhysicalDefinition.h"
#include "eng/Project.h"
#include "eng/Zone.h"
#include "kernel/Application.h"
#include "kernel/FormInterface.h"
#include "kernelObj/KernelHooks.h"
#include "shape/Point.h"
#include "shape/Polygon.h"
#include "shape/StraightLine.h"

#include <QCoreApplication>

#include <initializer_list>
#include <map>
#include <utility>

// An engine project that is current while the test runs, with the zones of
// polygons built as the zone builder does: one vertex zone per distinct
// point, one boundary zone per distinct edge, one solid zone per polygon,
// each shape attached with Zone::addShape, adjacency recorded one way.
class ZoneTest : public EngTest
{
protected:
    void SetUp() override
    {
        EngTest::SetUp();
        QCoreApplication::setApplicationName(QStringLiteral("zelk"));
        project = new eng::Project;
        restoreHooks();
        eng::Zone::setDistinguishBoundaryNames(false);
    }
    // A document installs its own hooks; the test's messages and reading flag come back.
    void restoreHooks()
    {
        clf::KernelHooks& hooks = clf::kernelHooks();
        hooks.isReadingFile = [this] { return reading; };
        hooks.messageBox = [this](int, const QString& text) {
            messages << text;
            return 0;
        };
        hooks.messageBoxButtons = [this](int, const QString& text, const QStringList&) {
            messages << text;
            return 0;
        };
    }
    void TearDown() override
    {
        delete project;
        project = nullptr;
        QCoreApplication::setApplicationName(QStringLiteral("zelk"));
        eng::Zone::setDistinguishBoundaryNames(false);
        EngTest::TearDown();
    }

    // A zone of the project (so it has its region).
    eng::Zone* newZone(eng::PhysicalDefinition* definition = nullptr)
    {
        eng::Zone* zone = makeZone(definition);
        project->parts()->add(zone);
        return zone;
    }

    // The layers' fixtures make their own zones.
    virtual eng::Zone* makeZone(eng::PhysicalDefinition* definition) { return new eng::Zone(definition); }

    eng::Zone* vertexAt(double x, double y) { return outline.vertexAt(x, y); }
    static clf::Point* pointOf(eng::Zone* zone) { return zonetest::ZoneOutline::pointOf(zone); }
    // The solid of the outline, with its vertices and boundaries (shared with earlier solids).
    eng::Zone* solid(std::initializer_list<std::pair<double, double>> corners) { return outline.solid(corners); }
    // The boundary zone joining the two points.
    static eng::Zone* boundaryOf(eng::Zone* solidZone, double x1, double y1, double x2, double y2)
    {
        return zonetest::ZoneOutline::boundaryOf(solidZone, x1, y1, x2, y2);
    }

    // A boundary of its own from a to b (no solid).
    eng::Zone* lineZone(double x1, double y1, double x2, double y2)
    {
        eng::Zone* zone = newZone();
        zone->addShape(new clf::StraightLine(pointOf(vertexAt(x1, y1)), pointOf(vertexAt(x2, y2))));
        return zone;
    }

    static eng::PhysicalDefinition* coloured(int red, int green, int blue)
    {
        auto* definition = new eng::PhysicalDefinition;
        definition->setColor(new clf::Color(red, green, blue, 255));
        return definition;
    }

    static eng::AttachedLoad* attachedLoad(const QString& name, double fz, bool adequacy = false)
    {
        auto* load = new eng::AttachedLoad;
        load->setName(name);
        load->setFz(fz);
        load->setAdequacy(adequacy);
        return load;
    }

    eng::Project* project = nullptr;
    zonetest::ZoneOutline outline{[this] { return newZone(); }};
};

// Records the form services the zones ask for.
class RecordingForm : public clf::FormInterface
{
public:
    void buildWidgets() override {}
    void initialise() override {}
    void updateRecentFiles() override {}
    void showInViewer(clf::Project*) override {}
    void callEnter() override {}
    void callEsc() override {}
    bool openProject(const QString&) override { return false; }
    bool closeProject() override { return true; }
    QString fileName() const override { return QString(); }
    void showHelp(const QString&) override {}
    void openRecoveryFile() override {}
    clf::OutputInterface* outputDock() override { return nullptr; }
    void update() override { calls << QStringLiteral("update"); }
    void openSupportDialog(clf::BaseSupport*) override { calls << QStringLiteral("supportDialog"); }
    void refreshPropertyEditor() override { calls << QStringLiteral("refreshPropertyEditor"); }

    QStringList calls;
};

// The generator of examples/slab.zelk: a simply supported isotropic square
// slab under a unit pressure, whose adequacy factor is 24 m / L².
//
// The test builds the sample and compares it with the file in examples/;
// after a deliberate change of the sample or of the file format, run
//   ZELK_WRITE_SAMPLE=1 build/tests/zelk/test_zelk_example
// to write the file again.
#include "zelk/MaterialSquareVoverCriterion.h"
#include "zelk/PhysicalDefinition.h"
#include "zelk/Project.h"
#include "zelk/RectangularSlabGeometry.h"
#include "zelk/gui/Application.h"

#include "clfbase/Color.h"
#include "eng/LineLoadInfo.h"
#include "eng/PointLoadInfo.h"
#include "eng/PressureLoad.h"
#include "eng/PressureLoadInfo.h"
#include "eng/Zone.h"
#include "shape/Part.h"
#include "ult/LoadCase.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Side in m and moment capacity in kNm/m: both other than 1, so that an
// answer that ignores either is caught.
const double side = 5.0;
const double capacity = 10.0;
const int simpleSupport = 3;
const char* const definitionName = "Isotropic slab";

QByteArray read(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Builds the sample as the current project and saves it plain to the path.
bool writeSample(const QString& path)
{
    auto* project = dynamic_cast<zelk::Project*>(clf::Application::instance()->createProject());
    if (!project)
        return false;
    project->setTitle(clf::String(QStringLiteral("Simply supported square slab")));

    auto* material = new zelk::MaterialSquareVoverCriterion(capacity, capacity, capacity, capacity, 0.0, 90.0);
    material->setUnitWeight(0.0);
    material->setName(clf::String(QString::fromLatin1(definitionName)));
    auto* definition = new zelk::PhysicalDefinition(material);
    definition->setColor(new clf::Color(200, 200, 160, 255));
    project->addDefaultPhysicalDefinition(definition);

    zelk::RectangularSlabGeometry slab;
    slab.setDefaults();
    slab.setHasHole(0);
    slab.setLength(side);
    slab.setWidth(side);
    slab.setLeftSupport(simpleSupport);
    slab.setTopSupport(simpleSupport);
    slab.setRightSupport(simpleSupport);
    slab.setBottomSupport(simpleSupport);
    if (!slab.build() || !zelk::assignWizardDefinition(QString::fromLatin1(definitionName)))
        return false;
    zelk::resetLoadCases();

    // The load definitions a file read without any gets, so that the sample
    // reads back as written.
    const std::vector<eng::LoadInfo*> definitions{
        new eng::PointLoadInfo(QStringLiteral("Unit point")),
        new eng::LineLoadInfo(QStringLiteral("Unit line")),
        new eng::PressureLoadInfo(QStringLiteral("Unit pressure")),
    };
    for (eng::LoadInfo* info : definitions) {
        info->setValue(1.0);
        info->setCategory(1);
        project->loadInfos()->add(info);
    }
    eng::Zone* solid = nullptr;
    for (int i = 0; i < project->parts()->count(); ++i)
        if (auto* zone = dynamic_cast<eng::Zone*>(project->parts()->at(i)); zone && zone->isSolid())
            solid = zone;
    ult::LoadCase* loadCase = project->loadCase(1);
    if (!solid || !loadCase)
        return false;
    auto* load = new eng::PressureLoad(static_cast<eng::PressureLoadInfo*>(definitions.back()), solid);
    load->setAdequacy(true);
    loadCase->loads()->add(load);

    bool compress = false;
    return project->save(path, compress);
}

TEST(SampleSlab, CheckedInSampleIsWhatTheGeneratorWrites)
{
    const QString sample = QStringLiteral(ZELK_SAMPLE_FILE);
    if (qEnvironmentVariableIntValue("ZELK_WRITE_SAMPLE") == 1) {
        ASSERT_TRUE(writeSample(sample));
        return;
    }
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString made = folder.path() + QStringLiteral("/slab.zelk");
    ASSERT_TRUE(writeSample(made));
    const QByteArray text = read(made);
    ASSERT_TRUE(text.startsWith("<!DOCTYPE Quellmarch>\n<ZELK_file_V_2_3_1>")) << text.left(200).constData();
    EXPECT_EQ(text, read(sample)) << "examples/slab.zelk is not what the generator writes; "
                                     "ZELK_WRITE_SAMPLE=1 writes it again";
}

} // namespace

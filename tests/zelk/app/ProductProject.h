#pragma once

// The slab fixture with a product project current in place of the DLO one,
// the program's version (so that the file tag is the product's), the
// project's hooks back at their defaults after every test, and helpers for
// structural definitions and scenario loads.
#include "ZelkModel.h"

#include "zelk/Material.h"
#include "zelk/MaterialSquareVoverCriterion.h"
#include "zelk/PhysicalDefinition.h"
#include "zelk/Project.h"
#include "zelk/ProjectHooks.h"
#include "zelk/Scenario.h"

#include "eng/LineLoad.h"
#include "eng/PointLoad.h"
#include "eng/PressureLoad.h"
#include "eng/SelfWeightLoad.h"
#include "kernel/Application.h"

namespace zelktest {

class ProductProjectTest : public ZelkModelTest {
protected:
    void SetUp() override
    {
        ZelkModelTest::SetUp();
        keptVersion = clf::Application::versionText();
        clf::Application::setVersionText(QStringLiteral("2.3.1.26620"));
        replaceProject();
    }
    void TearDown() override
    {
        ZelkModelTest::TearDown();
        zelk::ProjectHooks::reset();
        clf::Application::setVersionText(keptVersion);
    }

    // The kind of project replaceProject makes.
    virtual zelk::Project* newProject() { return new zelk::Project; }
    // A new product project current; the one before is deleted.
    zelk::Project* replaceProject()
    {
        zelk::Project* made = newProject();
        application->setProject(made);
        delete project;
        project = made;
        product = made;
        outline.clear();
        return made;
    }

    // A definition of the project around the material (taking its name).
    zelk::PhysicalDefinition* definitionOf(zelk::Material* material, const QString& name = QString())
    {
        if (!name.isEmpty())
            material->setName(clf::String(name));
        auto* definition = new zelk::PhysicalDefinition(material);
        product->addDefaultPhysicalDefinition(definition);
        return definition;
    }
    // A square-criterion definition with the thickness and unit weight.
    zelk::PhysicalDefinition* slabDefinition(double thickness = 0.25, double unitWeight = 0.0,
                                             const QString& name = QStringLiteral("Slab"))
    {
        auto* material = new zelk::MaterialSquareVoverCriterion;
        material->setThickness(thickness);
        material->setUnitWeight(unitWeight);
        return definitionOf(material, name);
    }
    // Product scenarios appended to the project's load cases.
    std::vector<zelk::Scenario*> cases(int count)
    {
        std::vector<zelk::Scenario*> made;
        for (int i = 0; i < count; ++i) {
            auto* scenario = new zelk::Scenario;
            scenario->setName(QStringLiteral("Case %1").arg(product->numLoadCases() + 1));
            product->loadCases()->add(scenario);
            made.push_back(scenario);
        }
        return made;
    }
    template <class L>
    static L* withLoad(ult::LoadCase* scenario, L* load, double fz, bool adequacy = true)
    {
        load->setFz(fz);
        load->setAdequacy(adequacy);
        scenario->loads()->add(load);
        return load;
    }
    static eng::PressureLoad* pressure(ult::LoadCase* scenario, eng::Zone* zone, double fz, bool adequacy = true)
    {
        return withLoad(scenario, new eng::PressureLoad(nullptr, zone), fz, adequacy);
    }

    zelk::Project* product = nullptr;
    QString keptVersion;
};

} // namespace zelktest

#pragma once

// The product's report builder writing into a recorder, on a product
// project current with named load cases, and a form that records what the
// free-body section asks of it.
#include "ProductProject.h"

#include "lo/app/ReportRecorder.h"

#include "zelk/ReportData.h"

#include "lo/ReportOptionsData.h"

#include "kernel/Application.h"

#include <QLocale>

#include <memory>

namespace zelktest {

class RecordedProductReport : public zelk::ReportData {
public:
    RecordedProductReport() { record(); }

    // A fresh recorder (the one given, when given), as a new generation would make.
    lotest::RecordingGenerator& record(lotest::RecordingGenerator* given = nullptr)
    {
        delete generator_;
        recorder = given ? given : new lotest::RecordingGenerator;
        generator_ = recorder;
        format_ = Html;
        return *recorder;
    }
    const lotest::Lines& log() const { return recorder->log; }
    const lotest::RecordingGenerator::Table& table(std::size_t n) const { return recorder->tables.at(n); }
    std::size_t tableCount() const { return recorder->tables.size(); }
    // The text lines alone ("text<style> ..."), in order.
    lotest::Lines texts() const
    {
        lotest::Lines lines;
        for (const QString& line : recorder->log)
            if (line.startsWith(QStringLiteral("text")))
                lines << line;
        return lines;
    }

    lotest::RecordingGenerator* recorder = nullptr;
};

// A scenario whose status word the test sets, as a solve leaves it.
class SolvedScenario : public zelk::Scenario {
public:
    using clf::LoadCase::setStatus;
};

class SliderForm : public ulttest::RecordingForm {
public:
    void scaleSlider(int value) override { sliders << value; }
    QList<int> sliders;
};

class ProductReportTest : public ProductProjectTest {
protected:
    void SetUp() override
    {
        ProductProjectTest::SetUp();
        clf::Application::setDisplayName(QStringLiteral("Quellmarch:ZELK"));
        QLocale locale;
        locale.setNumberOptions(QLocale::OmitGroupSeparator);
        QLocale::setDefault(locale);
        report = std::make_unique<RecordedProductReport>();
    }
    void TearDown() override
    {
        report.reset();
        QLocale::setDefault(QLocale::system());
        ProductProjectTest::TearDown();
    }

    // Load cases named "Load Case n"; the first is current.
    std::vector<zelk::Scenario*> loadCases(int count)
    {
        std::vector<zelk::Scenario*> made;
        for (int i = 0; i < count; ++i) {
            zelk::Scenario* scenario = i == 0 ? new SolvedScenario : new zelk::Scenario;
            scenario->setName(QStringLiteral("Load Case %1").arg(product->numLoadCases() + 1));
            product->loadCases()->add(scenario);
            made.push_back(scenario);
        }
        if (!made.empty())
            product->setCurrentLoadCase(product->loadCases()->at(0));
        return made;
    }
    lo::ReportOptionsData* options() { return report->options(); }

    std::unique_ptr<RecordedProductReport> report;
};

} // namespace zelktest

#pragma once

#include "kernel/TemperatureTest.h"

#include <QDomDocument>
#include <QDomNode>
#include <QString>

#include <vector>

namespace clf {

class Project;

// The test information of a project file: the accepted answer, its
// tolerance, the published answer, temperature checks and when the
// regression runner runs the test.
class TestInformation {
public:
    explicit TestInformation(Project* project);

    void reset();
    // From the "TestInformation" child of root, or from fileName + ".test"
    // when that file exists; always true.
    bool read(const QDomNode* root, const QString& fileName);
    // Appends the element under root when the record is enabled.
    void write(QDomDocument& document, QDomNode& root) const;
    // Appends the report's test case to the first "testsuite"; answers true
    // when the case failed its checks.
    bool writeTestCase(QDomDocument& document, const QString& classnamePath, const QString& name,
                       const QString& filePath, double answer, qint64 elapsedMilliseconds, const QString& status,
                       const QString& message) const;

    QString name() const;
    void setName(const QString& name);
    QString projectComments() const;
    void setProjectComments(const QString& comments);
    QString temperatureTestsText() const;
    void setTemperatureTestsText(const QString& text);

    Project* project() const { return project_; }
    // Binds the record to another project (or none), keeping its fields.
    void rebind(Project* project) { project_ = project; }
    bool isEnabled() const { return enabled_; }
    void setEnabled(bool enabled) { enabled_ = enabled; }
    int frequent() const { return frequent_; }
    void setFrequent(int value) { frequent_ = value; }
    int mode() const { return mode_; }
    void setMode(int value) { mode_ = value; }
    int platform() const { return platform_; }
    void setPlatform(int value) { platform_ = value; }
    int arch() const { return arch_; }
    void setArch(int value) { arch_ = value; }
    double answerTol() const { return answerTol_; }
    void setAnswerTol(double value) { answerTol_ = value; }
    double answerAccepted() const { return answerAccepted_; }
    void setAnswerAccepted(double value) { answerAccepted_ = value; }
    double answerTheory() const { return answerTheory_; }
    void setAnswerTheory(double value) { answerTheory_ = value; }
    double discrepancy() const { return discrepancy_; }
    void setDiscrepancy(double value) { discrepancy_ = value; }
    bool online() const { return online_; }
    void setOnline(bool value) { online_ = value; }
    QString section() const { return section_; }
    void setSection(const QString& value) { section_ = value; }
    QString subsection() const { return subsection_; }
    void setSubsection(const QString& value) { subsection_ = value; }
    QString comments() const { return comments_; }
    void setComments(const QString& value) { comments_ = value; }
    bool failOnDiagnosticWarning() const { return failOnDiagnosticWarning_; }
    void setFailOnDiagnosticWarning(bool value) { failOnDiagnosticWarning_ = value; }
    std::vector<TemperatureTest>& temperatureTests() { return temperatureTests_; }
    const std::vector<TemperatureTest>& temperatureTests() const { return temperatureTests_; }

private:
    Project* project_;
    bool enabled_ = false;
    int frequent_ = 0;
    int mode_ = 0;
    int platform_ = 0;
    int arch_ = 0;
    double answerTol_ = 0.01;
    double answerAccepted_ = 0.0;
    double answerTheory_ = 0.0;
    double discrepancy_ = 0.0;
    bool online_ = false;
    QString section_;
    QString subsection_;
    QString comments_;
    QString disabledName_;
    QString disabledComments_;
    bool failOnDiagnosticWarning_ = false;
    std::vector<TemperatureTest> temperatureTests_;
};

} // namespace clf

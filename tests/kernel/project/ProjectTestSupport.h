#pragma once

// Shared set-up of the project tests: one headless application per test
// program, a part class that logs the read phases, and small file helpers.

#include "kernel/Application.h"
#include "kernel/Project.h"
#include "kernel/ProjectServices.h"
#include "kernel/Selection.h"

#include "kernelObj/KernelClasses.h"
#include "kernelObj/ObjectClass.h"
#include "shape/Part.h"

#include <QDomDocument>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace probe {

// A part that logs the read phases it takes part in, counts its
// destructions and can fail its attribute pass with an exception.
class PhaseProbe : public clf::Part {
    CLF_OBJECT_CLASS(PhaseProbe)

public:
    PhaseProbe() = default;
    explicit PhaseProbe(clf::PrototypeTag tag) : clf::Part(tag) {}
    ~PhaseProbe() override;

    static void declareAttributes() {}

    // Its own class level nests the part's element, as every derived part does.
    QDomElement writeXml(QDomDocument& document, QDomElement element, bool useGivenElement) override;
    bool readXml(const QDomElement& element, bool report) override;
    bool readAttributes() override;
    void applyPropertyOverrides() override;
    void initAfterReadAll() override;
    void finishAfterReadAll() override;

    // The phase names in order, and beside each the flags set meanwhile:
    // R reading, I initialising after the read, G geometry checks on.
    static QStringList events;
    static QStringList flags;
    static int destroyed;
    static bool throwOnAttributes;
    static bool throwOnElements;
    static bool throwOnWrite;

private:
    static void note(const char* phase);
};

} // namespace probe

namespace projecttest {

// The application of the test program (made on first use, headless, not in
// batch mode, with the product's name and version).
clf::Application* application();

// A fresh current project, the previous one closed; the product's root tag.
clf::Project* freshProject();

// The output written since the last call.
QString takeOutput();

QByteArray fileBytes(const QString& path);
void writeBytes(const QString& path, const QByteArray& bytes);
// The file's document, plain or compressed.
QDomDocument readDocument(const QString& path);

// While it lives, files cannot grow past the given bytes (writes beyond fail,
// their signal ignored, as the program does): a full disk without root.
class FileSizeLimit {
public:
    explicit FileSizeLimit(long long bytes);
    ~FileSizeLimit();
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    unsigned long long kept_[2];
    void (*previous_)(int);
};

// Puts the project services back to their defaults when a test ends.
class ProjectTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    QTemporaryDir folder;
};

} // namespace projecttest

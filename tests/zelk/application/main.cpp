// The product application, started once for the whole program as the
// program starts it, with "-st" and an input file, on a settings store in a
// temporary folder that an earlier run has filled with other values.
#include "ProductStart.h"

#include "kernel/app/TestFolders.h"

#include "kernel/Settings.h"
#include "zelk/gui/Application.h"

#include <QFile>
#include <QSettings>

#include <gtest/gtest.h>

namespace productstart {

bool projectAfterStart = true;

QSettings& store()
{
    static QSettings settings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Quellmarch"),
                              QStringLiteral("ZELK2.x"));
    return settings;
}

const QList<StoredRow>& earlierRun()
{
    static const QList<StoredRow> rows = {
        {"reportHeaderPath", QStringLiteral("otherLogo.png"), QStringLiteral("zelkLogo.png")},
        {"deleteLoadDonotShowDialog", true, false},
        {"includeInitialGeometryInAnimation", true, false},
        {"includeInterimSolutionsInAnimation", true, false},
        {"displayNodesInAnimation", 2, 0},
        {"includeFinalSolutionUnDeformedInAnimation", true, false},
        {"includeFinalSolutionDeformedInAnimation", false, true},
        // Set in memory only: the store keeps what it held.
        {"minimumForce", 0.5, 0.5},
        {"pointDefaultHeight", 0.2, 0.2},
    };
    return rows;
}

} // namespace productstart

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    TestFolders folders;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folders.config());
    for (const productstart::StoredRow& row : productstart::earlierRun())
        productstart::store().setValue(clf::Settings::key(row.name), row.before);
    productstart::store().sync();

    const QByteArray slab = (folders.data() + QStringLiteral("/slab.zelk")).toLocal8Bit();
    QFile(QString::fromLocal8Bit(slab)).open(QIODevice::WriteOnly);
    static char program[] = "zelk";
    static char selfTest[] = "-st";
    static QByteArray input = slab;
    static char* arguments[] = {program, selfTest, input.data(), nullptr};
    static int count = 3;
    zelk::Application* application = zelk::Application::instance(&count, arguments, false);
    if (!application)
        return 70;
    productstart::projectAfterStart = application->currentProject() != nullptr;
    productstart::store().sync();
    return RUN_ALL_TESTS();
}

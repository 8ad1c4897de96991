// Every input that ever crashed or hung a fuzz target stays mended: each file
// of fuzz/regressions/<target>, and each seed, goes through its target again.
#include "DxfTargets.h"
#include "FuzzTargets.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {

// The folder string serves twice, as the directory name under regressions and seeds and as the
// name of the test, so it must be unique and hold only letters, digits and underscores.
struct Target {
    const char* folder;
    void (*run)(const uint8_t*, size_t);
};

const Target targets[] = {
    {"project", fuzz::readProject},
    {"uncompress", fuzz::uncompress},
    {"compress", fuzz::compressPair},
    {"dxf", fuzz::readDxf},
    {"definitions", fuzz::readDefinitions},
    {"partialfactors", fuzz::readPartialFactors},
    {"outline", fuzz::readOutline},
};

class Replay : public ::testing::TestWithParam<Target> {};

// A target passes by returning: nothing it computes is compared, so only a crash, an escaping
// exception or a hang shows a broken input.
TEST_P(Replay, KeptInputsRunClean)
{
    const Target& target = GetParam();
    int replayed = 0;
    for (const char* kind : {"regressions", "seeds"}) {
        const QDir folder(fuzz::sourceFolder() + QLatin1Char('/') + kind + QLatin1Char('/') + target.folder);
        for (const QString& name : folder.entryList(QDir::Files, QDir::Name)) {
            SCOPED_TRACE(name.toStdString());
            QFile file(folder.filePath(name));
            ASSERT_TRUE(file.open(QIODevice::ReadOnly));
            const QByteArray bytes = file.readAll();
            target.run(reinterpret_cast<const uint8_t*>(bytes.constData()), static_cast<size_t>(bytes.size()));
            ++replayed;
        }
    }
    // QDir lists a missing folder as empty, so without this count a misspelt folder would pass
    // unnoticed. One file of either kind is enough.
    EXPECT_GT(replayed, 0) << "no seeds for " << target.folder;
}

INSTANTIATE_TEST_SUITE_P(Targets, Replay, ::testing::ValuesIn(targets),
                         [](const ::testing::TestParamInfo<Target>& info) { return std::string(info.param.folder); });

} // namespace

// The partial-safety-factor sets' CSV file: the exported text in any locale,
// the import's skipping, renaming and counting, names that need quoting, and
// files that are broken or cannot be written.
#include "ZelkApplication.h"

#include "zelk/PartialFactorCsvFile.h"

#include "kernelObj/KernelHooks.h"

#include <QFile>
#include <QLocale>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <memory>
#include <vector>

namespace {

using zelk::PartialFactorCsvFile;
using Set = eng::PartialSafetyFactors;

// Partial factor sets are turned into CSV text and back, and the results are judged by name,
// number and factor. Most tests give entries(), the project's sets followed by their own, to
// text(), then pass that text or a handwritten one to read() together with the sets already known,
// which decide whether a row is skipped, renamed or taken as it is. Messages are recorded instead
// of shown. A row has eleven columns: the name, nine load factors and the factor on Mp.
const QString header = QStringLiteral(
    "Name,Neutral Permanent,Unfavourable Permanent,Favourable Permanent,Neutral Variable,Unfavourable Variable,"
    "Favourable Variable,Neutral Accidental,Unfavourable Accidental,Favourable Accidental,Factor on Mp");

class PartialFactorCsvFileTest : public zelktest::ZelkAppTest
{
protected:
    void SetUp() override
    {
        ZelkAppTest::SetUp();
        keptBox = clf::kernelHooks().messageBox;
        // The hook is global and this lambda captures the fixture, so TearDown must put the kept
        // one back before the fixture is gone. Each message is stored as its type, a blank and its
        // text.
        clf::kernelHooks().messageBox = [this](int type, const QString& text) {
            messages << QStringLiteral("%1 %2").arg(type).arg(text);
            return 0;
        };
    }
    void TearDown() override
    {
        clf::kernelHooks().messageBox = keptBox;
        // The default locale belongs to the whole process, and the export test leaves the German
        // one set.
        QLocale::setDefault(QLocale::c());
        ZelkAppTest::TearDown();
    }

    // The project's six built-in entries, then the test's sets.
    std::vector<const Set*> entries() const
    {
        // Only pointers are gathered; the project and own keep the sets. A set added later appears
        // only in a new call.
        std::vector<const Set*> result;
        for (int i = 0; i < project->partialSafetyFactors()->count(); ++i)
            result.push_back(project->partialSafetyFactors()->at(i));
        for (const auto& set : own)
            result.push_back(set.get());
        return result;
    }
    Set* add(std::unique_ptr<Set> set)
    {
        // The returned pointer stays valid while own grows, because the vector moves the
        // unique_ptrs and not the sets.
        own.push_back(std::move(set));
        return own.back().get();
    }
    static std::unique_ptr<Set> ec()
    {
        // The nine factors follow the order of the header's columns; the factor on Mp is set
        // separately and ends the row as 1.15.
        auto set = std::make_unique<Set>(QStringLiteral("EC"), 1.35, 1.35, 1.0, 1.5, 1.5, 0.0, 1.0, 1.0, 1.0);
        set->setMaterial(1.15);
        return set;
    }
    QStringList names(const PartialFactorCsvFile::Sets& sets) const
    {
        QStringList result;
        for (const auto& set : sets)
            result << set->name().toQString();
        return result;
    }

    std::vector<std::unique_ptr<Set>> own;
    QStringList messages;
    std::function<int(int, const QString&)> keptBox;
};

TEST_F(PartialFactorCsvFileTest, ExportWritesUnityAndTheUserSetsInAnyLocale)
{
    // Of the six built-in entries only Unity gets a row.
    EXPECT_EQ(PartialFactorCsvFile::text(entries()), header + QStringLiteral("\nUnity,1,1,1,1,1,1,1,1,1,1\n"));
    add(ec());
    // With a decimal comma 1.35 would become 1,35 and split into two fields, so the German locale
    // must not reach the text.
    for (const QLocale& locale : {QLocale::c(), QLocale(QLocale::German, QLocale::Germany)}) {
        SCOPED_TRACE(locale.name().toStdString());
        QLocale::setDefault(locale);
        EXPECT_EQ(PartialFactorCsvFile::text(entries()).split(QLatin1Char('\n')).value(2),
                  QStringLiteral("EC,1.35,1.35,1,1.5,1.5,0,1,1,1,1.15"));
    }
}

TEST_F(PartialFactorCsvFileTest, SetsNamedLikeCommandsAreNotWritten)
{
    // A comma also passes as the opening character, and the opening and closing characters need
    // not be a pair.
    for (const char* name : {"<New...>", "{Manage...}", ",x...}", "<a...>"})
        EXPECT_TRUE(PartialFactorCsvFile::isCommandName(QLatin1String(name))) << name;
    // The last three fail for having two dots, no opening character and a trailing blank.
    for (const char* name : {"Unity", "<New..>", "New...>", "<New...> "})
        EXPECT_FALSE(PartialFactorCsvFile::isCommandName(QLatin1String(name))) << name;
}

TEST_F(PartialFactorCsvFileTest, ReimportingTheOwnExportAddsNothing)
{
    add(ec());
    // Each row finds a set of the same name and equal factors in the second argument, so it is
    // skipped.
    EXPECT_TRUE(PartialFactorCsvFile::read(PartialFactorCsvFile::text(entries()), entries()).empty());
    EXPECT_EQ(PartialFactorCsvFile::importMessage(0), QStringLiteral("No Partial Safety Factor set was imported."));
}

TEST_F(PartialFactorCsvFileTest, ChangedOrUnreadableSetsComeBackAsCopies)
{
    // Stored unfavourable factors that the set does not apply: the file holds
    // the neutral ones.
    Set* hidden = add(std::make_unique<Set>(QStringLiteral("Hidden"), 1.0, 2.0, 3.0, 1.0, 1.0, 1.0, 1.0, 1.0, 1.0));
    hidden->setVaryFavUnfav(false);
    // More than six significant digits.
    add(std::make_unique<Set>(QStringLiteral("Fine"), 1.2345678, 1.0, 1.0, 1.0, 1.0, 1.0, 1.0, 1.0, 1.0));
    // Neither row equals its stored set: Hidden is written with 1 where 2 and 3 are stored, and
    // 1.2345678 is 1.23457 to six digits. Both names are taken, so the rows come back as copies.
    const auto read = PartialFactorCsvFile::read(PartialFactorCsvFile::text(entries()), entries());
    EXPECT_EQ(names(read), (QStringList{"Hidden copy 1", "Fine copy 1"}));
    ASSERT_EQ(read.size(), 2u);
    EXPECT_TRUE(read[0]->varyFavUnfav());
    EXPECT_FALSE(read[0]->readOnly());
    EXPECT_EQ(read[0]->unfavourablePermanent(), 1.0);
}

TEST_F(PartialFactorCsvFileTest, RowsAreReadFieldByField)
{
    add(ec());
    const QString text = header + QStringLiteral("\n"
                                                 "EC,1,1,1,1,1,1,1,1,1,1\n"
                                                 "EC,2,1,1,1,1,1,1,1,1\n"
                                                 "Eleven, 1.5 ,x,1,1,1,1,1,1,1,0.9,ignored\r\n"
                                                 "\n"
                                                 "Short,1,1,1\n"
                                                 "Huge,1e999,nan,1,1,1,1,1,1,1\n");
    const auto read = PartialFactorCsvFile::read(text, entries());
    // Copy numbers also count the sets made earlier in the same import, hence copy 2. The blank
    // line and Short, with only four fields, give nothing.
    EXPECT_EQ(names(read), (QStringList{"EC copy 1", "EC copy 2", "Eleven", "Huge"}));
    ASSERT_EQ(read.size(), 4u);
    EXPECT_EQ(read[1]->neutralPermanent(), 2.0);
    // Ten fields are enough; a missing factor on Mp is read as 1.
    EXPECT_EQ(read[1]->material(), 1.0);
    EXPECT_EQ(read[2]->neutralPermanent(), 1.5);
    // Blanks around a number are ignored, as in the 1.5 above, but text that is no number gives 0.
    // The twelfth field is dropped.
    EXPECT_EQ(read[2]->unfavourablePermanent(), 0.0);
    EXPECT_DOUBLE_EQ(read[2]->material(), 0.9);
    // An overflowing number and nan also become 0, so neither infinity nor nan gets into a set.
    EXPECT_EQ(read[3]->neutralPermanent(), 0.0);
    EXPECT_EQ(read[3]->unfavourablePermanent(), 0.0);
    EXPECT_EQ(PartialFactorCsvFile::importMessage(1),
              QStringLiteral("One Partial Safety Factor set was successfully imported. You may now access it from "
                             "the dropdown list."));
    EXPECT_EQ(PartialFactorCsvFile::importMessage(4),
              QStringLiteral("4 Partial Safety Factor sets were successfully imported. You may now access them "
                             "from the dropdown list."));
}

TEST_F(PartialFactorCsvFileTest, AFileWithoutHeaderLosesItsFirstSet)
{
    const QString text = QStringLiteral("A,2,2,2,2,2,2,2,2,2,2\nB,2,2,2,2,2,2,2,2,2,2\n");
    // The first line is skipped without a look at its content, so A is lost.
    EXPECT_EQ(names(PartialFactorCsvFile::read(text, entries())), QStringList{"B"});
}

TEST_F(PartialFactorCsvFileTest, NamesWithCommasQuotesAndLineBreaksRoundTrip)
{
    const QStringList odd{"EN 1990, STR", "The \"B\" set", "Two\nlines", "  blanks  "};
    for (const QString& name : odd)
        add(std::make_unique<Set>(name, 1.1, 1.2, 1.3, 1.4, 1.5, 1.6, 1.7, 1.8, 1.9));
    const QString text = PartialFactorCsvFile::text(entries());
    std::vector<const Set*> builtIns = entries();
    // Cutting the list to the six built-in entries makes the odd names unknown to read();
    // otherwise their rows would be skipped as already present.
    builtIns.resize(6);
    const auto read = PartialFactorCsvFile::read(text, builtIns);
    EXPECT_EQ(names(read), odd);
    for (std::size_t i = 0; i < read.size(); ++i)
        EXPECT_TRUE(*read[i] == *own[i]) << i;
    // A program that reads CSV the common way sees the same eleven fields.
    const QString python = QStandardPaths::findExecutable(QStringLiteral("python3"));
    // The round trip has been checked by now; only the comparison with another reader is skipped.
    if (python.isEmpty())
        GTEST_SKIP() << "python3 is not installed: the file is not checked with its csv module";
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("sets.csv"));
    ASSERT_TRUE(PartialFactorCsvFile::write(path, entries()));
    QProcess process;
    // Opening with newline='' leaves line breaks to the csv module, and a break inside a name is
    // printed as | to keep one output line per row.
    process.start(python, {QStringLiteral("-c"),
                           QStringLiteral("import csv,sys\n"
                                          "for row in csv.reader(open(sys.argv[1], newline='', encoding='utf-8')):\n"
                                          "    print(len(row), row[0].replace('\\n', '|'))\n"),
                           path});
    ASSERT_TRUE(process.waitForFinished(30000));
    EXPECT_EQ(QString::fromUtf8(process.readAllStandardOutput()),
              QStringLiteral("11 Name\n11 Unity\n11 EN 1990, STR\n11 The \"B\" set\n11 Two|lines\n11   blanks  \n"));
}

TEST_F(PartialFactorCsvFileTest, BrokenFilesAddNothingTheyCannotRead)
{
    const QString longName(200000, QLatin1Char('n'));
    // In the binary text the first line counts as the header and the second has a name and nine
    // factors, so one set is added; its length is given because it contains zero bytes. In the
    // ragged text only the row of nine commas, ten empty fields, is long enough. The unclosed
    // quote swallows the rest of the text into one field, leaving too few.
    const struct {
        const char* what;
        QString text;
        int added;
    } cases[] = {
        {"empty", QString(), 0},
        {"header only", header, 0},
        {"binary", QString::fromLatin1("\x00\x01\xff,\xfe\n\x00,1,2,3,4,5,6,7,8,9\n", 26), 1},
        {"ragged", header + QStringLiteral("\nA\n,,,,,,,,,\nB,1,1\n"), 1},
        {"unclosed quote", header + QStringLiteral("\n\"A,1,1,1,1,1,1,1,1,1\nB,1,1,1,1,1,1,1,1,1\n"), 0},
        {"very long line", header + QStringLiteral("\n") + longName + QStringLiteral(",1,1,1,1,1,1,1,1,1\n"), 1},
    };
    for (const auto& each : cases)
        EXPECT_EQ(static_cast<int>(PartialFactorCsvFile::read(each.text, entries()).size()), each.added)
            << each.what;
}

TEST_F(PartialFactorCsvFileTest, FilesThatCannotBeWrittenOrReadAreNamed)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // The parent folders do not exist and write() does not create them, so saving and then loading
    // both fail, each with its own message.
    const QString path = folder.filePath(QStringLiteral("no/such/folder/sets.csv"));
    EXPECT_FALSE(PartialFactorCsvFile::write(path, entries()));
    EXPECT_TRUE(PartialFactorCsvFile::load(path).isNull());
    EXPECT_EQ(messages, (QStringList{QStringLiteral("0 File %1 could not be saved.").arg(path),
                                     QStringLiteral("0 The file %1 could not be opened.").arg(path)}));
    const QString good = folder.filePath(QStringLiteral("sets.csv"));
    ASSERT_TRUE(PartialFactorCsvFile::write(good, entries()));
    // The file holds exactly the exported text, with nothing changed on the way to disk and back.
    EXPECT_EQ(PartialFactorCsvFile::load(good), PartialFactorCsvFile::text(entries()));
}

} // namespace

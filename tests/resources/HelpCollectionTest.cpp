// The help collection made from the README at build time: every topic key
// and "sec:" link of the program's sources leads to a page of it that holds
// the topic's anchor, and the collection registers those pages.
#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QMap>
#include <QRegularExpression>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTextStream>

namespace {

// The "sec:" keys the program's own sources use (tests and builds aside).
QSet<QString> keysInSources()
{
    const QDir root(QStringLiteral(ZELK_SOURCE_ROOT));
    const QRegularExpression key(QStringLiteral("sec:[A-Za-z0-9_]+"));
    QSet<QString> keys;
    const QStringList skipped = {"tests", "fuzz", "bench", "examples", "scripts", "cmake"};
    for (const QString& folder : root.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        if (skipped.contains(folder) || folder.startsWith(QLatin1String("build")))
            continue;
        QDirIterator files(root.filePath(folder), {"*.cpp", "*.h", "*.ui"}, QDir::Files,
                           QDirIterator::Subdirectories);
        while (files.hasNext()) {
            QFile file(files.next());
            if (!file.open(QIODevice::ReadOnly))
                continue;
            const QString text = QString::fromUtf8(file.readAll());
            for (auto match = key.globalMatch(text); match.hasNext();)
                keys.insert(match.next().captured());
        }
    }
    return keys;
}

// The index file's pairs of lines: key, then its page.
QMap<QString, QString> readIndex(const QString& path)
{
    QMap<QString, QString> pages;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return pages;
    QTextStream in(&file);
    while (!in.atEnd()) {
        const QString key = in.readLine();
        if (!in.atEnd())
            pages.insert(key, in.readLine());
    }
    return pages;
}

class HelpCollectionTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        QSqlDatabase pages = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("pages"));
        pages.setDatabaseName(QStringLiteral(ZELK_HELP_DIR "/zelk.qch"));
        pages.open();
        QSqlDatabase collection =
            QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("collection"));
        collection.setDatabaseName(QStringLiteral(ZELK_HELP_COLLECTION));
        collection.open();
    }

    // The page as the collection holds it; empty when it holds none.
    static QString page(const QString& name)
    {
        QSqlQuery query(QSqlDatabase::database(QStringLiteral("pages")));
        query.prepare(QStringLiteral("SELECT d.Data FROM FileDataTable d JOIN FileNameTable n ON n.FileId = d.Id "
                                     "WHERE n.Name = ?"));
        query.addBindValue(name);
        if (!query.exec() || !query.next())
            return QString();
        return QString::fromUtf8(qUncompress(query.value(0).toByteArray()));
    }
};

TEST_F(HelpCollectionTest, EveryTopicOfTheProgramIsAPageWithItsAnchor)
{
    const QSet<QString> keys = keysInSources();
    // The sources' own links, and the keys the wizard, the load case
    // manager and the report window open.
    for (const char* known : {"sec:boundaryConditions", "sec:wizards", "sec:loadCaseManager", "sec:report",
                              "sec:graphicalInterfacePE", "sec:dxfImport"})
        EXPECT_TRUE(keys.contains(QString::fromLatin1(known))) << known;

    const QMap<QString, QString> index = readIndex(QStringLiteral(ZELK_HELP_DIR "/index.txt"));
    ASSERT_FALSE(index.isEmpty());
    for (const QString& key : keys) {
        SCOPED_TRACE(key.toStdString());
        ASSERT_TRUE(index.contains(key));
        const QString target = index.value(key);
        const QString file = target.section(QLatin1Char('#'), 0, 0);
        EXPECT_EQ(target.section(QLatin1Char('#'), 1), key);
        const QString html = page(file);
        ASSERT_FALSE(html.isEmpty()) << file.toStdString();
        // The help browser scrolls to an anchor by its name.
        EXPECT_TRUE(html.contains(QStringLiteral("name=\"%1\"").arg(key)));
    }
    // The report window reads the same index from where it looks.
    EXPECT_EQ(readIndex(QStringLiteral(ZELK_HELP_DIR "/end-user/vorn/latex/rubyFile.txt")), index);
}

TEST_F(HelpCollectionTest, TheCollectionRegistersThePagesAndItsStartPageExists)
{
    QSqlQuery query(QSqlDatabase::database(QStringLiteral("collection")));
    ASSERT_TRUE(query.exec(QStringLiteral("SELECT Name, FilePath FROM NamespaceTable")));
    ASSERT_TRUE(query.next());
    EXPECT_EQ(query.value(0).toString(), QStringLiteral("com.quellmarch.zelk"));
    // Relative to the collection, so that the folder can move as a whole.
    EXPECT_EQ(query.value(1).toString(), QStringLiteral("zelk.qch"));
    EXPECT_FALSE(query.next());

    const QString start = page(QStringLiteral("zelkIndex.html"));
    EXPECT_TRUE(start.contains(QStringLiteral("Quellmarch:ZELK")));
    // The contents list every page, and every page is there.
    const QRegularExpression link(QStringLiteral("href=\"([a-z0-9-]+\\.html)\""));
    int pages = 0;
    for (auto match = link.globalMatch(start); match.hasNext(); ++pages) {
        const QString name = match.next().captured(1);
        EXPECT_FALSE(page(name).isEmpty()) << name.toStdString();
    }
    EXPECT_GT(pages, 5);
}

} // namespace

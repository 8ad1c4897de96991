// Writing project files: layout, history, failures and what a save restores.
#include "ProjectTestSupport.h"

#include "kernelObj/SearchAttributeList.h"

#include <QImage>
#include <QPoint>

using namespace projecttest;

namespace {

// Each test saves through Project::save and then looks at the result from outside: as raw bytes,
// as a DOM tree through readDocument, or as the text printed meanwhile. The class adds nothing to
// ProjectTest but the suite name.
class ProjectWrite : public ProjectTest {};

// Visits direct children only, in document order, and skips text and comments, because the DOM
// calls used step from element to element. Comparing the whole list therefore also fails on an
// extra, missing or reordered section. A null element gives an empty list.
QStringList childTags(const QDomElement& element)
{
    QStringList tags;
    for (QDomElement child = element.firstChildElement(); !child.isNull(); child = child.nextSiblingElement())
        tags << child.tagName();
    return tags;
}

TEST_F(ProjectWrite, FileHasTheDocumentLayout)
{
    clf::Project* project = freshProject();
    project->setTitle("Slab");
    const QString path = folder.filePath("layout.zelk");
    bool compress = false;
    ASSERT_TRUE(project->save(path, compress));

    const QByteArray bytes = fileBytes(path);
    // Checked on the bytes, since the DOM tree would not show what stands before the doctype:
    // nothing may, not even an XML declaration.
    EXPECT_TRUE(bytes.startsWith("<!DOCTYPE Quellmarch>"));
    EXPECT_FALSE(bytes.contains("<?xml"));

    const QDomDocument document = readDocument(path);
    const QDomElement root = document.documentElement();
    EXPECT_EQ(root.tagName(), "ZELK_file_V_2_3_1");
    EXPECT_EQ(root.attributes().count(), 0);
    EXPECT_EQ(childTags(root), (QStringList{"support", "clf_Project", "options"}));

    const QDomElement support = root.firstChildElement("support");
    ASSERT_FALSE(support.firstChildElement().isNull());
    EXPECT_EQ(support.firstChildElement().tagName(), "ZELK_file_V_2_3_1");
    EXPECT_EQ(support.firstChildElement().attribute("compatability"), "0");

    const QDomElement projectElement = root.firstChildElement("clf_Project");
    EXPECT_EQ(projectElement.attribute("t"), "Slab");
    // Empty containers are left out.
    EXPECT_EQ(childTags(projectElement), QStringList{"clf_Object"});

    const QDomElement options = root.firstChildElement("options");
    EXPECT_EQ(childTags(options), (QStringList{"camera", "preview", "version"}));
    QImage preview;
    // The attribute holds a base64 text of a PNG file. Decoding is asserted because the size and
    // pixel checks below mean nothing on a null image.
    ASSERT_TRUE(preview.loadFromData(
        QByteArray::fromBase64(options.firstChildElement("preview").attribute("image").toLatin1()), "PNG"));
    EXPECT_EQ(preview.size(), QSize(800, 800));
    // Without a viewer: a white placeholder.
    for (const QPoint& point : {QPoint(0, 0), QPoint(400, 400), QPoint(799, 799)})
        EXPECT_EQ(preview.pixel(point), qRgb(255, 255, 255));
    EXPECT_EQ(options.firstChildElement("version").text(), "zelk_gui_Win64_version.2.3.1.26620");
}

TEST_F(ProjectWrite, GenericTagUntilTheProductSetsItsOwn)
{
    clf::Project* project = freshProject();
    // Set after freshProject and right before the save, so that this is the tag the save finds.
    clf::Project::setCurrentFileTag("clf_file_V_XXX");
    const QString path = folder.filePath("generic.zelk");
    bool compress = true;
    ASSERT_TRUE(project->save(path, compress));
    EXPECT_EQ(readDocument(path).documentElement().tagName(), "clf_file_V_XXX");
    // qUncompress accepts only data framed by qCompress, so this shows that the whole document,
    // doctype included, was packed as one block.
    EXPECT_TRUE(qUncompress(fileBytes(path)).startsWith("<!DOCTYPE Quellmarch>"));
}

TEST_F(ProjectWrite, VersionHistoryGrowsOnlyForAnotherProgram)
{
    clf::Project* project = freshProject();
    const QString path = folder.filePath("history.zelk");
    bool compress = false;
    ASSERT_TRUE(project->save(path, compress));
    // The second save runs under the same version text, so the history must still hold a single
    // entry.
    ASSERT_TRUE(project->save(path, compress));
    EXPECT_EQ(project->versionHistory(), QStringList{"zelk_gui_Win64_version.2.3.1.26620"});

    clf::Application::setVersionText("2.4.0.1");
    // The version text is static and would outlast this test. The result is kept and the text put
    // back before the assertion, because a failing ASSERT leaves the function at once.
    const bool saved = project->save(path, compress);
    clf::Application::setVersionText("2.3.1.26620");
    ASSERT_TRUE(saved);
    // Entries are joined with " | ", oldest first: the program of the first two saves, then
    // 2.4.0.1.
    EXPECT_EQ(readDocument(path).documentElement().firstChildElement("options").firstChildElement("version").text(),
              "zelk_gui_Win64_version.2.3.1.26620 | zelk_gui_Win64_version.2.4.0.1");
}

TEST_F(ProjectWrite, TestInformationOnlyWhenTheRecordIsEnabled)
{
    // Static storage lets the lambda read the flag without a capture, so the loop can switch it
    // after the hook is installed.
    static bool enabled = false;
    clf::projectServices().writeTestInformation = [](clf::TestInformation*, QDomDocument& document,
                                                     QDomElement& root) {
        if (enabled)
            root.appendChild(document.createElement("TestInformation"));
    };
    clf::Project* project = freshProject();
    const QString path = folder.filePath("test.zelk");
    bool compress = false;
    for (bool on : {false, true}) {
        enabled = on;
        ASSERT_TRUE(project->save(path, compress));
        const QStringList tags = childTags(readDocument(path).documentElement());
        EXPECT_EQ(tags.contains("TestInformation"), on);
        if (on) {
            // The hook appends to the root, so being last shows that it runs after support,
            // clf_Project and options are in place.
            EXPECT_EQ(tags.last(), "TestInformation");
        }
    }
}

TEST_F(ProjectWrite, SavedLineAndPrecision)
{
    clf::Project* project = freshProject();
    // Any value other than 12 would do. The save sets the global to 12 and does not bring back the
    // 6 found before it.
    clf::resultPrecision = 6;
    const QString path = folder.filePath("line.zelk");
    bool compress = false;
    ASSERT_TRUE(project->save(path, compress));
    EXPECT_TRUE(takeOutput().contains("\n Saved file " + path + " at ")) << "saved line";
    EXPECT_EQ(clf::resultPrecision, 12);

    // While replaying, the save still succeeds and only the message is dropped. The check relies
    // on the takeOutput call above having consumed the first save's line.
    clf::projectServices().isReplaying = [] { return true; };
    ASSERT_TRUE(project->save(path, compress));
    EXPECT_FALSE(takeOutput().contains("Saved file"));
}

TEST_F(ProjectWrite, FailedSaveKeepsTheOldFileAndSaysSo)
{
    clf::Project* project = freshProject();
    const QString path = folder.filePath(QStringLiteral("full.zelk"));
    // The content need not be a project, because the file is only compared byte by byte after the
    // failed saves.
    writeBytes(path, "previous version");
    for (bool compressed : {false, true}) {
        bool compress = compressed;
        // A disk that takes no more than a few bytes.
        const FileSizeLimit full(16);
        EXPECT_FALSE(project->save(path, compress));
        const QString output = takeOutput();
        EXPECT_TRUE(output.contains("File " + path + " could not be saved.")) << output.toStdString();
        EXPECT_FALSE(output.contains("Saved file"));
        EXPECT_EQ(fileBytes(path), QByteArray("previous version"));
    }
    // The static flag has to be lowered on the failure path too, or the program would go on
    // looking as if it were saving.
    EXPECT_FALSE(clf::Project::isSavingFile);

    bool compress = false;
    // A missing folder is not created: the save returns false and leaves nothing behind.
    EXPECT_FALSE(project->save(folder.filePath("no/such/folder.zelk"), compress));
    EXPECT_FALSE(QFile::exists(folder.filePath("no/such/folder.zelk")));
}

TEST_F(ProjectWrite, SelectionHeldDuringASaveIsRestoredOnce)
{
    clf::Project* project = freshProject();
    auto* part = new clf::Part;
    project->parts()->add(part);
    clf::Selection* selection = clf::Selection::instance();
    // select returns 0 on success. Without a selected part the checks in the loop would have
    // nothing to restore.
    ASSERT_EQ(part->select(), 0);

    bool compress = false;
    // One path can be written and the other lies in a missing folder, so both the success and the
    // failure exit must restore the selection. A count of 1 rules out the part being added twice,
    // and noticesHeld shows that the hold has ended.
    for (const QString& path : {folder.filePath("ok.zelk"), folder.filePath("no/folder.zelk")}) {
        project->save(path, compress);
        EXPECT_TRUE(selection->contains(part)) << path.toStdString();
        EXPECT_EQ(selection->count(), 1);
        EXPECT_FALSE(clf::Selection::noticesHeld());
    }
    // The selection is a single shared instance, so it is emptied before the next test uses it.
    selection->clear();
}

TEST_F(ProjectWrite, ExceptionDuringASaveRestoresTheFlagAndTheSelection)
{
    clf::Project* project = freshProject();
    auto* part = new probe::PhaseProbe;
    project->parts()->add(part);
    ASSERT_EQ(part->select(), 0);
    const QString path = folder.filePath("throws.zelk");
    writeBytes(path, "previous version");
    // The switch is static and affects each probe. The save is checked with EXPECT rather than
    // ASSERT so that the line turning the switch off is reached even when the check fails.
    probe::PhaseProbe::throwOnWrite = true;
    bool compress = false;
    EXPECT_FALSE(project->save(path, compress));
    probe::PhaseProbe::throwOnWrite = false;
    // The exception does not leave save: it becomes a false result, and its text ends up in the
    // output.
    EXPECT_TRUE(takeOutput().contains("the probe refuses to be written"));
    EXPECT_FALSE(clf::Project::isSavingFile);
    EXPECT_TRUE(clf::Selection::instance()->contains(part));
    EXPECT_FALSE(clf::Selection::noticesHeld());
    EXPECT_EQ(fileBytes(path), QByteArray("previous version"));
    clf::Selection::instance()->clear();
}

TEST_F(ProjectWrite, StaleAttributeCacheIsClearedBeforeWriting)
{
    clf::Project* project = freshProject();
    project->setTitle("Cached");
    // A class level listed with no descriptors would write no attribute.
    clf::SearchAttributeList::instance().addClass("clf::Project");
    // The empty descriptor set belongs to the class added just before, so the order of the two
    // calls matters. Together they leave clf::Project listed with nothing to write.
    clf::SearchAttributeList::instance().addAttributes(clf::XmlAttributes());
    const QString path = folder.filePath("cache.zelk");
    bool compress = false;
    ASSERT_TRUE(project->save(path, compress));
    // If the save used the planted entry, "t" would be missing and attribute() would return an
    // empty string, so finding the title proves that the cache was rebuilt first.
    EXPECT_EQ(readDocument(path).documentElement().firstChildElement("clf_Project").attribute("t"), "Cached");
}

TEST_F(ProjectWrite, SavingUnlocksTheProject)
{
    clf::Project* project = freshProject();
    // The lock does not block the save. It is the save that releases it.
    project->setLocked(true);
    bool compress = false;
    ASSERT_TRUE(project->save(folder.filePath("locked.zelk"), compress));
    EXPECT_FALSE(project->isLocked());
}

} // namespace

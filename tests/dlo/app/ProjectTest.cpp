// The DLO project: the solve type as the program's internal "Change solve
// type", and nothing of its own in the file or the property editor.
#include "ult/app/UltApplication.h"

#include "dlo/Project.h"

#include "att/InternalAttrib.h"
#include "att/InternalAttributes.h"
#include "att/PEAttrib.h"
#include "att/PEAttributes.h"
#include "att/XmlAttributes.h"
#include "kernelObj/Prototype.h"

#include <QDomDocument>
#include <QDomElement>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// Runs the action at once with standard output redirected and returns everything it printed as one
// string, because the unknown-type error can be seen in a test just as printed text.
QString captured(const std::function<void()>& action)
{
    testing::internal::CaptureStdout();
    action();
    return QString::fromStdString(testing::internal::GetCapturedStdout());
}

class DloAppTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Static, so that the argument count and array outlive the application built from them
        // anew for each test.
        static int count = 1;
        static char program[] = "zelk";
        static char* arguments[] = {program, nullptr};
        application = std::make_unique<ulttest::LayerApplication>(count, arguments);
        // The fixture keeps plain pointers to the form and the project and does not delete them
        // itself; they are handed to the application here.
        form = new ulttest::RecordingForm;
        application->form(form);
        project = new dlo::Project(4);
        application->setProject(project);
    }
    void TearDown() override
    {
        application.reset();
        // The level is static and outlives the application, so it goes back to "ult" for whichever
        // test runs next.
        clf::Settings::level = "ult";
    }

    // Looks the attribute up by its display name and gives null when there is none, which callers
    // must check first. The local list is gone on return, so callers rely on the attribute living
    // longer than the list.
    clf::InternalAttrib* changeSolveType() const
    {
        clf::InternalAttributes list;
        project->internalAttributes(list);
        for (clf::InternalAttrib* attribute : list)
            if (attribute->name().toQString() == QStringLiteral("Change solve type"))
                return attribute;
        return nullptr;
    }

    std::unique_ptr<ulttest::LayerApplication> application;
    ulttest::RecordingForm* form = nullptr;
    dlo::Project* project = nullptr;
};

TEST_F(DloAppTest, ChangeSolveTypeSetsKnownTextsAndRefreshesOnlyOnChange)
{
    clf::InternalAttrib* attribute = changeSolveType();
    ASSERT_NE(attribute, nullptr);
    EXPECT_FALSE(attribute->isReadOnly());
    EXPECT_EQ(attribute->getVal(project).toQString(), QStringLiteral("Factor Load(s)"));

    // One text to set and the state expected after it. The refreshes are the running total since
    // the project was made, not the number this step adds.
    struct Case {
        const char* text;
        int type;
        int refreshes;
        bool internalError;
    };
    // The order matters, since each row starts from the type the row before left. From type 0 the
    // first text gives type 1 and refresh 1; repeating it adds none; the two unknown texts leave
    // type 1 and print the error; the last returns to type 0 with refresh 2.
    const Case cases[] = {
        {"Factor Strength(s)", 1, 1, false},
        {"Factor Strength(s)", 1, 1, false},
        {"Factor Everything", 1, 1, true},
        {"", 1, 1, true},
        {"Factor Load(s)", 0, 2, false},
    };
    for (const Case& c : cases) {
        const QString line = captured(
            [&] { attribute->setVal(project, clf::Variant(clf::String(QString::fromUtf8(c.text)))); });
        EXPECT_EQ(project->solveType(), c.type) << c.text;
        EXPECT_EQ(form->solveTypeUpdates, c.refreshes) << c.text;
        EXPECT_EQ(line.contains(QStringLiteral("Unknown type")), c.internalError) << c.text;
        EXPECT_EQ(attribute->getVal(project).toQString(), ult::Project::solveTypeName(c.type)) << c.text;
    }

    // Setting the type by number bypasses the check on the text: 7 has no name, so the attribute
    // reads back as the unknown text.
    int seven = 7;
    project->setSolveType(seven);
    EXPECT_EQ(attribute->getVal(project).toQString(), QStringLiteral("Unknown type"));
}

TEST_F(DloAppTest, AddsNoAttributeToTheFileOrTheEditor)
{
    clf::XmlAttributes ownXml, baseXml;
    project->xmlAttributes(ownXml);
    clf::PEAttributes ownPe, basePe;
    project->peAttributes(ownPe);
    // A project of the layer below, built with the same argument, is the yardstick: equal counts
    // and equal editor names mean this class adds nothing.
    std::unique_ptr<lo::Project> plain(new lo::Project(4));
    plain->xmlAttributes(baseXml);
    plain->peAttributes(basePe);
    EXPECT_EQ(ownXml.count(), baseXml.count());
    // Asserted rather than expected, because the loop below indexes both lists with the same i.
    ASSERT_EQ(ownPe.count(), basePe.count());
    for (int i = 0; i < ownPe.count(); ++i)
        EXPECT_EQ(ownPe.at(i)->name().toQString(), basePe.at(i)->name().toQString());

    // The class's element wraps the layer below and carries nothing.
    QDomDocument document;
    QDomElement root = document.createElement(QStringLiteral("root"));
    document.appendChild(root);
    const QDomElement element = project->writeXml(document, root, false);
    EXPECT_EQ(element.tagName(), QStringLiteral("dlo_Project"));
    EXPECT_EQ(element.attributes().count(), 0);
    EXPECT_EQ(element.firstChildElement().tagName(), QStringLiteral("lo_Project"));
    EXPECT_EQ(dlo::Project::buildId().className(), QStringLiteral("dlo::Project"));
}

TEST_F(DloAppTest, NotMadeByName)
{
    // A null result means the class name cannot be used to create a project; the unique pointer
    // would release one made by mistake.
    std::unique_ptr<clf::Object> made(clf::Prototype::createByClassName(QStringLiteral("dlo::Project")));
    EXPECT_EQ(made, nullptr);
}

} // namespace

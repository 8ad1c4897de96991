#include "EngFixture.h"

#include "eng/PointLoadInfo.h"
#include "eng/Project.h"

namespace {

TEST_F(EngTest, ProjectHoldsItsLoadDefinitionsAndDoesNotEvolve)
{
    auto project = std::make_unique<eng::Project>();
    // The document installs its own kernel hooks; the test's come back.
    SetUp();
    EXPECT_EQ(project->loadInfos()->name().toQString(), QStringLiteral("LoadInfos"));
    EXPECT_FALSE(project->isEvolving());
    EXPECT_FALSE(eng::Project::isEvolving(project.get()));
    EXPECT_FALSE(eng::Project::isEvolving(nullptr));

    auto* info = new eng::PointLoadInfo(QStringLiteral("Crane"));
    project->loadInfos()->add(info);
    QDomDocument document;
    const QDomElement element = write(*project, document);
    EXPECT_EQ(element.tagName(), QStringLiteral("eng_Project"));
    EXPECT_EQ(element.firstChildElement().tagName(), QStringLiteral("clf_Project"));
    const QDomElement infos = element.firstChildElement(QStringLiteral("LoadInfos_container"));
    ASSERT_FALSE(infos.isNull());
    EXPECT_EQ(infos.firstChildElement().tagName(), QStringLiteral("eng_PointLoadInfo"));
}

} // namespace

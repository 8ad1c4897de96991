#include "EngFixture.h"

#include "eng/LineLoadInfo.h"
#include "eng/PointLoad.h"
#include "eng/PointLoadInfo.h"
#include "eng/PressureLoadInfo.h"
#include "kernelObj/Exception.h"
#include "shape/Point.h"

namespace {

using eng::LoadInfo;

QDomElement levelOf(const QDomElement& element, const QString& tag)
{
    return element.tagName() == tag ? element : element.firstChildElement(tag);
}

TEST_F(EngTest, KindsNamesAndNewDefinition)
{
    const struct {
        int shape;
        const char* name;
        int dimension;
    } kinds[] = {{1, "Point Load", 6}, {2, "Line Load", 7}, {3, "Pressure Load", 8}};
    for (const auto& kind : kinds) {
        std::unique_ptr<LoadInfo> info(LoadInfo::create(kind.shape, QString()));
        ASSERT_NE(info, nullptr) << kind.shape;
        EXPECT_EQ(info->name().toQString(), QString::fromLatin1(kind.name));
        EXPECT_EQ(info->shape(), kind.shape);
        EXPECT_EQ(info->shapeType(), kind.dimension);
        EXPECT_EQ(LoadInfo::defaultName(kind.shape), QString::fromLatin1(kind.name));
    }
    EXPECT_NE(dynamic_cast<eng::LineLoadInfo*>(std::unique_ptr<LoadInfo>(LoadInfo::create(2, "L")).get()), nullptr);
    for (int code : {0, 4})
        EXPECT_EQ(LoadInfo::create(code, QStringLiteral("x")), nullptr) << code;
    EXPECT_EQ(eng::PointLoadInfo::defaultInstance()->name().toQString(), QStringLiteral("default"));

    eng::PressureLoadInfo pressure;
    EXPECT_EQ(pressure.value(), 1.0);
    EXPECT_EQ(pressure.category(), 0);
    EXPECT_EQ(pressure.numberOfLoads(), 0);
    EXPECT_EQ(pressure.valueText(), QStringLiteral("1"));
    QDomDocument document;
    const QDomElement level = levelOf(write(pressure, document), QStringLiteral("eng_LoadInfo"));
    ASSERT_FALSE(level.isNull());
    EXPECT_EQ(level.attribute(QStringLiteral("value")), QStringLiteral("1"));
    EXPECT_EQ(level.attribute(QStringLiteral("shape")), QStringLiteral("3"));
    EXPECT_EQ(level.attribute(QStringLiteral("category")), QStringLiteral("0"));
    EXPECT_FALSE(level.hasAttribute(QStringLiteral("usedInLoads")));
}

TEST_F(EngTest, UsersListInOrderAndIndexChecks)
{
    eng::PointLoadInfo info(QStringLiteral("P"));
    auto a = std::make_unique<CountingLoad>();
    auto b = std::make_unique<CountingLoad>();
    auto c = std::make_unique<CountingLoad>();
    for (CountingLoad* load : {a.get(), b.get(), c.get()})
        load->setInfo(&info);
    QDomDocument document;
    EXPECT_EQ(levelOf(write(info, document), QStringLiteral("eng_LoadInfo")).attribute(QStringLiteral("usedInLoads")),
              QStringLiteral("%1,%2,%3").arg(a->key()).arg(b->key()).arg(c->key()));
    b.reset();
    ASSERT_EQ(info.numberOfLoads(), 2);
    EXPECT_EQ(info.load(1), c.get());
    try {
        info.load(2);
        FAIL() << "no exception";
    } catch (const clf::Exception& error) {
        EXPECT_STREQ(error.message(), "Index out of range\n");
        EXPECT_EQ(error.code(), 0);
    }
}

TEST_F(EngTest, DefinitionComparison)
{
    const struct {
        const char* what;
        double value;
        const char* name;
        int category;
        bool equal;
    } cases[] = {
        {"same", 1.0, "Load", 0, true},
        {"values 1e-7 apart", 1.0 + 1e-7, "Load", 0, true},
        {"values 1e-5 apart", 1.0 + 1e-5, "Load", 0, false},
        {"name in other case", 1.0, "load", 0, false},
        {"category", 1.0, "Load", 1, false},
    };
    for (const auto& c : cases) {
        eng::PointLoadInfo reference(QStringLiteral("Load"));
        eng::PointLoadInfo other(QString::fromLatin1(c.name));
        other.setValue(c.value);
        other.setCategory(c.category);
        CountingLoad user;
        user.setInfo(&other);
        EXPECT_EQ(reference == other, c.equal) << c.what;
        EXPECT_EQ(reference != other, !c.equal) << c.what;
    }
    eng::PointLoadInfo point(QStringLiteral("Load"));
    eng::LineLoadInfo line(QStringLiteral("Load"));
    EXPECT_TRUE(point != line);
}

TEST_F(EngTest, BindingWrittenAndReadBackHoldsOnBothSides)
{
    eng::PointLoadInfo info(QStringLiteral("Crane"));
    info.setValue(12.0);
    info.setCategory(1);
    eng::PointLoad first(&info, geometry::Point(1.0, 2.0, 0.0));
    eng::PointLoad second(&info, geometry::Point(3.0, 4.0, 0.0));
    QDomDocument document;
    QList<QDomElement> elements = writeAll({&info, &first, &second}, document);
    // A file that lists a load twice still lists it once after reading.
    QDomElement infoLevel = levelOf(elements[0], QStringLiteral("eng_LoadInfo"));
    infoLevel.setAttribute(QStringLiteral("usedInLoads"),
                           infoLevel.attribute(QStringLiteral("usedInLoads")) + "," + QString::number(first.key()));

    auto objects = readAll(elements);
    ASSERT_EQ(objects.size(), 3u);
    auto* readInfo = dynamic_cast<LoadInfo*>(objects[0].get());
    auto* readFirst = dynamic_cast<eng::PointLoad*>(objects[1].get());
    auto* readSecond = dynamic_cast<eng::PointLoad*>(objects[2].get());
    ASSERT_TRUE(readInfo && readFirst && readSecond);
    EXPECT_EQ(readInfo->name().toQString(), QStringLiteral("Crane"));
    EXPECT_EQ(readInfo->value(), 12.0);
    EXPECT_EQ(readInfo->category(), 1);
    ASSERT_EQ(readInfo->numberOfLoads(), 2);
    EXPECT_EQ(readInfo->load(0), readFirst);
    EXPECT_EQ(readInfo->load(1), readSecond);
    EXPECT_EQ(readFirst->info(), readInfo);
    EXPECT_EQ(readSecond->info(), readInfo);
    EXPECT_EQ(readFirst->category(), 1);
    EXPECT_TRUE(messages.isEmpty());

    // Either side may go first.
    objects[1].reset();
    EXPECT_EQ(readInfo->numberOfLoads(), 1);
    objects[0].reset();
    EXPECT_EQ(readSecond->info(), nullptr);
}

TEST_F(EngTest, BadReferencesOfABindingLeaveItEmpty)
{
    eng::PointLoadInfo info(QStringLiteral("P"));
    eng::PointLoad load(&info, geometry::Point(0.0, 0.0, 0.0));
    clf::Point stranger(5.0, 5.0, 0.0);
    QDomDocument document;
    QList<QDomElement> elements = writeAll({&info, &load, &stranger}, document);
    QDomElement infoLevel = levelOf(elements[0], QStringLiteral("eng_LoadInfo"));
    QDomElement loadLevel = elements[1].firstChildElement().firstChildElement(QStringLiteral("eng_Load"));
    ASSERT_FALSE(loadLevel.isNull());

    const struct {
        const char* what;
        QString usedInLoads;
        QString info;
        int asked;
    } cases[] = {
        // A key of another class: an empty entry, no question.
        {"point as user, point as definition", QString::number(stranger.key()), QString::number(stranger.key()), 0},
        // A key naming nothing: an empty entry; the definition is asked about.
        {"missing keys", QStringLiteral("9999"), QStringLiteral("9999"), 1},
    };
    for (const auto& c : cases) {
        infoLevel.setAttribute(QStringLiteral("usedInLoads"), c.usedInLoads);
        loadLevel.setAttribute(QStringLiteral("info"), c.info);
        messages.clear();
        clf::SearchKey::instance().clear();
        auto objects = readAll(elements);
        auto* readInfo = dynamic_cast<LoadInfo*>(objects[0].get());
        auto* readLoad = dynamic_cast<eng::PointLoad*>(objects[1].get());
        ASSERT_TRUE(readInfo && readLoad) << c.what;
        ASSERT_EQ(readInfo->numberOfLoads(), 1) << c.what;
        EXPECT_EQ(readInfo->load(0), nullptr) << c.what;
        EXPECT_EQ(readLoad->info(), nullptr) << c.what;
        EXPECT_EQ(messages.size(), c.asked) << c.what;
        // The empty entry is not written.
        QDomDocument again;
        EXPECT_FALSE(levelOf(write(*readInfo, again), QStringLiteral("eng_LoadInfo"))
                         .hasAttribute(QStringLiteral("usedInLoads")))
            << c.what;
    }
}

} // namespace

/*
 * Checks how application layers stack up: each constructor writes its own settings level over that
 * of the layer below, so the last one to run decides. The level is a shared static, which is why
 * the tests put it back to "clf". The remaining checks cover what the engine layer shows to Qt and
 * the registration of its settings.
 */
#include "EngineApplication.h"

#include "eng/EngineClasses.h"
#include "eng/Settings.h"
#include "kernel/BaseSettings.h"

#include <QMetaObject>

#include <functional>

namespace {

TEST_F(EngineAppTest, TheMostDerivedLayerNamesTheSettingsLevel)
{
    EXPECT_STREQ(clf::Settings::level, "layer");

    QObject* object = application.get();
    // LayerApplication declares no meta-object of its own, so Qt reports the nearest base that has
    // one.
    EXPECT_STREQ(object->metaObject()->className(), "eng::Application");
    EXPECT_EQ(object->qt_metacast("eng::Application"), static_cast<void*>(static_cast<eng::Application*>(application.get())));
    EXPECT_EQ(object->qt_metacast("clf::Application"), static_cast<void*>(static_cast<clf::Application*>(application.get())));
    EXPECT_EQ(object->qt_metacast("eng::Solver"), nullptr);
    // Nothing of its own on the meta-object.
    const QMetaObject* own = &eng::Application::staticMetaObject;
    EXPECT_EQ(own->methodCount(), own->superClass()->methodCount());
    EXPECT_EQ(own->propertyCount(), own->superClass()->propertyCount());
}

TEST(EngineApplication, EachLayerNamesItsLevelInTurn)
{
    // Static, so the count taken by reference and the argument array outlast the applications
    // built on them.
    static int count = 1;
    static char program[] = "zelk";
    static char* arguments[] = {program, nullptr};
    const struct {
        const char* what;
        std::function<std::unique_ptr<clf::Application>()> make;
        const char* level;
    } cases[] = {
        {"the engine layer alone", [] { return std::make_unique<eng::Application>(count, arguments); }, "eng"},
        {"a layer above it", [] { return std::make_unique<LayerApplication>(count, arguments); }, "layer"},
    };
    for (const auto& c : cases) {
        // Set back before each case, so a level left by the previous one cannot pass for the
        // expected name.
        clf::Settings::level = "clf";
        std::unique_ptr<clf::Application> application = c.make();
        EXPECT_STREQ(clf::Settings::level, c.level) << c.what;
        application.reset();
    }
    clf::Settings::level = "clf";
}

TEST(EngineSettings, RegisteredOnceUnderTheEngineLevel)
{
    eng::registerEngineClasses();
    eng::registerEngineClasses();
    clf::BaseSettings* engine = clf::BaseSettings::find("eng");
    // The cast gives null both for a missing entry and for settings of another type, so one check
    // covers both.
    ASSERT_NE(dynamic_cast<eng::Settings*>(engine), nullptr);
    EXPECT_NE(engine, clf::BaseSettings::find("clf"));
}

} // namespace

#include "EngineApplication.h"

#include "eng/EngineClasses.h"
#include "eng/Settings.h"
#include "kernel/BaseSettings.h"

#include <QMetaObject>

namespace {

TEST_F(EngineAppTest, TheMostDerivedLayerNamesTheSettingsLevel)
{
    EXPECT_STREQ(clf::Settings::level, "layer");

    QObject* object = application.get();
    EXPECT_STREQ(object->metaObject()->className(), "eng::Application");
    EXPECT_EQ(object->qt_metacast("eng::Application"), static_cast<void*>(static_cast<eng::Application*>(application.get())));
    EXPECT_EQ(object->qt_metacast("clf::Application"), static_cast<void*>(static_cast<clf::Application*>(application.get())));
    EXPECT_EQ(object->qt_metacast("eng::Solver"), nullptr);
    // Nothing of its own on the meta-object.
    const QMetaObject* own = &eng::Application::staticMetaObject;
    EXPECT_EQ(own->methodCount(), own->superClass()->methodCount());
    EXPECT_EQ(own->propertyCount(), own->superClass()->propertyCount());
}

TEST(EngineSettings, RegisteredOnceUnderTheEngineLevel)
{
    eng::registerEngineClasses();
    eng::registerEngineClasses();
    clf::BaseSettings* engine = clf::BaseSettings::find("eng");
    ASSERT_NE(dynamic_cast<eng::Settings*>(engine), nullptr);
    EXPECT_NE(engine, clf::BaseSettings::find("clf"));
}

} // namespace

/*
 * Checks what registering the engine classes provides: which names can be turned into objects, and
 * that an element's tag decides the class that is read. It also fixes the shared choice lists and
 * the number pattern. The lists must hold their source texts even when registration runs under a
 * translator, so that test installs one, registers again and removes it before comparing.
 */
#include "EngFixture.h"

#include "eng/PhysicalDefinitionSpacer.h"
#include "eng/PointLoad.h"
#include "eng/Zone.h"

#include <QCoreApplication>
#include <QRegExp>
#include <QTranslator>

namespace {

TEST_F(EngTest, EveryEngineNameCreatesAnObjectOfItsClass)
{
    const QStringList expected{
        "eng::PressureLoad",     "eng::PointLoad",      "eng::LineLoad",
        "eng::Zone",             "eng::DesignFactors",  "eng::PhysicalDefinition",
        "eng::SelfWeightLoad",   "eng::PointLoadInfo",  "eng::LineLoadInfo",
        "eng::PressureLoadInfo", "eng::Connection",     "eng::PartialSafetyFactors",
        "eng::PhysicalDefinitionSpacer", "eng::ZoneBuilder", "eng::ZoneProperties",
        "eng::CalculationPoint", "eng::AttachedLoad",
    };
    // List equality includes the order, so a name registered in another position fails here just
    // as a missing one does.
    EXPECT_EQ(eng::engineClassNames(), expected);
    for (const QString& name : expected) {
        std::unique_ptr<clf::Object> object(clf::Prototype::create(name));
        ASSERT_NE(object, nullptr) << name.toStdString();
        EXPECT_EQ(object->className().toQString(), name);
        EXPECT_NE(object->key(), -2) << name.toStdString();
    }
    // Types that serve only as bases in these tests, such as eng::Load and eng::FreeLoad, must
    // give null in the same way as a name no class has.
    for (const char* name : {"eng::FreeLoad", "eng::Load", "eng::LoadInfo", "eng::Project", "eng::Nothing"})
        EXPECT_EQ(clf::Prototype::create(QString::fromLatin1(name)), nullptr) << name;
}

TEST_F(EngTest, ASpacerElementReadsBackAsASpacer)
{
    eng::PhysicalDefinitionSpacer spacer;
    QDomDocument document;
    const QDomElement element = write(spacer, document);
    EXPECT_EQ(element.tagName(), QStringLiteral("eng_PhysicalDefinitionSpacer"));
    EXPECT_EQ(element.firstChildElement().tagName(), QStringLiteral("eng_PhysicalDefinition"));
    auto read = this->read<eng::PhysicalDefinition>(element);
    ASSERT_NE(read, nullptr);
    // The read asks for the base type, so this cast succeeds only if the tag, and not the
    // requested type, chose the class.
    EXPECT_NE(dynamic_cast<eng::PhysicalDefinitionSpacer*>(read.get()), nullptr);
    EXPECT_TRUE(read->isSpacer());
}

// Turns every text into another language.
class EverythingTranslator : public QTranslator
{
public:
    // A QTranslator without loaded data reports itself as empty; this one translates in code and
    // has to say otherwise.
    bool isEmpty() const override { return false; }
    QString translate(const char*, const char* sourceText, const char*, int) const override
    {
        return QStringLiteral("~") + QString::fromLatin1(sourceText);
    }
};

TEST_F(EngTest, SharedTablesKeepTheirSourceTexts)
{
    EverythingTranslator translator;
    QCoreApplication::installTranslator(&translator);
    // Registering again while the translator is active is the point of the test: a table filled
    // with translated texts would now start each entry with "~".
    eng::registerEngineClasses();
    const QStringList categories = eng::Load::categoryTable();
    const QStringList directions = eng::Zone::loadingDirectionChoices();
    QCoreApplication::removeTranslator(&translator);
    EXPECT_EQ(categories, (QStringList{"Permanent Load", "Variable Load", "Accidental Load"}));
    EXPECT_EQ(directions, (QStringList{"Favourable", "Neutral", "Unfavourable"}));
    EXPECT_EQ(eng::Zone::flowBoundaryChoiceTexts(), (QStringList{"Insulated", "Flux", "Const", "Zero diffusive flux"}));

    // In QRegExp syntax {,6} means at most six. So 0.123456 matches and 0.1234567 does not, "1."
    // passes with no decimals, and ".5" fails because a digit is needed before the point.
    EXPECT_EQ(eng::PointLoad::numberPattern(), QStringLiteral(R"(([+-]{0,1})(\d+)(\.{0,1})(\d{,6}))"));
    const struct {
        const char* text;
        bool number;
    } numbers[] = {{"1", true}, {"-1.5", true}, {"+0.123456", true}, {"0.1234567", false}, {"1.", true}, {".5", false}};
    for (const auto& c : numbers)
        EXPECT_EQ(QRegExp(eng::PointLoad::numberPattern()).exactMatch(QString::fromLatin1(c.text)), c.number) << c.text;
}

} // namespace

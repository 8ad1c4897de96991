/*
 * Checks the six design factors by reading an element, writing the object again and comparing the
 * attribute texts. A factor that is left out or empty comes back as 1, so a written element holds
 * all six whatever the source held. The expected values are texts because the form of the written
 * number is part of the check.
 */
#include "EngFixture.h"

#include "eng/DesignFactors.h"

namespace {

// The index ties this table to the factors arrays in the cases below, so both must keep the same
// order. Index 3 is unfavourablepermanent, which is where the first case expects 1.35.
const char* const factorNames[] = {"favourablepermanent", "favourablevariable", "favourableaccidental",
                                   "unfavourablepermanent", "unfavourablevariable", "unfavourableaccidental"};

// The element's own attributes, in the order they were written.
QStringList ownAttributes(const QDomElement& element)
{
    QStringList names;
    const QDomNamedNodeMap attributes = element.attributes();
    for (int i = 0; i < attributes.count(); ++i)
        names << attributes.item(i).nodeName();
    return names;
}

TEST_F(EngTest, DesignFactorsWriteAllSixFactors)
{
    // Creation by class name works only after the fixture's SetUp has registered the engine
    // classes. The unique_ptr takes over the new object.
    std::unique_ptr<clf::Object> made(clf::Prototype::create(QStringLiteral("eng::DesignFactors")));
    ASSERT_NE(dynamic_cast<eng::DesignFactors*>(made.get()), nullptr);
    EXPECT_EQ(dynamic_cast<eng::DesignFactors*>(made.get())->memberList(), nullptr);
    QDomDocument document;
    const QDomElement element = write(*made, document);
    EXPECT_EQ(element.tagName(), QStringLiteral("eng_DesignFactors"));
    EXPECT_EQ(element.firstChildElement().tagName(), QStringLiteral("clf_Object"));
    for (const char* name : factorNames)
        EXPECT_EQ(element.attribute(QString::fromLatin1(name)), QStringLiteral("1")) << name;
    // The loop above would not notice a seventh attribute; the count does.
    EXPECT_EQ(ownAttributes(element).size(), 6);
}

TEST_F(EngTest, DesignFactorsReadWhatTheElementHolds)
{
    const struct {
        const char* what;
        const char* text;
        const char* factors[6];
    } cases[] = {
        {"one factor given", R"(<eng_DesignFactors unfavourablepermanent="1.35"><clf_Object/></eng_DesignFactors>)",
         {"1", "1", "1", "1.35", "1", "1"}},
        {"all six given",
         R"(<eng_DesignFactors favourablepermanent="0.9" favourablevariable="0" favourableaccidental="1"
              unfavourablepermanent="1.35" unfavourablevariable="1.5" unfavourableaccidental="1"><clf_Object/></eng_DesignFactors>)",
         {"0.9", "0", "1", "1.35", "1.5", "1"}},
        {"none given", R"(<eng_DesignFactors><clf_Object/></eng_DesignFactors>)", {"1", "1", "1", "1", "1", "1"}},
    };
    for (const auto& c : cases) {
        QDomDocument source;
        auto factors = read<eng::DesignFactors>(parse(source, QString::fromLatin1(c.text)));
        ASSERT_NE(factors, nullptr) << c.what;
        QDomDocument again;
        const QDomElement written = write(*factors, again);
        // The object offers no values to compare here, so the second document stands for them.
        // "0.9" must return as "0.9", and a given "0" must stay 0 and not fall back to the default
        // 1.
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ(written.attribute(QString::fromLatin1(factorNames[i])), QString::fromLatin1(c.factors[i]))
                << c.what << " " << factorNames[i];
    }
}

TEST_F(EngTest, DesignFactorTextsThatAreNoNumbersNeverCrash)
{
    QDomDocument source;
    // One element mixes a word, an empty text and a proper number. The proper one comes last, so
    // it also shows that the unreadable ones do not stop the reading.
    auto factors = read<eng::DesignFactors>(parse(
        source, QStringLiteral(R"(<eng_DesignFactors favourablepermanent="heavy" unfavourablevariable="" )"
                               R"(unfavourableaccidental="1.2"><clf_Object/></eng_DesignFactors>)")));
    ASSERT_NE(factors, nullptr);
    QDomDocument again;
    const QDomElement written = write(*factors, again);
    EXPECT_EQ(ownAttributes(written).size(), 6);
    // An empty text counts as a factor not given, unlike the word, which is converted and kept.
    EXPECT_EQ(written.attribute(QStringLiteral("unfavourablevariable")), QStringLiteral("1"));
    EXPECT_EQ(written.attribute(QStringLiteral("unfavourableaccidental")), QStringLiteral("1.2"));
    // The kernel's number for a text that is none.
    EXPECT_EQ(written.attribute(QStringLiteral("favourablepermanent")), QStringLiteral("1e+30"));
}

} // namespace

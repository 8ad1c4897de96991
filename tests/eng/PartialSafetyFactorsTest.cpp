/*
 * Exercises a set of partial safety factors: nine answers for three categories in three variants,
 * together with a material factor, a name and two flags. The tests build sets, read them through
 * one helper that gathers the nine answers, send them through XML with the fixture and compare
 * what comes back. One rule runs through them: while a set does not vary, the unfavourable and
 * favourable getters answer with the neutral factor, yet the stored variants stay underneath, are
 * written to files and take part in equality. The last test covers the built-in sets, which stand
 * at the front of a container and can be removed from there after a file has added its own copies.
 */
#include "EngFixture.h"

#include "att/XmlAttrib.h"
#include "att/XmlAttributes.h"
#include "eng/PartialSafetyFactors.h"
#include "kernelObj/List.h"

#include <cmath>

namespace {

using eng::PartialSafetyFactors;
using Sets = Container<PartialSafetyFactors>;

// Accepts either the set's own element or one that holds it as a direct child. If neither matches,
// the result is a null element, so a caller that needs the level has to check isNull().
QDomElement setLevel(const QDomElement& element)
{
    return element.tagName() == QLatin1String("eng_PartialSafetyFactors")
        ? element
        : element.firstChildElement(QStringLiteral("eng_PartialSafetyFactors"));
}

// The nine answers in the order neutral, unfavourable, favourable per category.
std::vector<double> answers(const PartialSafetyFactors& set)
{
    return {set.neutralPermanent(),    set.unfavourablePermanent(),  set.favourablePermanent(),
            set.neutralVariable(),     set.unfavourableVariable(),   set.favourableVariable(),
            set.neutralAccidental(),   set.unfavourableAccidental(), set.favourableAccidental()};
}

// Keeps container order, so comparing the result with an expected list checks order and count at
// once.
QStringList names(Sets& sets)
{
    QStringList list;
    for (int i = 0; i < sets.count(); ++i)
        list << sets.at(i)->name().toQString();
    return list;
}

TEST_F(EngTest, SetMadeByClassNameIsAUserSetWrittenWithAllItsAttributes)
{
    // The unique_ptr owns the object; the cast pointer below only looks at it and must not be
    // deleted.
    std::unique_ptr<clf::Object> made(clf::Prototype::create(QStringLiteral("eng::PartialSafetyFactors")));
    auto* set = dynamic_cast<PartialSafetyFactors*>(made.get());
    ASSERT_NE(set, nullptr);
    EXPECT_EQ(set->name().toQString(), QStringLiteral("User"));
    EXPECT_EQ(answers(*set), std::vector<double>(9, 1.0));
    EXPECT_EQ(set->material(), 1.0);
    EXPECT_FALSE(set->readOnly());
    EXPECT_FALSE(set->varyFavUnfav());

    // This order runs variant by variant, all neutral factors first, whereas answers() runs
    // category by category. The two must not be mixed up when a factor is added.
    const QStringList order = {"readOnly",
                               "varyFavUnfav",
                               "name",
                               "NeutralPermanent",
                               "NeutralVariable",
                               "NeutralAccidental",
                               "UnfavourablePermanent",
                               "UnfavourableVariable",
                               "UnfavourableAccidental",
                               "FavourablePermanent",
                               "FavourableVariable",
                               "FavourableAccidental",
                               "material"};
    // The order is checked on the declaration because the attributes of a DOM element have no
    // dependable order. The written element is checked by count and by presence instead.
    const clf::XmlAttributes& declared = PartialSafetyFactors::classAttributes().xml;
    QStringList declaredNames;
    for (int i = 0; i < declared.count(); ++i)
        declaredNames << declared.at(i)->name().toQString();
    EXPECT_EQ(declaredNames, order);

    QDomDocument document;
    const QDomElement level = setLevel(write(*set, document));
    ASSERT_FALSE(level.isNull());
    // The equal count together with the presence of each expected name rules out additional
    // attributes.
    EXPECT_EQ(level.attributes().count(), order.size());
    for (const QString& name : order)
        EXPECT_TRUE(level.hasAttribute(name)) << name.toStdString();
    EXPECT_EQ(level.attribute(QStringLiteral("name")), QStringLiteral("User"));
    EXPECT_EQ(level.attribute(QStringLiteral("readOnly")), QStringLiteral("false"));
}

TEST_F(EngTest, FactorsAnswerNeutralUntilTheSetVaries)
{
    // The three factors are permanent, variable and accidental. Each fills its whole category, so
    // 1.35 comes back three times before 1.5 does.
    PartialSafetyFactors set(QStringLiteral("EC"), 1.35, 1.5, 1.0);
    EXPECT_EQ(answers(set), (std::vector<double>{1.35, 1.35, 1.35, 1.5, 1.5, 1.5, 1.0, 1.0, 1.0}));
    EXPECT_EQ(set.material(), 1.0);
    EXPECT_FALSE(set.varyFavUnfav());

    // Varying has to be switched on before a favourable or unfavourable setter is called,
    // otherwise the call is refused and the stored value stays.
    set.setVaryFavUnfav(true);
    set.favourablePermanent(1.0);
    EXPECT_EQ(set.favourablePermanent(), 1.0);
    // This variant was never set, so 1.35 shows that the three-factor constructor stored the
    // neutral factor in the variants as well. The getter no longer falls back to neutral here.
    EXPECT_EQ(set.unfavourablePermanent(), 1.35);

    // The nine-factor form takes its arguments category by category.
    PartialSafetyFactors nine(QStringLiteral("CSV"), 1, 2, 3, 4, 5, 6, 7, 8, 9);
    // Passing nine factors turns varying on by itself; without that the answers would be 1, 1, 1,
    // 4, 4, 4, 7, 7, 7.
    EXPECT_TRUE(nine.varyFavUnfav());
    EXPECT_EQ(answers(nine), (std::vector<double>{1, 2, 3, 4, 5, 6, 7, 8, 9}));
    EXPECT_EQ(nine.unfavourableAccidental(), 8.0);
    EXPECT_EQ(nine.material(), 1.0);
    EXPECT_FALSE(nine.readOnly());
}

TEST_F(EngTest, VariantSettersAreRefusedWhileTheSetDoesNotVary)
{
    using Setter = void (PartialSafetyFactors::*)(double);
    using Getter = double (PartialSafetyFactors::*)() const;
    // Setter and getter share one name, so the member pointer types select the overload. The
    // neutral column repeats the constructor arguments used in the loop: 1.35 permanent, 1.5
    // variable, 1.1 accidental.
    const struct {
        const char* name;
        Setter set;
        Getter get;
        double neutral;
    } setters[] = {
        {"unfavourablePermanent", &PartialSafetyFactors::unfavourablePermanent,
         &PartialSafetyFactors::unfavourablePermanent, 1.35},
        {"unfavourableVariable", &PartialSafetyFactors::unfavourableVariable,
         &PartialSafetyFactors::unfavourableVariable, 1.5},
        {"unfavourableAccidental", &PartialSafetyFactors::unfavourableAccidental,
         &PartialSafetyFactors::unfavourableAccidental, 1.1},
        {"favourablePermanent", &PartialSafetyFactors::favourablePermanent,
         &PartialSafetyFactors::favourablePermanent, 1.35},
        {"favourableVariable", &PartialSafetyFactors::favourableVariable, &PartialSafetyFactors::favourableVariable,
         1.5},
        {"favourableAccidental", &PartialSafetyFactors::favourableAccidental,
         &PartialSafetyFactors::favourableAccidental, 1.1},
    };
    for (const auto& s : setters) {
        // Each row gets a fresh set, because the end of the loop body leaves the set varying and
        // changed. With 1.1 as the accidental factor, a value wrongly reset to 1.0 would show.
        PartialSafetyFactors set(QStringLiteral("EC"), 1.35, 1.5, 1.1);
        // The refusal is reported on standard output. The capture has to be closed by
        // GetCapturedStdout() before the next row starts another one.
        testing::internal::CaptureStdout();
        (set.*s.set)(0.0);
        const std::string output = testing::internal::GetCapturedStdout();
        // The space after the name makes the match end exactly there, so a longer function name
        // with the same beginning would not pass.
        EXPECT_NE(output.find("clf::Error: Cannot set value for !_varyFavUnfav in function eng::PartialSafetyFactors::"
                              + std::string(s.name) + " "),
                  std::string::npos)
            << output;
        // One newline means one message of one line, so a refusal that is reported twice fails.
        EXPECT_EQ(std::count(output.begin(), output.end(), '\n'), 1) << s.name;
        // This alone does not prove the refusal, since a set that does not vary answers neutral
        // whatever is stored. The check after varying is switched on would reveal a stored 0.0.
        EXPECT_EQ((set.*s.get)(), s.neutral) << s.name;
        // The stored value was kept: it reads once the set varies.
        set.setVaryFavUnfav(true);
        EXPECT_EQ((set.*s.get)(), s.neutral) << s.name;
        (set.*s.set)(0.5);
        EXPECT_EQ((set.*s.get)(), 0.5) << s.name;
    }
}

TEST_F(EngTest, StoredFactorsOfASetThatStoppedVaryingSurviveAFile)
{
    // The arguments go category by category as neutral, unfavourable, favourable, so permanent is
    // 1.35, 1.5, 1.0 and the favourable variable factor is 0.0.
    PartialSafetyFactors set(QStringLiteral("EC"), 1.35, 1.5, 1.0, 1.5, 1.6, 0.0, 1.0, 1.2, 0.9);
    set.setMaterial(1.15);
    set.setVaryFavUnfav(false);
    QDomDocument document;
    const QDomElement element = write(set, document);
    const QDomElement level = setLevel(element);
    EXPECT_EQ(level.attribute(QStringLiteral("varyFavUnfav")), QStringLiteral("false"));
    // The file receives the stored factor, not the getter's answer: unfavourablePermanent()
    // returns 1.35 at this moment, but 1.5 is written.
    EXPECT_EQ(level.attribute(QStringLiteral("UnfavourablePermanent")), QStringLiteral("1.5"));
    EXPECT_EQ(level.attribute(QStringLiteral("FavourableVariable")), QStringLiteral("0"));

    auto read = this->read<PartialSafetyFactors>(element);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->name().toQString(), QStringLiteral("EC"));
    EXPECT_EQ(read->material(), 1.15);
    // The flag came back as false, so each category answers with its neutral factor three times.
    // Switching the flag on below brings out the nine stored values.
    EXPECT_EQ(answers(*read), (std::vector<double>{1.35, 1.35, 1.35, 1.5, 1.5, 1.5, 1.0, 1.0, 1.0}));
    read->setVaryFavUnfav(true);
    EXPECT_EQ(answers(*read), (std::vector<double>{1.35, 1.5, 1.0, 1.5, 1.6, 0.0, 1.0, 1.2, 0.9}));
    // The read set varies by now and the original does not, yet they are equal because the flag is
    // not compared.
    EXPECT_TRUE(*read == set);
}

TEST_F(EngTest, SetElementsWithBadOrMissingTexts)
{
    PartialSafetyFactors set(QStringLiteral("EC"), 1.35, 1.5, 1.0);
    QDomDocument document;
    const QDomElement element = write(set, document);
    // A QDomElement is a handle to a shared node, so the edits made through level also change the
    // element that is read below.
    QDomElement level = setLevel(element);

    // A factor that is not a number reads as one and equals nothing, not
    // even itself; a missing attribute keeps the value of the new set.
    level.setAttribute(QStringLiteral("NeutralVariable"), QStringLiteral("abc"));
    // The set was written with 1.35 here, so the 1.0 found after reading can only be the default
    // of a new set.
    level.removeAttribute(QStringLiteral("NeutralPermanent"));
    level.removeAttribute(QStringLiteral("name"));
    level.setAttribute(QStringLiteral("readOnly"), QStringLiteral("true"));
    auto read = this->read<PartialSafetyFactors>(element);
    ASSERT_NE(read, nullptr);
    // NaN compares unequal to itself, so EXPECT_EQ could not check this value. The same property
    // makes the set unequal to itself further down.
    EXPECT_TRUE(std::isnan(read->neutralVariable()));
    EXPECT_EQ(read->neutralPermanent(), 1.0);
    EXPECT_EQ(read->neutralAccidental(), 1.0);
    EXPECT_TRUE(read->readOnly());
    EXPECT_FALSE(*read == *read);
    EXPECT_EQ(read->name().toQString(), QStringLiteral("User"));

    // The set's own name wins over the object name of the file.
    QDomDocument named;
    const QDomElement other = write(set, named);
    other.firstChildElement(QStringLiteral("clf_Object")).toElement().setAttribute(QStringLiteral("C"),
                                                                                   QStringLiteral("Other"));
    EXPECT_EQ(this->read<PartialSafetyFactors>(other)->name().toQString(), QStringLiteral("EC"));
}

TEST_F(EngTest, EqualityComparesNamesAndFactorsButNotFlags)
{
    // Each change is applied to one of two identical sets. The lambdas capture nothing, which is
    // what lets them convert to plain function pointers.
    const struct {
        const char* what;
        void (*change)(PartialSafetyFactors&);
        bool equal;
    } cases[] = {
        {"same", [](PartialSafetyFactors&) {}, true},
        {"varies", [](PartialSafetyFactors& s) { s.setVaryFavUnfav(true); }, true},
        {"name in other case", [](PartialSafetyFactors& s) { s.setName(QStringLiteral("ec")); }, false},
        {"material", [](PartialSafetyFactors& s) { s.setMaterial(1.5); }, false},
        {"stored favourable", [](PartialSafetyFactors& s) {
             // Varying is needed only to get 0.9 past the setter. After it is switched off both
             // sets answer 1.0 again, so the inequality shows that stored factors are compared and
             // not answers.
             s.setVaryFavUnfav(true);
             s.favourableAccidental(0.9);
             s.setVaryFavUnfav(false);
         }, false},
    };
    for (const auto& c : cases) {
        PartialSafetyFactors reference(QStringLiteral("EC"), 1.35, 1.5, 1.0);
        PartialSafetyFactors other(QStringLiteral("EC"), 1.35, 1.5, 1.0);
        c.change(other);
        EXPECT_EQ(reference == other, c.equal) << c.what;
        EXPECT_EQ(reference != other, !c.equal) << c.what;
    }

    // A built-in read-only set equals a user set of the same name and values.
    Sets builtIn(nullptr, "psfs", false);
    PartialSafetyFactors::createDefaultSets(&builtIn);
    // This set is not read-only while the built-in one is, so their equality shows that this flag
    // is left out too.
    PartialSafetyFactors unity(QStringLiteral("Unity"), 1, 1, 1);
    EXPECT_TRUE(*builtIn.at(0) == unity);
    builtIn.deleteAll();

    PartialSafetyFactors copy(QStringLiteral("x"), 2, 2, 2);
    PartialSafetyFactors source(QStringLiteral("EC"), 1.35, 1.5, 1.0, 1.5, 1.6, 0.0, 1.0, 1.2, 0.9);
    source.setMaterial(1.2);
    copy = source;
    EXPECT_TRUE(copy == source);
    // Equality ignores the flag, so its assignment needs a check of its own.
    EXPECT_TRUE(copy.varyFavUnfav());
    EXPECT_EQ(copy.name().toQString(), QStringLiteral("EC"));
}

TEST_F(EngTest, DefaultSetsLeadTheContainerAndGiveWayToTheFilesOwn)
{
    Sets sets(nullptr, "psfs", false);
    PartialSafetyFactors::createDefaultSets(&sets);
    const QStringList builtIn = {"Unity", "<New...>", "<Delete...>", "{Export...}", "{Import...}", "{Manage...}"};
    EXPECT_EQ(names(sets), builtIn);
    EXPECT_EQ(PartialSafetyFactors::numberOfDefaultSets(), 6);
    for (int i = 0; i < sets.count(); ++i) {
        const PartialSafetyFactors* set = sets.at(i);
        EXPECT_TRUE(set->readOnly()) << i;
        EXPECT_FALSE(set->varyFavUnfav()) << i;
        // Only the first entry carries usable factors of 1.0. The bracketed entries answer -1.0
        // for all nine, although their material factor is still 1.0.
        EXPECT_EQ(answers(*set), std::vector<double>(9, i == 0 ? 1.0 : -1.0)) << i;
        EXPECT_EQ(set->material(), 1.0) << i;
    }

    // A read appends the file's copies of the built-in sets, then its user sets.
    QDomDocument document;
    QList<clf::Object*> written;
    for (int i = 0; i < sets.count(); ++i)
        written << sets.at(i);
    const QList<QDomElement> elements = writeAll(written, document);
    auto fileSets = readAll(elements);
    std::vector<PartialSafetyFactors*> fromFile;
    // release() hands each object over from its smart pointer, so the raw pointers stay valid once
    // they are in the container.
    for (auto& object : fileSets)
        fromFile.push_back(dynamic_cast<PartialSafetyFactors*>(object.release()));
    for (PartialSafetyFactors* set : fromFile)
        sets.add(set);
    sets.add(new PartialSafetyFactors(QStringLiteral("A"), 1.35, 1.5, 1.0));
    sets.add(new PartialSafetyFactors(QStringLiteral("B"), 1.0, 1.0, 1.0));
    // Taken when the container holds 14 sets: six built-in, six read copies and the two user sets.
    const int before = clf::List::instance().size();

    PartialSafetyFactors::removeDefaultSets(&sets);
    EXPECT_EQ(names(sets), builtIn + QStringList({"A", "B"}));
    // The original and the read copies have the same names, so only the pointer shows that the
    // leading six were removed and the file's own were kept.
    EXPECT_EQ(sets.at(0), fromFile[0]);
    EXPECT_TRUE(sets.at(5)->readOnly());
    // The six it removed are gone from the registry too.
    EXPECT_EQ(clf::List::instance().size(), before - 6);

    // With no more entries than the built-in count the container ends empty.
    Sets few(nullptr, "psfs", false);
    // One entry is fewer than the six to be removed, so the removal has to stop at the end of the
    // container. It goes by position and takes this user set too.
    few.add(new PartialSafetyFactors(QStringLiteral("A"), 1, 1, 1));
    PartialSafetyFactors::removeDefaultSets(&few);
    EXPECT_EQ(few.count(), 0);
    sets.deleteAll();
}

} // namespace

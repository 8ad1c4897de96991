/*
 * Checks a load's components, its type, direction and adequacy settings, hiding, XML form,
 * property entries and effect on the arrow scale. Tests build a load, change it through its
 * setters and compare the getters, or send it through the fixture's write and read helpers and
 * compare the copy. Several tables hold small functions, so that each case makes or changes its
 * own load under a trace naming it. Some state is shared by the whole process: the arrow extremes,
 * the key map, the list of unrecognised properties and the class record. A test that alters the
 * class record or the reading flag sets it back itself.
 */
#include "ObjFixture.h"

#include "att/PEAttrib.h"
#include "att/PEAttributes.h"
#include "kernelObj/Container.h"
#include "obj/BaseLoad.h"
#include "shape/Point.h"

#include <cmath>
#include <functional>
#include <limits>

namespace {

using clf::BaseLoad;

// A load that counts its updates.
class CountingLoad : public BaseLoad
{
public:
    using BaseLoad::BaseLoad;
    // Counts first and then passes the call on, so the load still behaves as a plain BaseLoad.
    // Tests set the counter to 0 after construction and compare it with the changes they make.
    void update() override
    {
        ++updates;
        BaseLoad::update();
    }
    int updates = 0;
};

// Keeps the order of the list, so a comparison with expected labels also checks the order of the
// entries.
QStringList labels(const clf::PEAttributes& list)
{
    QStringList result;
    for (clf::PEAttrib* descriptor : list)
        result << descriptor->label();
    return result;
}

TEST_F(ObjTest, NewLoadAndItsClassifications)
{
    const BaseLoad fresh;
    EXPECT_TRUE(fresh.isVisible());
    EXPECT_EQ(fresh.type(), 1);
    EXPECT_EQ(fresh.typeText(), QStringLiteral("Dead"));
    EXPECT_EQ(fresh.direction(), 2);
    EXPECT_EQ(fresh.directionText(), QStringLiteral("Neutral"));
    EXPECT_FALSE(fresh.adequacy());
    EXPECT_EQ(fresh.loadedObject(), nullptr);
    EXPECT_TRUE(fresh.isZeroForce());
    for (double value : {fresh.fx(), fresh.fy(), fresh.fz(), fresh.mx(), fresh.my(), fresh.mz()})
        EXPECT_EQ(value, 0.0);
    EXPECT_FALSE(fresh.showsNameAttribute());

    struct Case {
        const char* what;
        // Returns a load made with new; the loop puts it straight into a unique_ptr, which frees
        // it even when a check fails.
        std::function<BaseLoad*()> make;
        int type;
        bool adequacy;
        const char* text;
    };
    // Adequacy and type are coupled: switching the flag on gives type 2 and switching it off gives
    // 1, while a type given to the constructor decides the flag. Types 2 and 3 set it, 32 does
    // not. Type 3 has the flag but no entry among the texts, hence the "Undefined" wording.
    const Case cases[] = {
        {"adequacy on", [] { auto* l = new BaseLoad; l->setAdequacy(true); return l; }, 2, true, "Live"},
        {"adequacy off again",
         [] { auto* l = new BaseLoad; l->setAdequacy(true); l->setAdequacy(false); return l; }, 1, false, "Dead"},
        {"None chosen", [] { auto* l = new BaseLoad; l->setTypeText(QStringLiteral("None")); return l; }, 32, false,
         "None"},
        {"case ignored", [] { auto* l = new BaseLoad; l->setTypeText(QStringLiteral("live")); return l; }, 2, false,
         "Live"},
        {"unknown text", [] { auto* l = new BaseLoad; l->setTypeText(QStringLiteral("Wind")); return l; }, 1, false,
         "Dead"},
        {"type 3 given", [] { return new BaseLoad(0, 0, 0, 0, 0, 0, 3); }, 3, true, "Undefined load type"},
        {"type 32 given", [] { return new BaseLoad(0, 0, 0, 0, 0, 0, 32); }, 32, false, "None"},
        {"type 2 given", [] { return new BaseLoad(0, 0, 0, 0, 0, 0, 2); }, 2, true, "Live"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::unique_ptr<BaseLoad> load(c.make());
        EXPECT_EQ(load->type(), c.type);
        EXPECT_EQ(load->adequacy(), c.adequacy);
        EXPECT_EQ(load->typeText(), QString::fromLatin1(c.text));
        EXPECT_TRUE(load->isVisible());
    }
}

TEST_F(ObjTest, AssessmentCodesAndTexts)
{
    EXPECT_EQ(BaseLoad::directionName(0), QStringLiteral("Favourable"));
    EXPECT_EQ(BaseLoad::directionName(1), QStringLiteral("Unfavourable"));
    EXPECT_EQ(BaseLoad::directionName(2), QStringLiteral("Neutral"));
    // The static lookup answers an unknown code with an empty string, whereas a load holding such
    // a code, like 7 below, describes it as undefined.
    EXPECT_TRUE(BaseLoad::directionName(3).isEmpty());
    EXPECT_TRUE(BaseLoad::directionName(-1).isEmpty());

    BaseLoad load;
    load.setDirection(7);
    EXPECT_EQ(load.directionText(), QStringLiteral("Undefined load direction"));
    load.setDirectionText(QStringLiteral("unfavourable"));
    EXPECT_EQ(load.direction(), 1);
    // A text outside the table leaves the direction as it was, here 1 from the call before.
    load.setDirectionText(QStringLiteral("Sideways"));
    EXPECT_EQ(load.direction(), 1);
    // Positions in the direction table equal the direction codes, 0 to 2. This does not hold for
    // types: their positions 0, 1 and 2 stand for codes 1, 2 and 32, so an index can't serve as a
    // type.
    EXPECT_EQ(BaseLoad::typeTable(), (QStringList{"Dead", "Live", "None"}));
    EXPECT_EQ(BaseLoad::directionTable(), (QStringList{"Favourable", "Unfavourable", "Neutral"}));
}

TEST_F(ObjTest, ComponentSettersUpdateOnlyOnAChange)
{
    CountingLoad load;
    load.updates = 0;
    load.setFz(0.0);
    EXPECT_EQ(load.updates, 0);
    // The downward value is the negated fz, so 5 is stored as -5. Setting fz to -5 afterwards
    // finds the same value and gives no update, whichever setter stored it.
    load.setFzDownward(5.0);
    EXPECT_EQ(load.fz(), -5.0);
    EXPECT_EQ(load.fzDownward(), 5.0);
    EXPECT_EQ(load.updates, 1);
    load.setFz(-5.0);
    EXPECT_EQ(load.updates, 1);
    // Not a number never equals the stored value.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    load.setMx(nan);
    load.setMx(nan);
    EXPECT_EQ(load.updates, 3);
    // Clearing resets two changed components, fz and mx, but gives a single update, taking the
    // count from 3 to 4.
    load.clear();
    EXPECT_EQ(load.updates, 4);
    EXPECT_EQ(load.fz(), 0.0);
    EXPECT_EQ(load.mx(), 0.0);

    // Products and sums go without notice.
    BaseLoad other(1, 2, 3, 4, 5, 6, 1);
    load.addLoad(other);
    load.addLoad(other);
    // From all zeros, adding the other load twice and halving gives its own components back: fy is
    // (2 + 2) * 0.5 = 2 and mz is (6 + 6) * 0.5 = 6. The counter stays at 4, so callers that need
    // an update after these operations must ask for it.
    load *= 0.5;
    EXPECT_EQ(load.updates, 4);
    EXPECT_EQ(load.fy(), 2.0);
    EXPECT_EQ(load.mz(), 6.0);
    EXPECT_EQ(load.force().z(), 3.0);
}

TEST_F(ObjTest, ZeroForceAndEqualityUseTheGlobalTolerance)
{
    struct Case {
        const char* what;
        double fx, fz, mx;
        bool zeroForce;
    };
    // Only forces count towards a zero force, so a moment of 10 changes nothing. The values place
    // the limit between 1e-7 and 2e-6.
    const Case zeroCases[] = {
        {"within tolerance", 1e-7, -1e-7, 0.0, true},
        {"moments ignored", 1e-7, -1e-7, 10.0, true},
        {"beyond tolerance", 2e-6, 0.0, 0.0, false},
    };
    for (const Case& c : zeroCases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(BaseLoad(c.fx, 0.0, c.fz, c.mx, 0.0, 0.0, 1).isZeroForce(), c.zeroForce);
    }

    struct Pair {
        const char* what;
        std::function<void(BaseLoad&)> change;
        bool equal;
    };
    // Equality covers components within the tolerance, the coordinate flag, adequacy, direction
    // and type. Choosing "None" changes the type to 32 and leaves adequacy off, so that case
    // differs by type alone. Name and loaded object don't take part.
    const Pair pairs[] = {
        {"components 5e-7 apart", [](BaseLoad& l) { l.setFx(l.fx() + 5e-7); l.setMz(l.mz() - 5e-7); }, true},
        {"component 2e-6 apart", [](BaseLoad& l) { l.setMy(l.my() + 2e-6); }, false},
        {"local coordinates", [](BaseLoad& l) { l.setUseLocalCoordSys(true); }, false},
        {"adequacy", [](BaseLoad& l) { l.setAdequacy(true); }, false},
        {"assessment", [](BaseLoad& l) { l.setDirection(0); }, false},
        {"type only", [](BaseLoad& l) { l.setTypeText(QStringLiteral("None")); }, false},
        {"name and loaded object", [](BaseLoad& l) { l.setName(clf::String("other")); l.setLoadedObject(&l); },
         true},
    };
    for (const Pair& p : pairs) {
        SCOPED_TRACE(p.what);
        BaseLoad first(1, 2, -3, 4, 5, 6, 1);
        BaseLoad second(1, 2, -3, 4, 5, 6, 1);
        // Just the second load is changed, so any difference comes from this one step.
        p.change(second);
        EXPECT_EQ(first == second, p.equal);
        EXPECT_EQ(first != second, !p.equal);
    }
}

TEST_F(ObjTest, HidingKeepsTheComponentsAsideAndShowingRestoresThem)
{
    CountingLoad load(1, 0, -3, 0, 5, 0, 2);
    load.updates = 0;
    // Three components are non-zero (1, -3 and 5), which makes 3 + 1 = 4 updates; showing sets the
    // same three again and brings the total to 8.
    load.hide();
    // One update per non-zero component, then one more.
    EXPECT_EQ(load.updates, 4);
    EXPECT_FALSE(load.isVisible());
    EXPECT_TRUE(load.isZeroForce());
    EXPECT_EQ(load.my(), 0.0);
    // Hiding twice must do nothing the second time. Keeping the components aside again would store
    // the zeros now in place and lose the real values.
    load.hide();
    EXPECT_EQ(load.updates, 4);
    load.show();
    EXPECT_TRUE(load.isVisible());
    EXPECT_EQ(load.fx(), 1.0);
    EXPECT_EQ(load.fz(), -3.0);
    EXPECT_EQ(load.my(), 5.0);
    EXPECT_EQ(load.updates, 8);
    load.show();
    EXPECT_EQ(load.updates, 8);
    EXPECT_TRUE(load.adequacy());
}

// Hidden loads add nothing, in memory as in a file: the element has an empty
// tag, which a container leaves out, and the rest of the file is unchanged.
TEST_F(ObjTest, HiddenLoadIsLeftOutOfTheFile)
{
    clf::Object owner;
    Container<BaseLoad> loads(&owner, clf::String("loads"), false);
    auto* kept = new BaseLoad(0, 0, -2, 0, 0, 0, 1);
    auto* hidden = new BaseLoad(0, 0, -7, 0, 0, 0, 1);
    loads.add(kept);
    loads.add(hidden);
    // Builds a new document on each call, so two texts differ only if the container wrote
    // something different.
    auto containerText = [&loads] {
        QDomDocument document;
        QDomElement root = document.createElement(QStringLiteral("root"));
        document.appendChild(root);
        loads.writeXml(document, root, false);
        return document.toString();
    };
    // Called on the spot: it hides the load, takes the text and shows the load again, so the steps
    // below start with both loads visible.
    const QString withKeptOnly = [&] {
        hidden->hide();
        const QString text = containerText();
        hidden->show();
        return text;
    }();
    QDomDocument document;
    EXPECT_TRUE(write(*hidden, document).isNull() == false);
    hidden->hide();
    QDomDocument hiddenDocument;
    EXPECT_TRUE(write(*hidden, hiddenDocument).isNull());
    EXPECT_EQ(containerText(), withKeptOnly);
    EXPECT_EQ(withKeptOnly.count(QStringLiteral("<clf_BaseLoad")), 1);
    EXPECT_TRUE(withKeptOnly.contains(QStringLiteral("FZ=\"-2\"")));
    hidden->show();
    // Writing while hidden did not touch the values kept aside: showing brings back -7 and the
    // container writes two elements again.
    EXPECT_EQ(hidden->fz(), -7.0);
    EXPECT_EQ(containerText().count(QStringLiteral("<clf_BaseLoad")), 2);
    loads.deleteAll();
}

TEST_F(ObjTest, LoadElementWritesEveryAttributeAndNestsTheObjectLevel)
{
    BaseLoad load;
    QDomDocument document;
    const QDomElement element = write(load, document);
    ASSERT_FALSE(element.isNull());
    EXPECT_EQ(element.tagName(), QStringLiteral("clf_BaseLoad"));
    EXPECT_EQ(element.firstChildElement().tagName(), QStringLiteral("clf_Object"));
    const QMap<QString, QString> expected{
        {"FX", "0"},       {"FY", "0"},        {"FZ", "0"},
        {"MX", "0"},       {"MY", "0"},        {"MZ", "0"},
        {"type", "1"},     {"direction", "2"}, {"useLocalCoordSys", "false"},
        {"adequacy", "false"},
    };
    // Comparing the count as well catches an extra attribute, which the loop over the expected
    // names would miss. The default "missing" tells an absent attribute from an empty one.
    EXPECT_EQ(element.attributes().count(), expected.size());
    for (auto it = expected.cbegin(); it != expected.cend(); ++it)
        EXPECT_EQ(element.attribute(it.key(), QStringLiteral("missing")), it.value()) << it.key().toStdString();
    EXPECT_FALSE(element.hasAttribute(QStringLiteral("loadedObject")));

    clf::Point point(1, 2, 0);
    load.setLoadedObject(&point);
    QDomDocument withObject;
    // The loaded object is written as its key number, not nested in the element; with no object
    // the attribute is left out altogether.
    EXPECT_EQ(write(load, withObject).attribute(QStringLiteral("loadedObject")), QString::number(point.key()));

    // A disabled class writes nothing and is not made by name.
    BaseLoad::classRecord().enabled = false;
    QDomDocument disabled;
    EXPECT_TRUE(write(load, disabled).isNull());
    EXPECT_EQ(std::unique_ptr<clf::Object>(clf::Prototype::createByClassName(clf::String("clf::BaseLoad"))), nullptr);
    BaseLoad::classRecord().enabled = true;
}

TEST_F(ObjTest, LoadReadBackTakesItsTypeFromTheAdequacyFlag)
{
    clf::Point point(1, 2, 0);
    struct Case {
        const char* what;
        std::function<void(BaseLoad&)> set;
        int type;
        bool adequacy;
    };
    // Reading derives the type from the adequacy flag, not from the type written: off gives 1 and
    // on gives 2. Choosing "None" leaves the flag alone, so such a load can come back as either.
    const Case cases[] = {
        {"None without adequacy", [](BaseLoad& l) { l.setTypeText(QStringLiteral("None")); }, 1, false},
        {"None with adequacy",
         [](BaseLoad& l) { l.setAdequacy(true); l.setTypeText(QStringLiteral("None")); }, 2, true},
        {"undefined type 3", [](BaseLoad& l) { l.setAdequacy(true); l.setTypeText(QStringLiteral("x")); }, 2, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BaseLoad load(1.5, -2.5, -10, 0.25, 0, 7, 1);
        load.setDirection(0);
        load.setUseLocalCoordSys(true);
        load.setLoadedObject(&point);
        c.set(load);
        clf::SearchKey::instance().clear();
        // Reading turns a key from the file into a live object through this map. Mapping the
        // point's key to itself lets the copy find the same point; clearing first drops the entry
        // from the previous pass.
        clf::SearchKey::instance().add(point.key(), point.key());
        QDomDocument document;
        std::unique_ptr<BaseLoad> copy = read<BaseLoad>(write(load, document));
        ASSERT_TRUE(copy);
        EXPECT_EQ(copy->type(), c.type);
        EXPECT_EQ(copy->adequacy(), c.adequacy);
        EXPECT_EQ(copy->fx(), 1.5);
        EXPECT_EQ(copy->fy(), -2.5);
        EXPECT_EQ(copy->fz(), -10.0);
        EXPECT_EQ(copy->mx(), 0.25);
        EXPECT_EQ(copy->mz(), 7.0);
        EXPECT_EQ(copy->direction(), 0);
        EXPECT_TRUE(copy->useLocalCoordSys());
        EXPECT_EQ(copy->loadedObject(), &point);
        // The copy gets a key of its own instead of taking over the original's, so both can exist
        // side by side.
        EXPECT_NE(copy->key(), load.key());
    }
    EXPECT_TRUE(clf::unrecognizedProperties().isEmpty());
}

// Bad element texts are read as the kernel converts them, never a crash or a
// wrong-class pointer; a key naming nothing gives no object and no question.
TEST_F(ObjTest, BadLoadElementsAreReadWithoutHarm)
{
    clf::Point point(0, 0, 0);
    // Registers file key 901 for the point. Key 4711 is left unregistered and must lead to a null
    // object.
    clf::SearchKey::instance().add(901, point.key());
    struct Case {
        const char* what;
        const char* attributes;
        std::function<void(const BaseLoad&)> check;
    };
    const Case cases[] = {
        {"key naming nothing", "loadedObject=\"4711\"",
         [](const BaseLoad& l) { EXPECT_EQ(l.loadedObject(), nullptr); }},
        {"key naming a point", "loadedObject=\"901\"",
         [&point](const BaseLoad& l) { EXPECT_EQ(l.loadedObject(), &point); }},
        {"key that is no number", "loadedObject=\"abc\"",
         [](const BaseLoad& l) { EXPECT_EQ(l.loadedObject(), nullptr); }},
        {"type and direction outside their tables", "type=\"77\" direction=\"9\" adequacy=\"false\"",
         [](const BaseLoad& l) {
             // Type 77 is passed over, since the flag "false" decides and gives 1. Direction 9 is
             // kept as read and shows up as undefined text.
             EXPECT_EQ(l.type(), 1);
             EXPECT_EQ(l.directionText(), QStringLiteral("Undefined load direction"));
         }},
        {"force that is no number", "FZ=\"heavy\" FX=\"\"", [](const BaseLoad& l) { EXPECT_EQ(l.fx(), 0.0); }},
        {"unknown attribute", "colour=\"red\"", [](const BaseLoad& l) { EXPECT_TRUE(l.isVisible()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Cleared on each pass so that entries don't pile up. What the last case reports, the
        // attribute "colour", is therefore the sole entry left for the final check.
        clf::clearUnrecognizedProperties();
        clf::SearchAttributeList::instance().clear();
        QDomDocument document;
        const QDomElement element = parse(
            document, QStringLiteral("<clf_BaseLoad %1><clf_Object/></clf_BaseLoad>").arg(QLatin1String(c.attributes)));
        std::unique_ptr<BaseLoad> load = read<BaseLoad>(element);
        ASSERT_TRUE(load);
        c.check(*load);
    }
    // An element without the object level still gives its own values.
    QDomDocument bare;
    std::unique_ptr<BaseLoad> withoutObject =
        read<BaseLoad>(parse(bare, QStringLiteral("<clf_BaseLoad FZ=\"-3\" adequacy=\"true\"/>")));
    ASSERT_TRUE(withoutObject);
    EXPECT_EQ(withoutObject->fz(), -3.0);
    // The adequacy flag in the element is enough to give type 2, although no type was written.
    EXPECT_EQ(withoutObject->type(), 2);
    EXPECT_TRUE(messages.isEmpty());
    // The last case's report.
    EXPECT_EQ(clf::unrecognizedProperties(), (QList<QStringList>{{"clf::BaseLoad", "colour", "red"}}));
}

TEST_F(ObjTest, ComponentChangesRegisterTheForceWithTheArrowScale)
{
    CountingArrow arrow;
    // The magnitude is sqrt(9 + 16) = 5. As the first force noted it sets both the largest and the
    // smallest value, which accounts for the two updates; this relies on no force having been
    // noted before.
    so::Arrow::noteForce(3, 4, 0);
    EXPECT_EQ(so::Arrow::largestMagnitude(), 5.0);
    EXPECT_EQ(so::Arrow::smallestMagnitude(), 5.0);
    EXPECT_EQ(arrow.updates, 2);
    // Between the two: nothing changes, no arrow is updated.
    so::Arrow::noteMagnitude(5.0);
    // A zero magnitude is ignored; otherwise it would become the smallest value.
    so::Arrow::noteMagnitude(0.0);
    EXPECT_EQ(arrow.updates, 2);

    BaseLoad load;
    load.setFz(-12);
    EXPECT_EQ(so::Arrow::largestMagnitude(), 12.0);
    // Going back to zero doesn't shrink the largest value, since the extremes only widen. It also
    // has to come before the next step: with fz still -12 the magnitude would stay near 12, and
    // 0.001 would never be noted as the smallest.
    load.setFz(0.0);
    load.setFx(0.001);
    EXPECT_EQ(so::Arrow::largestMagnitude(), 12.0);
    EXPECT_EQ(so::Arrow::smallestMagnitude(), 0.001);
    EXPECT_EQ(arrow.updates, 4);

    // While the fixture's reading flag is set, neither a setter nor a constructor notes its force,
    // so 100 and 200 leave the largest at 12. With the flag off, construction alone is enough to
    // raise it to 30.
    reading = true;
    load.setFz(-100);
    BaseLoad whileReading(0, 0, -200, 0, 0, 0, 1);
    reading = false;
    EXPECT_EQ(so::Arrow::largestMagnitude(), 12.0);
    BaseLoad made(0, 0, -30, 0, 0, 0, 1);
    EXPECT_EQ(so::Arrow::largestMagnitude(), 30.0);
}

TEST_F(ObjTest, LoadPropertyEntries)
{
    // The caller owns the returned list, hence the unique_ptr. Its entries belong to the class and
    // not to one load, so the load is passed in when choices are asked for or a value is set.
    std::unique_ptr<clf::PEAttributes> own(BaseLoad::visiblePEAttributes());
    EXPECT_EQ(labels(*own), (QStringList{"Load type", "Load Direction", "Fx", "Fy", "Fz", "Fz downward", "Mx", "My",
                                         "Mz", "Adequacy"}));
    BaseLoad load;
    clf::PEAttributes all;
    load.peAttributes(all);
    all.sort();
    EXPECT_EQ(all.at(all.count() - 1)->label(), QStringLiteral("Adequacy"));
    EXPECT_EQ(all.at(all.count() - 1)->helpText(),
              QStringLiteral("Set this to 'true' to include this load during the computation of the global problem "
                             "<a href=\"sec:loadingAdequecyFactor\">adequacy factor</a>."));
    EXPECT_EQ(own->find(QStringLiteral("Fz"))->unit(), 43);
    EXPECT_EQ(own->find(QStringLiteral("Mz"))->unit(), -1);
    EXPECT_EQ(own->find(QStringLiteral("Load Direction"))->choicesFor(&load),
              (QStringList{"Favourable", "Unfavourable", "Neutral"}));
    // Setting the entry by its text goes through to the load: "Live" becomes type 2.
    own->find(QStringLiteral("Load type"))->setVal(&load, clf::Variant(QStringLiteral("Live")));
    EXPECT_EQ(load.type(), 2);
}

} // namespace

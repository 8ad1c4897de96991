#include "att/PEAttributes.h"
#include "eng/Load.h"
#include "eng/PointLoadInfo.h"
#include "kernelObj/KernelHooks.h"

#include <gtest/gtest.h>

#include <QDomDocument>

namespace {

class CountingLoad : public eng::Load
{
public:
    QString locationText() const override { return QString(); }
    QString valueText() const override { return QString(); }
    void update() override
    {
        ++updates;
        eng::Load::update();
    }
    int updates = 0;
};

// Outside the product the category stays the load's own: no "Load Type"
// entry, a bound definition untouched and no refresh; the file still
// carries it.
TEST(SiblingApplication, CategoryIsTheLoadsOwnAndStillWritten)
{
    clf::kernelHooks().applicationExists = true;
    eng::PointLoadInfo info(QStringLiteral("P"));
    CountingLoad load;
    load.setInfo(&info);
    load.updates = 0;
    load.setLoadCategoryName(QStringLiteral("Variable Load"));
    EXPECT_EQ(load.category(), 1);
    EXPECT_EQ(info.category(), 0);
    EXPECT_EQ(load.updates, 0);

    clf::PEAttributes pe;
    load.peAttributes(pe);
    EXPECT_EQ(pe.find(QStringLiteral("Load Type")), nullptr);

    QDomDocument document;
    QDomElement root = document.createElement(QStringLiteral("root"));
    const QDomElement element = load.writeXml(document, root, false);
    EXPECT_EQ(element.attribute(QStringLiteral("loadCategory")), QStringLiteral("Variable Load"));
    clf::KernelHooks::reset();
}

} // namespace

// The product record: the layers below the product read its fields, and a
// process without a product layer is the product its name says.
#include "kernelObj/KernelHooks.h"
#include "kernelObj/Product.h"

#include "kernelObj/RunningProduct.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

// Checks how the current product record is chosen. With no record installed, clf::product()
// follows the Qt application name; while a RunningProduct is in scope, its record wins over that
// name. Hooks and application name are shared by the whole process, so the table test clears the
// hooks first and puts the saved name back at its end.
TEST(ProductRecord, WithoutAnInstalledRecordTheApplicationNameChoosesIt)
{
    clf::KernelHooks::reset();
    const QString name = QCoreApplication::applicationName();
    const struct {
        const char* name;
        int retryLimitOnLoads;
        int retryLimitOnStrengths;
        bool activatesFirstCase;
        const char* criticalScenarioPrefix;
    } cases[] = {
        {"zelk", 6, 6, true, "load case "},
        {"tarno", 6, 6, false, "load case "},
        {"wexo", 6, 0, true, "scenario "},
        {"vorn", 0, 0, false, "load case "},
        {"slabs", 0, 0, false, "load case "},
    };
    for (const auto& row : cases) {
        QCoreApplication::setApplicationName(QLatin1String(row.name));
        const clf::Product& product = clf::product();
        // Addresses are compared, not contents: product() must hand out the very record that
        // Product::of() gives for the name.
        EXPECT_EQ(&product, &clf::Product::of(QLatin1String(row.name))) << row.name;
        EXPECT_EQ(product.retryLimitOnLoads, row.retryLimitOnLoads) << row.name;
        EXPECT_EQ(product.retryLimitOnStrengths, row.retryLimitOnStrengths) << row.name;
        EXPECT_EQ(product.activatesFirstCase, row.activatesFirstCase) << row.name;
        EXPECT_EQ(product.criticalScenarioPrefix, QLatin1String(row.criticalScenarioPrefix)) << row.name;
    }
    QCoreApplication::setApplicationName(name);
}

TEST(ProductRecord, AnInstalledRecordHoldsWhateverTheApplicationIsCalled)
{
    {
        RunningProduct tarno(QStringLiteral("tarno"));
        // The name changes after the install, so a lookup by name would now give "zelk"; "tarno"
        // shows that the installed record is kept.
        QCoreApplication::setApplicationName(QStringLiteral("zelk"));
        EXPECT_EQ(clf::product().name, QStringLiteral("tarno"));
        EXPECT_EQ(clf::product().loadsShownPerZone, 1);
    }
    clf::KernelHooks::reset();
    EXPECT_EQ(clf::product().name, clf::Product::of(QCoreApplication::applicationName()).name);
}

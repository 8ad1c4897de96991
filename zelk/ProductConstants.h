#pragma once

#include <QChar>
#include <QString>
#include <QStringList>

namespace zelk {

// The texts and lists several product classes share. Each is made on first
// use and never changed. Names that go through translation keep their
// source texts: they are fixed before any translator exists.
class ProductConstants
{
public:
    ProductConstants() = delete;

    // "Unit MP Concrete", "Unit MP Weightless", "Shear", "Masonry",
    // "Opening", "Rigid Weightless", "Von Mises", "Zero Strength Concrete".
    static const QStringList& defaultDefinitionNames();
    // "Unit line", "Unit point", "Unit pressure".
    static const QStringList& unitLoadDefinitionNames();

    // CSV columns: every structural definition's first ones, then those a
    // material adds after them; the opening has a list of its own.
    static const QStringList& materialCsvHeader();
    static const QStringList& vonMisesCsvFields();
    static const QStringList& squareVoverCriterionCsvFields();
    static const QStringList& masonryCsvFields();
    static const QStringList& openingCsvHeader();

    // File tags of old projects that are converted when read.
    static const QStringList& oldFileTags();

    // Vover lines are rebuilt by every solve and never stored.
    static constexpr bool voverLineClassEnabled = false;

    // The load-case tabs: the empty row under a load group, the prompt and
    // the last entry of a load-definition box.
    static QString newRowLabel() { return QStringLiteral("<NEW>"); }
    static QString selectLabel() { return QStringLiteral("Select..."); }
    static QString addNewLabel() { return QStringLiteral("<Add New...>"); }
    // Between the numbers of a position text.
    static QString positionSeparator() { return QStringLiteral(", "); }
    // Between the fields of the partial-factor CSV.
    static QChar partialFactorCsvSeparator() { return QLatin1Char(','); }

    // Registers the product's images (see resources/ZelkResources.h).
    static void registerResources();
};

} // namespace zelk

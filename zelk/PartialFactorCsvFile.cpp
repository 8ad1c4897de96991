/*
 * Turns partial factor sets into CSV text and back, and moves that text to and from disk. Writing
 * goes from text through fields to a file; reading is split, with load fetching the text and read
 * making new sets from it that clash with no present name. Columns are recognised by position, so
 * header, fields and read must keep the same order.
 */
#include "zelk/PartialFactorCsvFile.h"

#include "zelk/MaterialCsv.h"

#include "eng/PartialSafetyFactors.h"
#include "lo/CsvLine.h"

#include "kernel/Application.h"
#include "kernelObj/KernelHooks.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QRegExp>
#include <QSaveFile>


namespace zelk {

namespace {

// The lookup uses the zelk::PSFCombo context, so a message reworded here needs its entry in that
// context changed too.
QString translated(const char* text) { return QCoreApplication::translate("zelk::PSFCombo", text); }

} // namespace

QString PartialFactorCsvFile::header()
{
    return QStringLiteral("Name,Neutral Permanent,Unfavourable Permanent,Favourable Permanent,Neutral Variable,"
                          "Unfavourable Variable,Favourable Variable,Neutral Accidental,Unfavourable Accidental,"
                          "Favourable Accidental,Factor on Mp");
}

QStringList PartialFactorCsvFile::fields(const Set& set)
{
    QStringList result{set.name().toQString()};
    for (double value : {set.neutralPermanent(), set.unfavourablePermanent(), set.favourablePermanent(),
                         set.neutralVariable(), set.unfavourableVariable(), set.favourableVariable(),
                         set.neutralAccidental(), set.unfavourableAccidental(), set.favourableAccidental(),
                         set.material()})
        result << MaterialCsv::number(value);
    return result;
}

bool PartialFactorCsvFile::isCommandName(const QString& name)
{
    // In wildcard syntax the dots are literal and the star takes any run of characters, so a name
    // such as "<Add...>" matches: an opening bracket or comma, any text, three dots, then a
    // closing bracket or comma.
    static const QRegExp pattern(QStringLiteral("[<,{]*...[>,}]"), Qt::CaseSensitive, QRegExp::Wildcard);
    return pattern.exactMatch(name);
}

QString PartialFactorCsvFile::text(const std::vector<const Set*>& sets)
{
    QString result = header() + QLatin1Char('\n');
    for (const Set* set : sets)
        if (set && !isCommandName(set->name().toQString()))
            result += lo::CsvLine::join(fields(*set)) + QLatin1Char('\n');
    return result;
}

bool PartialFactorCsvFile::write(const QString& path, const std::vector<const Set*>& sets)
{
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed or
    // short write leaves an existing file as it was.
    QSaveFile file(path);
    bool written = !path.isEmpty() && file.open(QIODevice::WriteOnly | QIODevice::Text);
    if (written) {
        const QByteArray bytes = text(sets).toUtf8();
        written = file.write(bytes) == bytes.size() && file.commit();
    }
    if (!written)
        clf::kernelHooks().messageBox(clf::Application::Warning,
            QCoreApplication::translate("clf::Project", "File %1 could not be saved.")
                .arg(QDir::toNativeSeparators(path)));
    return written;
}

PartialFactorCsvFile::Sets PartialFactorCsvFile::read(const QString& text, const std::vector<const Set*>& present)
{
    Sets result;
    // The first set of each name, as the set chooser finds it.
    QHash<QString, const Set*> firstNamed;
    for (const Set* set : present)
        if (set && !firstNamed.contains(set->name().toQString()))
            firstNamed.insert(set->name().toQString(), set);
    const QList<QStringList> rows = lo::CsvLine::records(text);
    // Row 0 is taken as the header and skipped without comparing its titles.
    for (int i = 1; i < rows.size(); ++i) {
        const QStringList& row = rows.at(i);
        // A row needs the name and nine factors. The eleventh column, the factor on Mp, may be
        // absent, and the set then keeps the material factor it was constructed with.
        if (row.size() < 10)
            continue;
        double value[10];
        for (int column = 1; column < 10; ++column)
            value[column] = MaterialCsv::toNumber(row.at(column));
        auto set = std::make_unique<Set>(row.at(0), value[1], value[2], value[3], value[4], value[5], value[6],
                                         value[7], value[8], value[9]);
        if (row.size() > 10)
            set->setMaterial(MaterialCsv::toNumber(row.at(10)));
        // The comparison uses the name as written in the row and must come before any renaming. An
        // equal set is dropped, while a different one under the same name is imported as a copy.
        const Set* same = firstNamed.value(row.at(0));
        if (same && *same == *set)
            continue;
        QString name = row.at(0);
        // If "A" and "A copy 1" are both taken, the loop stops at "A copy 2".
        for (int n = 1; firstNamed.contains(name); ++n)
            name = QStringLiteral("%1 copy %2").arg(row.at(0)).arg(n);
        set->setName(clf::String(name));
        // Entering the new name makes later rows of the same text avoid it as well. The raw
        // pointer stays valid because moving the owner into the result does not move the set.
        firstNamed.insert(name, set.get());
        result.push_back(std::move(set));
    }
    return result;
}

QString PartialFactorCsvFile::load(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        clf::kernelHooks().messageBox(clf::Application::Warning, translated("The file %1 could not be opened.")
                                                                      .arg(QDir::toNativeSeparators(path)));
        return QString();
    }
    QString text = QString::fromUtf8(file.readAll());
    // A null string is the sign that the file could not be opened, so text from an opened file
    // must not be returned as null.
    if (text.isNull())
        text = QLatin1String("");
    return text;
}

QString PartialFactorCsvFile::importMessage(int count)
{
    if (count <= 0)
        return translated("No Partial Safety Factor set was imported.");
    if (count == 1)
        return translated("One Partial Safety Factor set was successfully imported. You may now access it from "
                          "the dropdown list.");
    return translated("%1 Partial Safety Factor sets were successfully imported. You may now access them from "
                      "the dropdown list.")
        .arg(count);
}

} // namespace zelk

#pragma once

#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

namespace eng {
class PartialSafetyFactors;
}

namespace zelk {

// The partial-safety-factor sets as a CSV file: a header of eleven titles,
// then one row per set, its name and its ten factors (the nine load factors
// and the factor on Mp). Numbers are written and read with a point whatever
// the locale; a name holding a comma, a double quote or a line break is
// quoted, so every row reads back as written.
class PartialFactorCsvFile
{
public:
    using Set = eng::PartialSafetyFactors;
    using Sets = std::vector<std::unique_ptr<Set>>;

    PartialFactorCsvFile() = delete;

    // "Name,Neutral Permanent,...,Factor on Mp".
    static QString header();
    // A set's fields; a set that does not vary writes its neutral factor in
    // the unfavourable and favourable columns, the factors it applies.
    static QStringList fields(const Set& set);
    // The names of the set chooser's command entries ("<New...>",
    // "{Export...}"), and any set named in their shape, are not written.
    static bool isCommandName(const QString& name);
    // The whole file: the header and a row for every set not named as a
    // command, each line ended.
    static QString text(const std::vector<const Set*>& sets);
    // Writes the file; false after the warning "File %1 could not be saved.".
    static bool write(const QString& path, const std::vector<const Set*>& sets);

    // The sets a file's text adds to the present ones. Line 1 is the header,
    // whatever it holds. A row with fewer than ten fields (name and nine
    // factors) is skipped; a number that cannot be read is 0; an eleventh
    // field is the factor on Mp (1 without it). A row equal to the first
    // present set of its name is skipped; a row whose name is taken
    // otherwise is added as "<name> copy N", the first N free. Read sets
    // vary and are not read-only; each counts as present for the rows after
    // it.
    static Sets read(const QString& text, const std::vector<const Set*>& present);
    // The file's text, or a null string after the warning "The file %1
    // could not be opened.".
    static QString load(const QString& path);
    // The information shown after an import of count sets.
    static QString importMessage(int count);
};

} // namespace zelk

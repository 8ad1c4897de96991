#pragma once

#include <QString>
#include <QStringList>

#include <functional>

namespace clf {
class Color;
}

namespace zelk {

class Material;

// What the materials' CSV records share: the number and colour forms, the
// record of a header line and a data line, the reading of one record's
// columns and the adding of an imported material in a new definition.
class MaterialCsv
{
public:
    // The columns' values read from one record, with what an absent column
    // leaves: an empty name, numbers 0, black.
    struct Record {
        QString name;
        double unitWeight = 0.0;
        double thickness = 0.0;
        int red = 0;
        int green = 0;
        int blue = 0;
    };

    MaterialCsv() = delete;

    // Shortest of fixed and exponent form, 6 significant digits: "0.25",
    // "1.1547", "1e-08".
    static QString number(double value);
    // "210_210_210"; "0_0_0" without a colour.
    static QString colourText(const clf::Color* colour);
    // The definition's name, the type's display name, then (withBody) the
    // unit weight and the thickness, then the definition's colour.
    static QStringList commonFields(const Material& material, bool withBody = true);
    // The header line (when asked) and the data line, quoted where a field
    // needs it.
    static QStringList lines(const QStringList& header, const QStringList& fields, bool withHeader);

    // Calls read(column, value) for each column name in lower case with the
    // value at its position; a record shorter than the header leaves the
    // columns it lacks out, as if they were absent.
    static void readColumns(const QStringList& values, const QStringList& header,
                            const std::function<void(const QString& column, const QString& value)>& read);
    // The text as a number; 0 when it is none, or not finite ("1e999",
    // "nan").
    static double toNumber(const QString& text);
    // A number read equals the definition's value when it is that value or
    // that value as the file writes it (6 significant digits): a re-import
    // of an export finds its definitions, a hand edit does not.
    static bool sameNumber(double read, double present);
    // "r_g_b" into the record's colour; anything but three parts leaves it.
    static void readColour(const QString& text, Record& record);

    // What makes a record one that is there already, besides its name.
    enum Duplicate { UnitWeightAndColour, ColourOnly };

    // The import's end: while a definition of the current project has a
    // material of the record's name, answers 0 when that definition is the
    // record (its material of the same class, its colour, with
    // UnitWeightAndColour its unit weight exactly and its thickness, and
    // sameRest answering true for its material), or takes the next
    // "_modified" name. Then names the
    // material, lets set() store the rest, wraps it in a new editable
    // definition of the record's colour appended to the project's
    // definitions and answers 1. Without a project nothing is added: 0.
    static int addDefinition(Material& material, Record record, Duplicate duplicate,
                             const std::function<bool(const Material& present)>& sameRest,
                             const std::function<void()>& set);
};

} // namespace zelk

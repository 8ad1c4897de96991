#pragma once

// Readers of the task files, written from the formats' public descriptions
// and kept apart from the writer, so that a file that only the writer
// understands is caught: each reads a file into a linear programme, which
// Clp solves. Also glpsol (Debian glpk-utils) on free MPS.
#include <ClpSimplex.hpp>
#include <CoinPackedMatrix.hpp>

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QTextStream>

#include <cmath>
#include <limits>
#include <map>
#include <string>
#include <vector>

namespace taskfiles {

// minimise c'x + fixed, rowLower <= Ax <= rowUpper, columnLower <= x <= columnUpper.
struct Programme {
    std::vector<double> rowLower, rowUpper, columnLower, columnUpper, cost;
    std::vector<int> entryRow, entryColumn;
    std::vector<double> entryValue;
    double fixed = 0.0;

    int addRow(double lower, double upper)
    {
        rowLower.push_back(lower);
        rowUpper.push_back(upper);
        return static_cast<int>(rowLower.size()) - 1;
    }
    void addEntry(int row, int column, double value)
    {
        entryRow.push_back(row);
        entryColumn.push_back(column);
        entryValue.push_back(value);
    }
};

// Solved by Clp's primal simplex; NaN unless optimal.
inline double solve(const Programme& p)
{
    auto finite = [](double v) { return std::fabs(v) >= 1e30 ? (v < 0 ? -COIN_DBL_MAX : COIN_DBL_MAX) : v; };
    std::vector<double> rl, ru, cl, cu;
    for (double v : p.rowLower)
        rl.push_back(finite(v));
    for (double v : p.rowUpper)
        ru.push_back(finite(v));
    for (double v : p.columnLower)
        cl.push_back(finite(v));
    for (double v : p.columnUpper)
        cu.push_back(finite(v));
    const CoinPackedMatrix matrix(true, p.entryRow.data(), p.entryColumn.data(), p.entryValue.data(),
                                  static_cast<CoinBigIndex>(p.entryValue.size()));
    CoinPackedMatrix sized(matrix);
    sized.setDimensions(static_cast<int>(rl.size()), static_cast<int>(cl.size()));
    ClpSimplex model;
    model.messageHandler()->setLogLevel(0);
    model.loadProblem(sized, cl.data(), cu.data(), p.cost.data(), rl.data(), ru.data());
    model.setObjectiveOffset(-p.fixed);
    model.primal();
    return model.status() == 0 ? model.objectiveValue() : std::numeric_limits<double>::quiet_NaN();
}

inline double solveMpsWithClp(const QString& path)
{
    ClpSimplex model;
    model.messageHandler()->setLogLevel(0);
    if (model.readMps(QFile::encodeName(path).constData(), true) != 0)
        return std::numeric_limits<double>::quiet_NaN();
    model.primal();
    return model.status() == 0 ? model.objectiveValue() : std::numeric_limits<double>::quiet_NaN();
}

// Empty when glpsol is not installed.
inline QString glpsolProgram() { return QStandardPaths::findExecutable(QStringLiteral("glpsol")); }

// The objective of glpsol's optimum of a free MPS file (its solution file
// holds the objective with every digit); NaN when not optimal.
inline double solveMpsWithGlpsol(const QString& path)
{
    QTemporaryDir folder;
    const QString solution = folder.path() + QStringLiteral("/solution.txt");
    QProcess glpsol;
    glpsol.start(glpsolProgram(), {QStringLiteral("--freemps"), path, QStringLiteral("--write"), solution});
    if (!glpsol.waitForFinished(120000) || glpsol.exitCode() != 0)
        return std::numeric_limits<double>::quiet_NaN();
    QFile file(solution);
    if (!file.open(QIODevice::ReadOnly))
        return std::numeric_limits<double>::quiet_NaN();
    // "s bas <rows> <columns> <primal status> <dual status> <objective>", f for feasible.
    for (const QString& line : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'))) {
        const QStringList fields = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (fields.size() >= 7 && fields[0] == QLatin1String("s") && fields[4] == QLatin1String("f")
            && fields[5] == QLatin1String("f"))
            return fields[6].toDouble();
    }
    return std::numeric_limits<double>::quiet_NaN();
}

// The JSON task format: "Task/data" with "var" and "con" (bound keys and
// bounds, 1e30 for infinity), "objective" ("sense", "c" with "subj" and
// "val", "cfix") and "A" ("subi", "subj", "val"). False when a part is
// missing or malformed.
inline bool readJtask(const QString& path, Programme& p)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return false;
    const QJsonObject data = document.object().value(QStringLiteral("Task/data")).toObject();
    auto numbers = [](const QJsonValue& value) {
        std::vector<double> out;
        for (const QJsonValue& item : value.toArray())
            out.push_back(item.toDouble());
        return out;
    };
    // The bounds a key gives: "fr" none, "lo" the lower, "up" the upper, "fx" both the lower.
    auto bounds = [&](const QJsonObject& items, std::vector<double>& lower, std::vector<double>& upper) {
        const QJsonArray keys = items.value(QStringLiteral("bk")).toArray();
        const std::vector<double> bl = numbers(items.value(QStringLiteral("bl")));
        const std::vector<double> bu = numbers(items.value(QStringLiteral("bu")));
        if (bl.size() != std::size_t(keys.size()) || bu.size() != bl.size())
            return false;
        for (int k = 0; k < keys.size(); ++k) {
            const QString key = keys[k].toString();
            const double inf = 1e30;
            lower.push_back(key == "lo" || key == "ra" || key == "fx" ? bl[k] : -inf);
            upper.push_back(key == "up" || key == "ra" ? bu[k] : key == "fx" ? bl[k] : inf);
            if (key != "lo" && key != "up" && key != "ra" && key != "fx" && key != "fr")
                return false;
        }
        return true;
    };
    if (!bounds(data.value(QStringLiteral("var")).toObject(), p.columnLower, p.columnUpper)
        || !bounds(data.value(QStringLiteral("con")).toObject(), p.rowLower, p.rowUpper))
        return false;
    const QJsonObject objective = data.value(QStringLiteral("objective")).toObject();
    if (objective.value(QStringLiteral("sense")).toString() != QLatin1String("min"))
        return false;
    p.cost.assign(p.columnLower.size(), 0.0);
    const QJsonObject c = objective.value(QStringLiteral("c")).toObject();
    const std::vector<double> subj = numbers(c.value(QStringLiteral("subj")));
    const std::vector<double> val = numbers(c.value(QStringLiteral("val")));
    if (subj.size() != val.size())
        return false;
    for (std::size_t k = 0; k < subj.size(); ++k)
        p.cost.at(std::size_t(subj[k])) = val[k];
    p.fixed = objective.value(QStringLiteral("cfix")).toDouble();
    const QJsonObject a = data.value(QStringLiteral("A")).toObject();
    const std::vector<double> ai = numbers(a.value(QStringLiteral("subi")));
    const std::vector<double> aj = numbers(a.value(QStringLiteral("subj")));
    const std::vector<double> av = numbers(a.value(QStringLiteral("val")));
    if (ai.size() != aj.size() || aj.size() != av.size())
        return false;
    for (std::size_t k = 0; k < ai.size(); ++k)
        p.addEntry(int(ai[k]), int(aj[k]), av[k]);
    return true;
}

// The Conic Benchmark Format, linear part: "VAR" (domains F, L+, L-, L=
// in chunks), "CON" (a'x + b in cones of the same kinds), "OBJSENSE",
// "OBJACOORD", "OBJBCOORD", "ACOORD" (i j value) and "BCOORD" (i value).
inline bool readCbf(const QString& path, Programme& p)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return false;
    QStringList lines;
    for (const QString& line : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n')))
        if (!line.trimmed().isEmpty() && !line.startsWith(QLatin1Char('#')))
            lines << line.trimmed();
    auto fields = [&](int k) { return lines.value(k).split(QLatin1Char(' '), Qt::SkipEmptyParts); };
    std::vector<QString> columnDomain, rowCone;
    std::vector<double> constant;
    bool minimise = false;
    for (int k = 0; k < lines.size(); ++k) {
        const QString& keyword = lines[k];
        if (keyword == QLatin1String("OBJSENSE")) {
            minimise = lines.value(++k) == QLatin1String("MIN");
        } else if (keyword == QLatin1String("VAR") || keyword == QLatin1String("CON")) {
            std::vector<QString>& kinds = keyword == QLatin1String("VAR") ? columnDomain : rowCone;
            const int chunks = fields(++k).value(1).toInt();
            for (int c = 0; c < chunks; ++c) {
                const QStringList chunk = fields(++k);
                for (int n = 0; n < chunk.value(1).toInt(); ++n)
                    kinds.push_back(chunk.value(0));
            }
        } else if (keyword == QLatin1String("OBJACOORD") || keyword == QLatin1String("ACOORD")
                   || keyword == QLatin1String("BCOORD")) {
            const int count = lines.value(++k).toInt();
            p.cost.resize(columnDomain.size(), 0.0);
            constant.resize(rowCone.size(), 0.0);
            for (int n = 0; n < count; ++n) {
                const QStringList f = fields(++k);
                if (keyword == QLatin1String("OBJACOORD"))
                    p.cost.at(f.value(0).toULong()) = f.value(1).toDouble();
                else if (keyword == QLatin1String("ACOORD"))
                    p.addEntry(f.value(0).toInt(), f.value(1).toInt(), f.value(2).toDouble());
                else
                    constant.at(f.value(0).toULong()) = f.value(1).toDouble();
            }
        } else if (keyword == QLatin1String("OBJBCOORD")) {
            p.fixed = lines.value(++k).toDouble();
        } else if (keyword != QLatin1String("VER") && !keyword.at(0).isDigit()) {
            return false;
        }
    }
    p.cost.resize(columnDomain.size(), 0.0);
    constant.resize(rowCone.size(), 0.0);
    const double inf = 1e30;
    auto range = [&](const QString& cone, double& lower, double& upper, double shift) {
        lower = cone == "L+" || cone == "L=" ? shift : -inf;
        upper = cone == "L-" || cone == "L=" ? shift : inf;
        return cone == "F" || cone == "L+" || cone == "L-" || cone == "L=";
    };
    for (const QString& domain : columnDomain) {
        double l = 0, u = 0;
        if (!range(domain, l, u, 0.0))
            return false;
        p.columnLower.push_back(l);
        p.columnUpper.push_back(u);
    }
    // a'x + b in K: a'x in K - b.
    for (std::size_t i = 0; i < rowCone.size(); ++i) {
        double l = 0, u = 0;
        if (!range(rowCone[i], l, u, -constant[i]))
            return false;
        p.addRow(l, u);
    }
    return minimise;
}

} // namespace taskfiles

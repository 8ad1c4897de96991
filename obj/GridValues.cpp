/*
 * Keeps a regular grid of values and turns it into CSV lines, a bilinear function and a drawing.
 * The geometry fields and the value container are set separately, so the methods that combine them
 * test one against the other. The CSV export and the comparison go by a value's position in the
 * container, whereas the function and the completeness check go by the row and column stored in
 * the value. Values must therefore stay in column order, and their indices must agree with it.
 */
#include "obj/GridValues.h"

#include "att/PEAttrib.h"
#include "att/XmlAttrib.h"
#include "clfbase/Exception.h"
#include "clfbase/String.h"
#include "kernel/Application.h"
#include "kernel/KeyReorder.h"
#include "kernel/Project.h"
#include "kernelObj/KernelHooks.h"
#include "kernelObj/scene/Base.h"
#include "obj/SpatialFunctionBilinearGrid.h"
#include "obj/StructuralHooks.h"

#include <QLocale>

#include <algorithm>
#include <cmath>

namespace clf {

namespace {

constexpr int metreUnit = 2;

// The application's locale, without group separators: a key of 1000 must
// stay one cell.
QLocale csvLocale()
{
    QLocale locale;
    locale.setNumberOptions(locale.numberOptions() | QLocale::OmitGroupSeparator);
    return locale;
}

} // namespace

CLF_DEFINE_OBJECT_CLASS_WITH_LEVEL(GridValues, SpatialValues)

GridValues::GridValues(bool createValues, double value)
    : gridValues_(new Container<GridValue>(this, QStringLiteral("gridValues"), true))
{
    // The container has to exist by now, because resetGrid makes no values without one.
    resetGrid(createValues, value);
}

// The container stays null here, which is why the other methods test it before use.
GridValues::GridValues(PrototypeTag tag) : SpatialValues(tag) {}

GridValues::GridValues(const GridValues& other)
    : SpatialValues(other),
      xOrigin_(other.xOrigin_),
      yOrigin_(other.yOrigin_),
      dx_(other.dx_),
      dy_(other.dy_),
      nx_(other.nx_),
      ny_(other.ny_),
      gridValues_(new Container<GridValue>(this, QStringLiteral("gridValues"), true))
{
    clearParent();
    // Copies are added in the source's order, since the export and operator== read by position.
    if (other.gridValues_)
        for (int i = 0; i < other.gridValues_->count(); ++i)
            if (const GridValue* source = other.gridValues_->at(i))
                gridValues_->add(new GridValue(*source));
}

GridValues::~GridValues()
{
    // The values are destroyed while the container can still reach them. The level's list is
    // emptied next, and the container itself goes last.
    if (gridValues_)
        gridValues_->deleteAll();
    level_.containers().clear();
    delete gridValues_;
}

void GridValues::declareAttributes()
{
    AttributeSets& sets = classRecord().attributes;
    const struct {
        const char* name;
        double GridValues::*member;
        double (GridValues::*getter)() const;
        const char* label;
    } lengths[] = {
        {"xOrigin", &GridValues::xOrigin_, &GridValues::xOrigin, "X origin"},
        {"yOrigin", &GridValues::yOrigin_, &GridValues::yOrigin, "Y origin"},
        {"dx", &GridValues::dx_, &GridValues::dx, "dx"},
        {"dy", &GridValues::dy_, &GridValues::dy, "dy"},
    };
    // Each entry feeds two lists: the file attribute works on the member itself, while the
    // property shown to the user is read-only and goes through the getter.
    for (const auto& entry : lengths) {
        sets.xml.append(new XmlAttributeDirect<GridValues, double>(entry.member, QString::fromLatin1(entry.name)));
        const QString label = QString::fromLatin1(entry.label);
        sets.pe.append(new PEAttributeReadOnly<GridValues, double>(entry.getter, label, label, label, metreUnit));
    }
    const struct {
        const char* name;
        int GridValues::*member;
        int (GridValues::*getter)() const;
    } counts[] = {{"nx", &GridValues::nx_, &GridValues::nx}, {"ny", &GridValues::ny_, &GridValues::ny}};
    for (const auto& entry : counts) {
        const QString label = QString::fromLatin1(entry.name);
        sets.xml.append(new XmlAttributeDirect<GridValues, int>(entry.member, label));
        sets.pe.append(new PEAttributeReadOnly<GridValues, int>(entry.getter, label, label, label));
    }
}

void GridValues::resetGrid(bool createValues, double value)
{
    xOrigin_ = 0.0;
    yOrigin_ = 0.0;
    dx_ = 1.0;
    dy_ = -1.0;
    nx_ = 2;
    ny_ = 2;
    if (!gridValues_)
        return;
    // The old values go even when no new ones are made, so a grid being read starts empty instead
    // of adding the file's values to four defaults.
    gridValues_->deleteAll();
    // A grid read from a file takes its values from the file.
    if (!createValues || kernelHooks().isReadingFile())
        return;
    // Column by column, as the editor writes them and the report reads them.
    for (int column = 0; column < nx_; ++column)
        for (int row = 0; row < ny_; ++row)
            gridValues_->add(new GridValue(row, column, value));
}

bool GridValues::operator==(const GridValues& other) const
{
    if (!(xOrigin_ == other.xOrigin_ && yOrigin_ == other.yOrigin_ && dx_ == other.dx_ && dy_ == other.dy_ &&
          nx_ == other.nx_ && ny_ == other.ny_))
        return false;
    // A missing container counts as an empty one. Once the counts agree, the loop runs only if
    // both containers exist, so neither pointer needs another test.
    const int count = gridValues_ ? gridValues_->count() : 0;
    if (count != (other.gridValues_ ? other.gridValues_->count() : 0))
        return false;
    for (int i = 0; i < count; ++i) {
        const GridValue* mine = gridValues_->at(i);
        const GridValue* theirs = other.gridValues_->at(i);
        if (!mine || !theirs || *mine != *theirs)
            return false;
    }
    return true;
}

double GridValues::resolution() const
{
    // The comparison is signed, so a negative spacing wins whatever its size: dx 1 and dy -1 give
    // 0.2, but dx 1 and dy -10 give 2.
    return std::fabs(std::min(dx_, dy_)) / 5.0;
}

bool GridValues::isUsable() const
{
    return SpatialFunctionBilinearGrid::isUsable(nx_, ny_, xOrigin_, yOrigin_, dx_, dy_);
}

bool GridValues::hasEveryValue() const
{
    // The check comes before the table is sized: a negative count cast to size_t would ask for an
    // enormous vector.
    if (!isUsable() || !gridValues_)
        return false;
    // One flag per point, at column * ny + row: with ny 3, column 2 and row 1 use flag 7. A point
    // that no value names keeps 0 and makes the answer false.
    std::vector<char> seen(static_cast<size_t>(nx_) * static_cast<size_t>(ny_), 0);
    for (int i = 0; i < gridValues_->count(); ++i) {
        const GridValue* value = gridValues_->at(i);
        if (!value || value->rowIndex() < 0 || value->rowIndex() >= ny_ || value->columnIndex() < 0 ||
            value->columnIndex() >= nx_)
            continue;
        // The later of two values for one point is the one used.
        seen[static_cast<size_t>(value->columnIndex()) * static_cast<size_t>(ny_) +
             static_cast<size_t>(value->rowIndex())] = std::isfinite(value->value()) ? 1 : 0;
    }
    return std::all_of(seen.begin(), seen.end(), [](char point) { return point != 0; });
}

QStringList GridValues::csvLines(const KeyReorder* keys) const
{
    int key = keyField();
    if (keys) {
        key = keys->lookup(key);
        if (key == -1)
            return {};
    }
    const QLocale locale = csvLocale();
    // Cells get six significant digits, so 1234.5678 is written as 1234.57 where the locale uses a
    // decimal point.
    const auto number = [&locale](double value) { return locale.toString(value, 'g', 6); };
    // The grid's place with every digit given: a far grid's origin reads back.
    const auto exact = [&locale](double value) { return clf::exactNumber(value, locale); };
    QStringList lines;
    lines << QStringLiteral("Function Key,Type,xOrigin,yOrigin,dx,dy,nx,ny");
    lines << QStringList{locale.toString(key), QStringLiteral("Bilinear Grid"), exact(xOrigin_), exact(yOrigin_),
                         exact(dx_), exact(dy_), locale.toString(nx_), locale.toString(ny_)}
                 .join(QLatin1Char(','));
    // The empty first title stands above the row names; two columns give ",Col 1,Col 2".
    QStringList titles{QString()};
    for (int c = 1; c <= nx_; ++c)
        titles << QStringLiteral("Col ") + locale.toString(c);
    lines << titles.join(QLatin1Char(','));
    // Lines run along rows although storage runs down columns: in a 2 x 2 grid the first line
    // takes positions 0 and 2, the second 1 and 3.
    for (int r = 0; r < ny_; ++r) {
        QStringList cells{QStringLiteral("Row ") + locale.toString(r + 1)};
        for (int c = 0; c < nx_; ++c) {
            if (!gridValues_)
                throw Exception("Index out of range\n");
            // The value is found by position alone; its own row and column are not looked at. A
            // null entry is written as 0.
            const GridValue* value = gridValues_->at(r + c * ny_);
            cells << number(value ? value->value() : 0.0);
        }
        lines << cells.join(QLatin1Char(','));
    }
    return lines;
}

QStringList GridValues::projectCsvLines(const KeyReorder* keys)
{
    QStringList lines;
    Project* project = Project::current();
    if (!project || !project->spatialValues())
        return lines;
    Container<SpatialValues>* values = project->spatialValues();
    // Blocks follow the container's order. Spatial values of other kinds fail the cast and are
    // passed over.
    for (int i = 0; i < values->count(); ++i)
        if (const auto* grid = dynamic_cast<const GridValues*>(values->at(i)))
            lines << grid->csvLines(keys);
    return lines;
}

SpatialFunction* GridValues::createSpatialFunction() const
{
    // Tested before nx and ny are used as vector sizes.
    if (!isUsable())
        return nullptr;
    std::vector<std::vector<double>> table(static_cast<size_t>(nx_), std::vector<double>(static_cast<size_t>(ny_)));
    for (int i = 0; gridValues_ && i < gridValues_->count(); ++i) {
        const GridValue* value = gridValues_->at(i);
        // A value with no place in the table is left out.
        if (!value || value->columnIndex() < 0 || value->columnIndex() >= nx_ || value->rowIndex() < 0 ||
            value->rowIndex() >= ny_)
            continue;
        // The value's own indices choose the place, so container order matters only when two
        // values name the same point: the later one wins, as in hasEveryValue.
        table[static_cast<size_t>(value->columnIndex())][static_cast<size_t>(value->rowIndex())] = value->value();
    }
    return new SpatialFunctionBilinearGrid(std::move(table), nx_, ny_, xOrigin_, yOrigin_, dx_, dy_);
}

void GridValues::deleteObject()
{
    // Removal comes before the delete so that the project keeps no dangling pointer; without a
    // current project the grid is only destroyed.
    if (Project* project = Project::current())
        if (Container<SpatialValues>* values = project->spatialValues())
            values->remove(this);
    delete this;
}

so::Base* GridValues::sceneObject()
{
    // Creation may be declined, so the result can be null and callers test it, as initAfterRead
    // does.
    if (!hasSceneObject())
        createSceneObject();
    return Object::sceneObject();
}

void GridValues::createSceneObject()
{
    const KernelHooks& hooks = kernelHooks();
    // An existing scene object is never replaced here, and none is made for key -2, before the
    // application exists or while scene objects are switched off.
    if (hasSceneObject() || keyField() == -2 || !hooks.applicationExists || !hooks.sceneObjectsEnabled())
        return;
    setSceneObjectPointer(structuralHooks().createGridSceneObject(this));
}

void GridValues::initAfterRead()
{
    SpatialValues::initAfterRead();
    // The file's values are the grid's own.
    for (int i = 0; gridValues_ && i < gridValues_->count(); ++i)
        if (GridValue* value = gridValues_->at(i))
            value->setParent(this);
    // Asking for the scene object also creates it where that is allowed. This follows the parent
    // loop, so the drawing is updated from values that already know their grid.
    if (so::Base* scene = sceneObject()) {
        scene->update();
        hideVisual();
    }
}

} // namespace clf

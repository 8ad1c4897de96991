// The pictures of the layout-optimisation report (taken from the 3-D view,
// or drawn as a plan without one) and its tables of grid values.
#include "lo/ReportData.h"

#include "lo/PlanPicture.h"

#include "lo/ReportOptionsData.h"
#include "lo/Scenario.h"

#include "report/ReportGenerator.h"
#include "report/ReportTable.h"
#include "report/ReportTableCell.h"
#include "report/ReportTableRow.h"
#include "report/ReportTextStyle.h"

#include "eng/PhysicalDefinition.h"
#include "kernel/FormInterface.h"
#include "kernel/ViewerInterface.h"
#include "clfbase/Exception.h"
#include "clfbase/String.h"
#include "obj/GridValues.h"
#include "obj/ReportTextRun.h"
#include "kernelObj/Product.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLocale>

#include <algorithm>

namespace lo {

using clf::ReportTextStyle;

namespace {

// Keeps the current camera as the home position, then turns the view to the
// top (or the front, by the product) and zooms to the model.
void prepareView(clf::ViewerInterface* viewer)
{
    viewer->saveView();
    if (clf::product().reportPicturesFromTop)
        viewer->topView();
    else
        viewer->frontView();
    viewer->zoomAll();
    viewer->zoomOut();
}

// The scene as a picture of at most 600 x 400, cropped to the drawing.
void saveSolvedPicture(clf::ViewerInterface* viewer, const QString& file)
{
    unsigned int width = 600;
    unsigned int height = 400;
    viewer->saveImage(file, QStringLiteral("png"), width, height, true, false);
}

// A picture file of the run's picture folder, made afresh: the folder is
// made when missing and an old file deleted.
QString freshPictureFile(const QString& folder, const QString& name)
{
    QDir().mkpath(folder);
    const QString file = folder + name;
    QFile::remove(file);
    return file;
}

} // namespace

void ReportData::addFailureMechanism()
{
    const auto mechanism = table();
    QString caption = tr("Failure Mechanism");
    // Without a report scenario the caption names none.
    Scenario* scenario = options()->scenario();
    if (clf::product().reportCaptionNamesScenario && scenario)
        caption += tr(" (%1)").arg(scenario->name().toQString());
    clf::ReportTableRow* header = newRow(mechanism.get(), 1, 300);
    header->addCell(cell(caption, 6));
    mechanism->addRow(header);
    clf::ReportTableRow* body = newRow(mechanism.get(), 0, 300);
    clf::ReportTableCell* picture = cell(QString(), 6);
    body->addCell(picture);
    mechanism->addRow(body);
    addSolvedImage(picture);
    writeTable(mechanism.get(), 6);
    generator_->addParagraphBreak();
}

void ReportData::addSolvedImage(clf::ReportTableCell* cell)
{
    const QString file = freshPictureFile(pictureFolder(), QStringLiteral("WexoImageSolved.png"));
    clf::ViewerInterface* viewer = clf::ViewerInterface::current();
    if (viewer)
        prepareView(viewer);
    if (clf::product().reportPicturesFromTop)
        if (clf::FormInterface* form = clf::FormInterface::existing()) {
            // The mechanism as a plan of its vover lines, undeformed.
            form->scaleSlider(0);
            form->scaleDeformation();
        }
    if (viewer)
        saveSolvedPicture(viewer, file);
    // No 3D view (a batch run): the plan of the mechanism, drawn without OpenGL.
    if (!QFileInfo(file).size())
        if (Scenario* scenario = options()->scenario())
            PlanPicture::save(*scenario, file, 600, 400);
    // Without a picture the writers put their empty picture in its place.
    if (cell) {
        cell->addImage(file, 0);
    } else {
        generator_->addImage(file);
        generator_->addParagraphBreak();
    }
}

void ReportData::addDisplacementsImage()
{
    const QString file = freshPictureFile(pictureFolder(), QStringLiteral("ImageSolvedDisplacements.png"));
    if (clf::ViewerInterface* viewer = clf::ViewerInterface::current()) {
        prepareView(viewer);
        saveSolvedPicture(viewer, file);
    }
    generator_->addImage(file);
    generator_->addParagraphBreak();
}

clf::ReportTableCell* ReportData::keyCell(eng::PhysicalDefinition* definition)
{
    clf::ReportTableCell* key = newCell(QString(), 1);
    // Named by the report, not by the definition: a name may hold "/" or
    // "..", and two definitions may share one.
    const QString file =
        freshPictureFile(pictureFolder(), QStringLiteral("Key") + QString::number(++keyCount_) + QStringLiteral(".PNG"));
    const QImage icon = definition ? definition->iconImage() : QImage();
    if (!icon.isNull())
        icon.scaled(16, 16, Qt::IgnoreAspectRatio, Qt::FastTransformation).save(file, "PNG");
    key->addImage(file, 0);
    return key;
}

void ReportData::addGridValues(Grids grids)
{
    for (const auto& entry : grids) {
        clf::GridValues* grid = entry.first;
        if (!grid)
            continue;
        int perPage = 10;
        const int columns = grid->nx();
        int pages = columns > 0 ? (columns + perPage - 1) / perPage : 0;
        int first = 1;
        for (int page = 1; page <= pages; ++page) {
            int last = std::min(first + perPage - 1, columns);
            int current = page;
            addGridValuesTable(grid, entry.second, first, last, current, pages, perPage);
            first = last + 1;
        }
    }
}

void ReportData::addGridValuesTable(clf::GridValues* grid, const QString& name, int& first, int& last, int& page,
                                    int& pages, int& perPage)
{
    const QLocale locale;
    const auto values = table();
    QString caption = name;
    if (pages != 1)
        caption += QStringLiteral(" ") + locale.toString(page) + QStringLiteral("/") + locale.toString(pages);
    text(caption, ReportTextStyle::Heading3, subHeadingColour());

    clf::ReportTableRow* header = newRow(values.get(), 1, 300);
    clf::ReportTableCell* corner = cell(QString());
    for (const QString& run : {tr("y"), QStringLiteral("\\"), tr("x")})
        corner->addTextRun(new clf::ReportTextRun(run, clf::ReportTextRun::NormalFont,
                                                  static_cast<int>(clf::ReportTextRun::Normal)));
    header->addCell(corner);
    // Each position from the origin, not summed step by step: the origin
    // prints as given and no rounding gathers along a row.
    for (int column = first; column <= last; ++column)
        header->addCell(cell(clf::exactNumber(grid->xOrigin() + grid->dx() * (column - 1), locale)));
    values->addRow(header);

    const auto* container = grid->gridValues();
    const int held = container ? container->count() : 0;
    const int rows = grid->ny();
    for (int j = 0; j < rows; ++j) {
        clf::ReportTableRow* body = newRow(values.get(), 0, 300);
        // The row belongs to the table once added, also when a value is missing.
        values->addRow(body);
        clf::ReportTableCell* position = cell(clf::exactNumber(grid->yOrigin() + grid->dy() * j, locale));
        position->setBold(true);
        body->addCell(position);
        for (int k = first - 1; k <= last - 1; ++k) {
            const int index = rows * k + j;
            if (index < 0 || index >= held || !container->at(index))
                throw clf::Exception("Index out of range\n");
            body->addCell(cell(locale.toString(container->at(index)->value(), 'g', 6)));
        }
    }
    values->setColumnWidths(equalWidths(1 + perPage));
    generator_->addTable(values.get());
}

} // namespace lo

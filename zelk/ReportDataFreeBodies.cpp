// The free bodies of the product report: each moving solid of the
// mechanism as a picture and a table of the forces on its faces.
#include "zelk/ReportData.h"

#include "lo/ReportOptionsData.h"
#include "lo/Scenario.h"

#include "dlo/Solid.h"

#include "report/ReportGenerator.h"
#include "report/ReportTable.h"
#include "report/ReportTableCell.h"
#include "report/ReportTableRow.h"
#include "report/ReportTextStyle.h"

#include "kernel/Application.h"
#include "kernel/FormInterface.h"
#include "kernelObj/Container.h"
#include "kernelObj/UnitTable.h"
#include "obj/ReportTextRun.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLocale>

#include <memory>

namespace zelk {

using clf::ReportTextStyle;

namespace {

// The parameter is a copy because replacePlaceholders rewrites the string it is given. That lets a
// caller pass the temporary that translate() or arg() returns.
QString unitNote(QString note)
{
    return clf::UnitTable::replacePlaceholders(note);
}

// A cell of runs: normal text, with "q" in the Symbol font for theta.
clf::ReportTableCell* addRuns(clf::ReportTableCell* cell, const std::vector<std::pair<QString, bool>>& runs)
{
    // Runs go into the cell in list order, so a formula such as "S.cos" followed by theta has to
    // be split wherever the font changes.
    for (const auto& run : runs)
        cell->addTextRun(new clf::ReportTextRun(
            run.first, run.second ? clf::ReportTextRun::Symbol : clf::ReportTextRun::NormalFont,
            static_cast<int>(clf::ReportTextRun::Normal)));
    // Handing the same cell back lets the header row nest this call inside addCell.
    return cell;
}

// A solid moves in the mechanism when its displacement or its rotation is
// not zero: a slab's solids turn about their supports.
bool moves(const dlo::Solid& solid)
{
    // The cast picks out the displacement part of the transformation, and the rotation is tested
    // apart from it. Both tests are exact, with no tolerance: a solid with displacement (0, 0, 0)
    // and rotation (0, 0.001, 0) counts as moving.
    const clf::Transformation& motion = solid.transformation();
    const geometry::Vector zero(0.0, 0.0, 0.0);
    return static_cast<const geometry::Vector&>(motion) != zero || motion.rotation() != zero;
}

} // namespace

// Walks the scenario's solids and writes a picture table and then a force table for each one that
// moves. The tests for a scenario and for solids come before the heading, so a report without them
// gets no empty section.
void ReportData::addFreeBodyDiagrams()
{
    // Without a report scenario there is no mechanism to show.
    lo::Scenario* scenario = options()->scenario();
    if (!scenario)
        return;
    // The qualified call asks clf::LoadCase's own status(). When that is 0 the scenario's status()
    // is called for its effect, as its result is dropped; otherwise the form, if one exists, has
    // its scale slider put to 0 before the pictures are made.
    if (scenario->clf::LoadCase::status() == 0)
        scenario->status();
    else if (clf::FormInterface* form = clf::FormInterface::existing())
        form->scaleSlider(0);

    const QString folder = pictureFolder();
    const QString format = QStringLiteral("png");
    const Container<clf::Shape>* solids = scenario->solids();
    if (!solids || solids->count() == 0)
        return;

    text(tr("Free-Body Diagrams"), ReportTextStyle::Heading2, subHeadingColour());
    // This text is looked up in the "QObject" context, unlike the tr() texts around it, so its
    // translation has to be kept there. The scenario name fills %1 before unitNote replaces #F and
    // #L.
    const QString note =
        QCoreApplication::translate("QObject",
                                    "(%1; normal and shear forces are reported as total forces in #F per #L width "
                                    "which include the effects of water pressures; angles in degrees [clockwise "
                                    "+ve, measured from horizontal], distances in #L)")
            .arg(scenario->name().toQString());
    text(unitNote(note), ReportTextStyle::Italic, noteColour());
    generator_->addParagraphBreak();
    generator_->addLineBreak();

    const QLocale locale;
    int n = 0;
    for (int i = 0; i < solids->count(); ++i) {
        // Counted before the filter below, so the number is the solid's place in the container and
        // not a count of pictures: if the first and third solids move, the files are Solid1.png
        // and Solid3.png.
        ++n;
        // The order of the tests matters: a shape that is not a dlo::Solid gives null here and
        // must be skipped before its area or motion is read.
        auto* solid = dynamic_cast<dlo::Solid*>(solids->at(i));
        if (!solid || solid->area() <= 0.0 || !moves(*solid))
            continue;
        const QImage picture = solid->freeBodyImage();
        // One picture that cannot be made ends the whole loop: solids already written stay in the
        // report and the later ones are left out. Without an Application this happens with no
        // message.
        if (picture.isNull()) {
            const QString message =
                tr("The image for Block") + locale.toString(n) + tr(" could not be created.");
            if (clf::Application::exists())
                clf::Application::instance()->messageBox(message, clf::Application::Warning, clf::Application::Ok,
                                                         clf::Application::NoButton, clf::Application::Ok);
            break;
        }
        const QString file =
            QDir::cleanPath(folder + QStringLiteral("/Solid") + locale.toString(n) + QStringLiteral(".") + format);
        QDir().mkpath(folder);
        // Removes the picture of an earlier report first. Otherwise a failed save would leave that
        // old file under the same name, and the report would show it.
        QFile::remove(file);
        // A file that cannot be written leaves the writers' empty picture.
        picture.save(file, "png");

        // The picture sits in a table of its own with one row and one cell. The table is owned
        // here and destroyed at the end of this turn of the loop, after the generator has been
        // given it.
        const std::unique_ptr<clf::ReportTable> framed(newTable(false));
        clf::ReportTableRow* pictureRow = newRow(framed.get(), 0, 300);
        clf::ReportTableCell* pictureCell = newCell(QString(), 0);
        pictureCell->addImage(file, 0);
        pictureRow->addCell(pictureCell);
        framed->addRow(pictureRow);
        generator_->addTable(framed.get());

        const auto forces = table();
        // Eight widths for the eight cells of every row below; a column added to the header needs
        // a width here and a value in the face, self weight and sum rows.
        forces->setColumnWidths({0.4f, 1, 1, 1, 1, 1, 1, 1});
        clf::ReportTableRow* header = newRow(forces.get(), 1, 300);
        header->addCell(cell(tr("Face")));
        header->addCell(cell(tr("Start Point (x, y)")));
        header->addCell(cell(tr("End Point (x, y)")));
        header->addCell(addRuns(cell(QString()), {{tr("Angle ("), false}, {"q", true}, {")", false}}));
        header->addCell(cell(tr("Normal (N)")));
        header->addCell(cell(tr("Shear (S)")));
        const QString gap(5, QLatin1Char(' '));
        header->addCell(addRuns(cell(QString()), {{"Horizontal Equilibrium Term:" + gap, false},
                                                   {"S.cos", false},
                                                   {"q", true},
                                                   {" + N.sin", false},
                                                   {"q", true}}));
        header->addCell(addRuns(cell(QString()), {{"Vertical Equilibrium Term:" + gap, false},
                                                   {"-S.sin", false},
                                                   {"q", true},
                                                   {" + N.cos", false},
                                                   {"q", true}}));
        forces->addRow(header);

        QStringList faces, starts, ends, angles, shears, normals, horizontals, verticals;
        QString selfWeight, horizontalBody, verticalBody, horizontalSum, verticalSum;
        // The lists are filled by position, shears before normals, while the table shows normals
        // before shears. Swapping either order alone would put the forces under the wrong heading.
        solid->getReportData(faces, starts, ends, angles, shears, normals, horizontals, verticals, selfWeight,
                             horizontalBody, verticalBody, horizontalSum, verticalSum);
        // The number of faces sets the number of rows. QStringList::value() gives an empty string
        // past the end, so a shorter list leaves blank cells.
        for (int face = 0; face < faces.size(); ++face)
            forces->addRow(row(forces.get(),
                               {faces.value(face), starts.value(face), ends.value(face), angles.value(face),
                                normals.value(face), shears.value(face), horizontals.value(face),
                                verticals.value(face)},
                               0));
        // Five blanks and three texts make up the eight cells: the label falls in the shear column
        // and the figures under the two equilibrium terms. Self weight leaves the horizontal cell
        // empty.
        const QStringList blank{QString(), QString(), QString(), QString(), QString()};
        forces->addRow(row(forces.get(),
                           blank + QStringList{unitNote(QCoreApplication::translate("QObject", "Self Weight (#F_L):")),
                                               QString(), selfWeight},
                           0));
        forces->addRow(row(forces.get(), blank + QStringList{tr("Sum:"), horizontalSum, verticalSum}, 0));
        generator_->addTable(forces.get());
    }
}

} // namespace zelk

// The product program whose batch report is also written as the report
// window's HTML report, in the format folder, so that a test can read both
// of one solve. The window's 3-D view is stood in for by a plain picture of
// the size asked. Built only with the tests.
#include "report/ReportData.h"
#include "report/ReportServices.h"

#include "kernel/Project.h"
#include "kernel/RunModes.h"
#include "kernel/ViewerInterface.h"
#include "zelk/gui/Application.h"

#include <QCoreApplication>
#include <QImage>

#include <cstdio>

namespace {

class PlainViewer : public clf::ViewerInterface {
public:
    PlainViewer() { setCurrent(this); }
    ~PlainViewer() override { setCurrent(nullptr); }

    void zoomSize(const clf::BoundingBox&) override {}
    void zoomAll() override {}
    void frontView() override {}
    void orthographicCamera() override {}
    void deselectAll() override {}
    QStringList cameraDescription() override { return {}; }
    void loadView(const QStringList&) override {}
    QImage renderImage(int, int) override { return {}; }
    void forceRedrawIfVisible() override {}
    void refreshScene() override {}
    bool saveImage(const QString& file, const QString&, unsigned& width, unsigned& height, bool, bool) override
    {
        QImage image(static_cast<int>(width), static_cast<int>(height), QImage::Format_RGB32);
        image.fill(Qt::white);
        return image.save(file, "PNG");
    }
};

bool writeBothReports(clf::Project* project, const QString& fileName)
{
    const bool rtf = clf::writeBatchReport(project, fileName);
    clf::ReportData* report = project ? project->reportData() : nullptr;
    if (!report || !report->prepareHeaderAndFooter())
        return false;
    PlainViewer viewer;
    const QString html = report->htmlReportFile();
    if (!report->generate(clf::ReportData::Html, html, false))
        return false;
    std::printf("HTML report: %s\n", qPrintable(html));
    std::fflush(stdout);
    return rtf;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication::setAttribute(Qt::AA_EnableHighDpiScaling);
    zelk::Application* application = zelk::Application::instance(&argc, argv, false);
    if (!application)
        return 70;
    clf::RunModes::setReportWriter(
        [](clf::Project* project, const QString& fileName, double) { return writeBothReports(project, fileName); });
    return application->exec();
}

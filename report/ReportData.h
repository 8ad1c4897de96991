#pragma once

#include <QString>
#include <QStringList>

namespace clf {

class ReportGenerator;
class ReportOptionsData;
class ReportTable;
class ReportTableCell;
class ReportTableRow;

// Base of the report content builders: the working folders, the format being
// written (0 HTML, 1 RTF), the generator of the latest generation and the
// factories of that format's tables, rows and cells. It owns its generator
// and its report options.
class ReportData {
public:
    enum Format { Html = 0, Rtf = 1 };

    ReportData();
    virtual ~ReportData();
    ReportData(const ReportData&) = delete;
    ReportData& operator=(const ReportData&) = delete;

    // Writes the whole report through the generator.
    virtual void addContent() {}
    virtual QString helpLatexTagName() { return QString(); }
    // The report options dialog; false when cancelled.
    virtual bool showOptionsDialog() { return true; }
    // Copies the builder's logo into the format folder.
    virtual bool copyLogo() { return true; }

    // Writes the report in the format to the file. False when the options
    // dialog was cancelled, the format is unknown, the content failed (the
    // failure is shown) or the file was not written whole.
    bool generate(int format, const QString& fileName, bool askOptions);
    // Makes sure "header.png" and "footer.png" are in the format folder,
    // asking before the very first report whether to use the defaults.
    bool prepareHeaderAndFooter();
    // Copies a resource to the target unless the target exists; false when
    // the resource is missing or the copy could not be written.
    static bool copyResourceIfMissing(const QString& resource, const QString& folder, const QString& target);

    // Objects of the current format (null for another), owned by the caller.
    ReportTable* newTable(bool borders) const;
    ReportTableCell* newCell(const QString& text, int horizontalAlignment) const;
    ReportTableCell* newCell(const QStringList& lines, int horizontalAlignment) const;
    ReportTableRow* newRow(ReportTable* table, const QStringList& texts, int kind, int height) const;
    ReportTableRow* newRow(ReportTable* table, int kind, int height) const;

    ReportGenerator* generator() const { return generator_; }
    int format() const { return format_; }
    ReportOptionsData* reportOptions() const { return reportOptions_; }
    QString htmlReportFile() const { return htmlReportFile_; }
    QString rtfReportFile() const { return rtfReportFile_; }

    // The data folder + the native separator + "PrintPreview", made when missing.
    static QString printPreviewFolder();
    // printPreviewFolder() + "/format/".
    static QString formatFolder();
    // The folder of this run's own report pictures (mechanism, keys, free
    // bodies), ending in "/": made once per process beside the format
    // folder and removed at the process's end, so that two runs never
    // embed each other's pictures. A web page gets copies beside itself.
    static QString pictureFolder();

protected:
    // Takes the options over, releasing the previous ones.
    void setReportOptions(ReportOptionsData* options);

    ReportGenerator* generator_ = nullptr;
    int format_ = Html;
    ReportOptionsData* reportOptions_ = nullptr;
    QString printPreviewFolder_;
    QString formatFolder_;
    QString htmlReportFile_;
    QString rtfReportFile_;
};

} // namespace clf

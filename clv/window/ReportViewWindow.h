#pragma once

#include <QMainWindow>
#include <QString>

class QAction;
class QMenu;
class QPrinter;

namespace clf {
class ReportData;
}

namespace clv {

class ReportViewTextEdit;

// The window in which a generated report is read, saved as a web page, RTF
// or PDF, printed and searched. It is shown and hidden between reports, never
// closed for good; the report data it shows belongs to the project.
//
// Every export answers whether the whole file was written; a failure is shown
// as "File %1 could not be saved." and changes neither the file name nor the
// PDF-current state.
class ReportViewWindow : public QMainWindow {
    Q_OBJECT

public:
    explicit ReportViewWindow(QWidget* parent = nullptr);

    // Shows the HTML report of the report data (kept, not owned); always true.
    bool loadReport(clf::ReportData* reportData);
    // By the name's suffix, ignoring case: ".pdf", ".rtf", otherwise a web page.
    bool saveFile(const QString& fileName);
    // Prints the document to a PDF (A4) and opens it; an empty name writes
    // "result.pdf" in the format folder. The name becomes the one Save writes.
    // Print writes that PDF too, without opening it, and opens the file its
    // dialog printed to.
    bool doGeneratePdf(const QString& fileName);
    // Generates the report again as RTF into the file and opens it.
    bool saveRtf(const QString& fileName);
    // The "Web Page, complete": the page in UTF-8 and, in the folder named
    // after its base name with "_files", the format folder's pictures and
    // style sheets, to which every picture of the page refers.
    bool saveWebPage(const QString& fileName);
    // Selects the next match after the cursor (case ignored, no wrap-around).
    void findText(const QString& text);
    // False when the user cancels; No forgets the changes.
    bool maybeSave();

    QString fileName() const { return fileName_; }
    bool isPdfCurrent() const { return pdfCurrent_; }
    clf::ReportData* reportData() const { return reportData_; }
    ReportViewTextEdit* textView() const { return textView_; }

    QAction* saveAction() const { return saveAct; }
    QAction* saveAsAction() const { return saveAsAct; }
    QAction* printAction() const { return printAct; }
    QAction* closeAction() const { return closeAct; }
    QAction* findAction() const { return findAct; }
    QAction* helpAction() const { return helpAct; }

    virtual void retranslateUi();

    // What the window asks outside itself. Tests script them; a null entry
    // is the real one.
    struct Services {
        // Opens the file with the desktop's application for it.
        bool (*openFile)(const QString& path) = nullptr;
        // The print dialog for the printer; true when accepted.
        bool (*printDialog)(QPrinter* printer, QWidget* parent) = nullptr;
        // The help viewer at the key of the index file (the main form's).
        void (*helpAtTopic)(const QString& key, const QString& indexFile) = nullptr;
    };
    static void setServices(const Services& services);

public slots:
    bool save();
    bool saveAs();
    void filePrint();
    void documentWasModified();
    void openFindDialog();
    void help();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void createActions();
    void createMenus();
    // The warning of a failed export; false for the caller to answer.
    bool couldNotSave(const QString& fileName);
    bool openWithDesktop(const QString& path);
    // The PDF written to the target, which becomes the file name; nothing
    // is opened.
    bool writePdf(const QString& target);

    QString fileName_;
    ReportViewTextEdit* textView_ = nullptr;
    clf::ReportData* reportData_ = nullptr;
    bool pdfCurrent_ = false;

    QMenu* fileMenu = nullptr;
    QMenu* editMenu = nullptr;
    QMenu* helpMenu = nullptr;
    QAction* saveAct = nullptr;
    QAction* saveAsAct = nullptr;
    QAction* printAct = nullptr;
    QAction* closeAct = nullptr;
    QAction* findAct = nullptr;
    QAction* helpAct = nullptr;
};

} // namespace clv

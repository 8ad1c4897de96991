#pragma once

#include "clv/window/Form.h"

class QMenu;
class QToolBar;

namespace clv {

class BaseDesignViewer;
class ReportViewWindow;

// The main form with its menu bar, toolbars and report window. It places
// the actions that clv::Form makes; the layers above add their entries.
class FullForm : public Form {
    Q_OBJECT

public:
    FullForm();
    ~FullForm() override;

    void buildWidgets() override;
    bool isReportViewVisible() override;
    void closeReportView(bool save) override;
    void resetUi() override;
    void createMenus() override;
    void createToolBars() override;
    void addHelpToolBar() override;
    // The drawing viewer, in plan.
    Viewer* createViewer(int viewCount) override;
    // False keeps the project: the user cancelled, or the file was not written.
    bool maybeSave() override;
    // True when the file was written; a project never saved asks for a name.
    virtual bool writeProjectFile(const QString& file);
    // The diagnostics dialog before a solve, modal over the window with the
    // arrow cursor; true when accepted with OK.
    bool showDiagnostics(const clf::DiagnosticList& list, bool withCancel) override;

    ReportViewWindow* reportWindow() const { return reportViewWindow; }
    QMenu* menu(const char* name) const;
    QToolBar* toolBar(const char* name) const;

public slots:
    virtual void setModified();
    void exitApplication() override;
    void selectFilterType() override;
    void refreshToolBars() override;

protected:
    // Points the window's design-viewer hooks at this drawing viewer; they
    // do nothing once it is gone.
    void bindDesignViewer(BaseDesignViewer* design);

    ReportViewWindow* reportViewWindow = nullptr;
    QMenu* editMenu = nullptr;
    QMenu* selectMenu = nullptr;
    QMenu* viewMenu = nullptr;
    QMenu* zoomMenu = nullptr;
    QMenu* explorersMenu = nullptr;
    QMenu* toolbarsMenu = nullptr;
    QMenu* view3DMenu = nullptr;
    QMenu* drawMenu = nullptr;
    QMenu* toolsMenu = nullptr;
    QMenu* analysisMenu = nullptr;
    QMenu* helpMenu = nullptr;
    QMenu* importMenu = nullptr;
    QMenu* exportMenu = nullptr;
    QToolBar* fileTool = nullptr;
    QToolBar* editTool = nullptr;
    QToolBar* propertiesTool = nullptr;
    QToolBar* cursor1Tool = nullptr;
    QToolBar* drawTool = nullptr;
    QToolBar* cursor2Tool = nullptr;
    QToolBar* analysisTool = nullptr;
    QToolBar* scaleTool = nullptr;
    QToolBar* zoomTool = nullptr;
    QToolBar* view1Tool = nullptr;
    QToolBar* view2Tool = nullptr;
    QToolBar* helpTool = nullptr;
    // Made by the layout-optimisation form; never filled here.
    QToolBar* productTool = nullptr;
};

} // namespace clv

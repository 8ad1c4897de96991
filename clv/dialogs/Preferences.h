#pragma once

#include <QDialog>
#include <QString>

class QAbstractButton;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QShortcut;
class QSpinBox;
class QTabWidget;
class QToolButton;
class QWidget;

namespace clv {

// "Preferences": the user's preferences under "/defaultOptions/" (window
// style, render resolution, update check and proxy, key rows, the load
// cases' viewpoint, units, start-up dialogs, the report's header and footer
// images) and clearing the recent files. Every show reads the settings
// afresh; OK closes the dialog first and then writes them, so that its
// messages come after it. A layer derives it, adds its own tabs after
// "Report" and hides what it does not offer; the main form keeps one.
class Preferences : public QDialog {
    Q_OBJECT

public:
    explicit Preferences(QWidget* parent);
    ~Preferences() override;

    // The widgets of the form, named after what they show; their object names
    // stay the form's own, numbered ones ("label_2") among them.
    struct Ui {
        QTabWidget* tabWidget = nullptr;
        QPushButton* okButton = nullptr;
        QPushButton* cancelButton = nullptr;
        QPushButton* resetButton = nullptr;
        // General.
        QWidget* tabPageGeneral = nullptr;
        QGroupBox* groupBox = nullptr;
        QLabel* textLabelLanguage = nullptr;
        QComboBox* comboBoxLanguage = nullptr;
        QLabel* textLabelStyle = nullptr;
        QComboBox* comboBoxStyle = nullptr;
        QLabel* resolutionLabel = nullptr;
        QComboBox* comboBoxViewerResolution = nullptr;
        QGroupBox* autoUpdategroupBox = nullptr;
        QLabel* autoUpdateLabel = nullptr;
        QSpinBox* daysSpinBox = nullptr;
        QLabel* label = nullptr;
        QCheckBox* connectionCheckBox = nullptr;
        QGroupBox* proxyGroupBox = nullptr;
        QLabel* serverNameLabel = nullptr;
        QLineEdit* proxyServerNameLineEdit = nullptr;
        QLabel* portNumberLabel = nullptr;
        QLineEdit* proxyPortNumberLineEdit = nullptr;
        QGroupBox* commandLineBox = nullptr;
        QCheckBox* checkBoxKey = nullptr;
        QGroupBox* groupBoxScenarios = nullptr;
        QRadioButton* radioButtonBuildingStyle = nullptr;
        QRadioButton* radioButtonBridgeStyle = nullptr;
        // Units.
        QWidget* tabPageUnits = nullptr;
        QRadioButton* radioButtonUseMetricUnits = nullptr;
        QRadioButton* radioButtonUseImperialUnits = nullptr;
        QCheckBox* checkBoxRoundedUnitValues = nullptr;
        QLabel* unitsDetailsLabel = nullptr;
        // Startup.
        QWidget* tab = nullptr;
        QCheckBox* checkBoxShowStart = nullptr;
        QCheckBox* showNewProjectCheckBox = nullptr;
        QCheckBox* tipCheckBox = nullptr;
        QPushButton* pushButtonClearRecFiles = nullptr;
        // Report.
        QWidget* tabPageReport = nullptr;
        QGroupBox* headerFooterBox = nullptr;
        QLabel* textLabelImportHeader = nullptr;
        QLabel* headerImageLabel = nullptr;
        QToolButton* toolButtonImportHeader = nullptr;
        QLabel* textLabelImportFooter = nullptr;
        QLabel* footerImageLabel = nullptr;
        QToolButton* toolButtonImportFooter = nullptr;
        // Built and taken out of the tabs; the lasso box still carries its
        // setting through.
        QWidget* tabPageSave = nullptr;
        QWidget* selectionTab = nullptr;
        QCheckBox* lassoBox = nullptr;
    };
    const Ui& form() const { return *ui; }

    // Appends a page after the last tab; answers its index.
    int addTab(QWidget* page, const QString& label);
    QPushButton* resetButton() const;
    QCheckBox* showNewProjectCheckBox() const;

    // Fills every control from the settings and shows the dialog.
    virtual void loadAndShow();
    // The form's captions again, and the language list.
    virtual void retranslate();
    virtual void reloadLanguages();

    // The images the report reads, in the report format folder.
    static QString headerImagePath();
    static QString footerImagePath();
    // Puts the default header and footer images (and their default copies)
    // in the format folder; an existing file is never replaced.
    static void ensureDefaultImages();
    // Shows the image, at most 250 wide or else at most 100 high, in the
    // header's or the footer's preview; a file that is no usable image
    // changes nothing.
    void showImagePreview(bool header, const QString& file);
    // Installs the images chosen since the last install over header.png and
    // footer.png (where those exist); a pending file that is no longer a
    // usable image stays pending and changes nothing.
    void installImages();
    // A picture Qt can read, of at most 50 million pixels.
    static bool isUsableImage(const QString& file);
    QString pendingHeaderImage() const { return pendingHeader; }
    QString pendingFooterImage() const { return pendingFooter; }
    bool isClearRecentRequested() const { return clearRecentRequested; }

public slots:
    void importTemplate() {}
    void importHeader();
    void importFooter();
    // Writes the controls back (OK runs it after closing the dialog).
    virtual void applySettings();
    // Puts the style, language, resolution and start-up boxes back; nothing
    // is stored until OK.
    virtual void resetSettings();
    void clearRecentFilesList();
    void help();

protected:
    // The product that names the load cases' viewpoint rule.
    static bool hasViewpointRule();

private:
    void setupUi();
    void retranslateUi();
    void fitToContents();
    void importImage(bool header);
    void applyUpdateCheck();
    void applyUnits();
    void applyStyle();
    QString currentStyleName() const;

    Ui* ui;
    QShortcut* helpShortcut = nullptr;
    QString rememberedStyle;
    int languageIndex = -1;
    bool clearRecentRequested = false;
    QString pendingHeader;
    QString pendingFooter;
};

} // namespace clv

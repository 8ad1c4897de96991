#pragma once

#include "clv/dialogs/WizardTabs.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QSlider;
class QTabWidget;

namespace clv {

class SnapGrid;

// The "Snap and Grid" page: snapping and the snap grid of the drawing
// viewer, in the Draw Settings dialog and in the empty-project wizard.
// Edits of the extents and spacings reach the grid when the edit loses the
// focus; the settings are written only by apply.
class ConstructionLinesSnapGridTab : public WizardTabs {
    Q_OBJECT

public:
    explicit ConstructionLinesSnapGridTab(QWidget* parent = nullptr);

    // Set by the Draw Settings dialog: apply is then one undo step and
    // leaves the view where it is.
    void setFromDrawSettingsDialog(bool fromDialog) { fromDrawSettingsDialog_ = fromDialog; }
    bool fromDrawSettingsDialog() const { return fromDrawSettingsDialog_; }

    void defaults() override;
    void apply() override;
    void load() override;
    void retranslateUi() override;

    // The widgets, by the names the form gives them.
    QGroupBox* groupBoxGrid = nullptr;
    QCheckBox* checkBoxAutoCalcExtents = nullptr;
    QLineEdit* lineEditExtentXMin = nullptr;
    QLineEdit* lineEditExtentYMin = nullptr;
    QLineEdit* lineEditExtentXMax = nullptr;
    QLineEdit* lineEditExtentYMax = nullptr;
    QLineEdit* lineEditXSpacing = nullptr;
    QLineEdit* lineEditYSpacing = nullptr;
    QLineEdit* lineEditXMinorIntervals = nullptr;
    QLineEdit* lineEditYMinorIntervals = nullptr;
    QGroupBox* groupBoxSnap = nullptr;
    QSlider* snapMarkerSizeSlider = nullptr;
    QSlider* snapSensitivitySlider = nullptr;
    QCheckBox* checkBoxPoint = nullptr;
    QCheckBox* checkBoxPerpendicular = nullptr;
    QCheckBox* checkBoxLine = nullptr;
    QCheckBox* checkBoxGrid = nullptr;
    QCheckBox* checkBoxIntersection = nullptr;

public slots:
    bool validateInput() override;
    void autoCalculateGridExtents(int state);
    void enableGrid(bool on);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildForm();
    void replaceUnitPlaceholders();
    void showExtents(double minX, double minY, double maxX, double maxY);
    // The grid of the drawing viewer, or null when there is none.
    static SnapGrid* grid();

    bool fromDrawSettingsDialog_ = false;
    QTabWidget* snapGridTabWidget_ = nullptr;
    QGroupBox* groupBoxExtents_ = nullptr;
    QGroupBox* groupBoxMajor_ = nullptr;
    QGroupBox* groupBoxMinor_ = nullptr;
    QList<QLabel*> labels_;
    QList<QCheckBox*> snapBoxes_;
    QLabel* minimumLabel_ = nullptr;
    QLabel* maximumLabel_ = nullptr;
    QLabel* markerSizeLabel_ = nullptr;
    QLabel* sensitivityLabel_ = nullptr;
    QList<QLabel*> unitLabels_;
    QList<QLabel*> sliderEnds_;
};

} // namespace clv

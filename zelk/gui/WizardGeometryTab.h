#pragma once

#include "clv/dialogs/WizardTabs.h"
#include "zelk/RectangularSlabGeometry.h"

class QComboBox;
class QGroupBox;
class QGridLayout;
class QLabel;

namespace clv {
class NumericEditor;
class TabWidget;
} // namespace clv

namespace zelk {

// "Geometry", the new-project wizard's page for a rectangular slab with an
// optional skew and, in the second variant, a skewed rectangular hole, and
// the support of each outer side. Leaving it replaces every zone of the
// current project by that slab.
class WizardGeometryTab : public clv::WizardTabs {
    Q_OBJECT

public:
    explicit WizardGeometryTab(bool withHole, QWidget* parent = nullptr);

    // The 5 × 4 slab (and 3 × 1.5 hole at (1, 0.5)), every side "Fixed".
    void defaults() override;
    void showValues() override;
    void applyUnits() override;
    // Builds the slab; when loads had been made they are dropped with a
    // warning, leaving one empty load case.
    void apply() override;
    void retranslateUi() override;

    // Shared by the wizard's pages: this page has built the slab; the loads
    // page has made its loads; the slab was rebuilt after loads existed.
    static bool geometryBuilt;
    static bool loadsBuilt;
    static bool geometryChanged;

    struct Ui {
        clv::TabWidget* generalTabWidget = nullptr;
        QWidget* geometryTab = nullptr;
        QGridLayout* geometryTabLayout = nullptr;
        QLabel* label = nullptr;
        QGroupBox* groupBoxDimensions = nullptr;
        QLabel* textLabelWidth = nullptr;
        clv::NumericEditor* lineEditWidth = nullptr;
        QLabel* textLabelHeight = nullptr;
        clv::NumericEditor* lineEditHeight = nullptr;
        QLabel* skewLabel = nullptr;
        clv::NumericEditor* lineEditAlpha = nullptr;
        QGroupBox* groupBoxHole = nullptr;
        QLabel* textLabelHoleWidth = nullptr;
        clv::NumericEditor* lineEditHoleWidth = nullptr;
        QLabel* textLabelHoleHeight = nullptr;
        clv::NumericEditor* lineEditHoleHeight = nullptr;
        QLabel* textLabelHoleSkewAngle = nullptr;
        clv::NumericEditor* lineEditHoleSkewAngle = nullptr;
        QLabel* textLabelHoleX = nullptr;
        clv::NumericEditor* lineEditHoleX = nullptr;
        QLabel* textLabelHoleY = nullptr;
        clv::NumericEditor* lineEditHoleY = nullptr;
        QGroupBox* groupBoxSupport = nullptr;
        QLabel* boundaryALabel = nullptr;
        QComboBox* comboBoxSupportA = nullptr;
        QLabel* boundaryBLabel = nullptr;
        QComboBox* comboBoxSupportB = nullptr;
        QLabel* boundaryCLabel = nullptr;
        QComboBox* comboBoxSupportC = nullptr;
        QLabel* boundaryDLabel = nullptr;
        QComboBox* comboBoxSupportD = nullptr;
    };
    const Ui& form() const { return ui; }
    bool withHole() const { return withHole_; }
    // The values the page last stored or showed, in metres and degrees.
    const RectangularSlabGeometry& record() const { return record_; }

public slots:
    // A hole not a millimetre inside the slab, or smaller than that, is
    // refused with a critical message, storing and building nothing;
    // otherwise the slab is built.
    bool validateInput() override;

private:
    void setupUi();
    void storeInto(RectangularSlabGeometry& record) const;

    Ui ui;
    bool withHole_;
    RectangularSlabGeometry record_;
};

} // namespace zelk

#pragma once

#include <QWidget>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QVBoxLayout;

namespace clf {
class GridValues;
}
namespace clv {
class NumericEditor;
}

namespace zelk {

class Material;

// The property fields of a new structural definition, one page per type in
// the order of the type choice: 0 "Flexural", 1 "Rigid", 2 "Masonry",
// 3 "Opening" (no field), 4 "Von Mises". The fields show their values in
// the user's units and read back in SI; none takes a negative number or a
// fourth decimal. The hosts switch the page, give the start values and make
// the material from the page of the chosen type.
class MaterialsStackWidget : public QWidget {
    Q_OBJECT

public:
    enum Type { Flexural = 0, Rigid = 1, Masonry = 2, Opening = 3, VonMises = 4 };

    explicit MaterialsStackWidget(QWidget* parent = nullptr);
    // A stress grid made here and never given to a material leaves the
    // project again.
    ~MaterialsStackWidget() override;

    // The widgets of the form, named after what they show; their object names
    // stay the form's own, numbered ones ("label_2") among them.
    struct Ui {
        QVBoxLayout* stackLayout = nullptr;
        QStackedWidget* stackedWidgetMaterialProperties = nullptr;
        // Page 0, Flexural.
        QWidget* MaterialSquareVoverCriterionPage = nullptr;
        QGroupBox* firstDirectionBox = nullptr;
        QGroupBox* secondDirectionBox = nullptr;
        QGroupBox* flexuralWeightBox = nullptr;
        QLabel* textLabelMp1p = nullptr;
        clv::NumericEditor* lineEditMp1p = nullptr;
        QLabel* textLabelMp1n = nullptr;
        clv::NumericEditor* lineEditMp1n = nullptr;
        QLabel* textLabelAngle1 = nullptr;
        clv::NumericEditor* lineEditAngle1 = nullptr;
        QLabel* textLabelMp2p = nullptr;
        clv::NumericEditor* lineEditMp2p = nullptr;
        QLabel* textLabelMp2n = nullptr;
        clv::NumericEditor* lineEditMp2n = nullptr;
        QLabel* textLabelAngle2 = nullptr;
        clv::NumericEditor* lineEditAngle2 = nullptr;
        QLabel* textLabelThickness1 = nullptr;
        clv::NumericEditor* lineEditThickness1 = nullptr;
        QLabel* textLabelUnitWeight1 = nullptr;
        clv::NumericEditor* lineEditUnitWeight1 = nullptr;
        // Page 1, Rigid.
        QWidget* RigidPage = nullptr;
        QGroupBox* rigidWeightBox = nullptr;
        QLabel* textLabelThickness2 = nullptr;
        clv::NumericEditor* lineEditThickness2 = nullptr;
        QLabel* textLabelUnitWeight2 = nullptr;
        clv::NumericEditor* lineEditUnitWeight2 = nullptr;
        // Page 2, Masonry.
        QWidget* MasonryPage = nullptr;
        QGroupBox* masonryFirstDirectionBox = nullptr;
        QGroupBox* masonrySecondDirectionBox = nullptr;
        QGroupBox* masonryWeightBox = nullptr;
        QGroupBox* advancedBox = nullptr;
        QLabel* textLabelMp1p_2 = nullptr;
        clv::NumericEditor* lineEditMp1p_2 = nullptr;
        QLabel* textLabelMp2p_2 = nullptr;
        clv::NumericEditor* lineEditMp2p_2 = nullptr;
        QLabel* textLabelThickness1_3 = nullptr;
        clv::NumericEditor* lineEditThickness1_3 = nullptr;
        QLabel* textLabelUnitWeight1_3 = nullptr;
        clv::NumericEditor* lineEditUnitWeight1_3 = nullptr;
        QCheckBox* checkBox = nullptr;
        QLabel* label = nullptr;
        QLineEdit* lineEdit = nullptr;
        QPushButton* pushButton = nullptr;
        // Page 3, Opening.
        QWidget* OpeningPage = nullptr;
        // Page 4, Von Mises.
        QWidget* VonMisesPage = nullptr;
        QLabel* textLabelUnitWeight5 = nullptr;
        clv::NumericEditor* lineEditUnitWeight5 = nullptr;
        QLabel* textLabelThickness5 = nullptr;
        clv::NumericEditor* lineEditThickness5 = nullptr;
        QLabel* textLabelMp5 = nullptr;
        clv::NumericEditor* lineEditMp5 = nullptr;
    };
    Ui& form() { return ui; }
    const Ui& form() const { return ui; }

    // Shows the page of the type.
    void showPage(int type);
    // Every field's start value in SI, rounded to 2 digits where imperial
    // values are rounded: capacities and strengths 1, angles 0 and 90, the
    // thicknesses given, unit weights 1 kN/m³.
    void setStartValues(double thickness);
    // A material of the type made from its page (no name yet); a Masonry
    // one takes the stress grid kept by "Change...", which from then on is
    // the material's.
    Material* createMaterial(int type);

    // The stress grid "Change..." kept (in the project), if any.
    clf::GridValues* stressGrid() const { return stressGrid_; }
    // Whether that grid was made here (and is not yet a material's): the
    // host keeps it out of the project's undo snapshot taken before the
    // definition is added.
    bool ownsNewStressGrid() const { return stressGrid_ && gridIsNew_; }

public slots:
    // Edits the kept grid, or a new 2 x 2 grid of 1.0, in the stress-grid
    // dialog; without one nothing changes.
    void changeOverridenStresses();

private:
    void setupUi();
    void retranslateUi();
    void showStressGridState();

    Ui ui;
    clf::GridValues* stressGrid_ = nullptr;
    bool gridIsNew_ = false;
};

} // namespace zelk

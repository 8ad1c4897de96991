#pragma once

#include "clfbase/BoundingBox.h"

#include <QDialog>
#include <QStringList>

class QDialogButtonBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QRadioButton;

namespace lo {

// "Dxf Import": shown after a drawing was read and before anything is built.
// Tells the drawing's unit and extent, warns when its size or position looks
// wrong for the running application, offers a translation and a scale, the
// layers to import and what closed loops become.
class DxfImportDlg : public QDialog {
    Q_OBJECT

public:
    explicit DxfImportDlg(QWidget* parent = nullptr);
    ~DxfImportDlg() override;

    // The widgets of the form, named after what they show; their object names
    // stay the form's own, numbered ones ("label_2") among them.
    struct Ui {
        QGroupBox* groupBoxUnits = nullptr;
        QLabel* unitLabel = nullptr;
        QGroupBox* groupBoxBox = nullptr;
        QLabel* minX_label = nullptr;
        QLabel* maxX_label = nullptr;
        QLabel* minY_label = nullptr;
        QLabel* maxY_label = nullptr;
        QLineEdit* minX = nullptr;
        QLineEdit* maxX = nullptr;
        QLineEdit* minY = nullptr;
        QLineEdit* maxY = nullptr;
        QLabel* warning = nullptr;
        QGroupBox* EditGeometry = nullptr;
        QLabel* translateXlabel = nullptr;
        QLineEdit* translateX = nullptr;
        QLabel* translateYlabel = nullptr;
        QLineEdit* translateY = nullptr;
        QLabel* scaleLabel = nullptr;
        QLineEdit* scale = nullptr;
        QLabel* translationWarning = nullptr;
        QGroupBox* groupBoxLinesFormingClosedLoops = nullptr;
        QRadioButton* solidsRadioButton = nullptr;
        QRadioButton* constructionLinesRadioButton = nullptr;
        QGroupBox* groupBox = nullptr;
        QListWidget* listLayers = nullptr;
        QDialogButtonBox* buttonBox = nullptr;
    };
    const Ui& form() const { return *ui; }

    // The drawing's $INSUNITS code.
    void setDxfUnits(int unitsCode);
    // One checked item per layer, its blanks trimmed, "Unnamed Layer" when
    // nothing is left.
    void setLayers(const QStringList& layers);
    // Shows the box in the current length unit, proposes the translation that
    // moves its lower-left corner to the origin and checks the geometry.
    void setBoundingBox(const clf::BoundingBox& box);

    bool editGeometry() const;
    // In metres: the box's negated minimum exactly while the proposal stands,
    // otherwise the field read in the current length unit; 0 when it is no
    // number.
    double translateX() const;
    double translateY() const;
    // 0 when the field is no number.
    double scaleFactor() const;
    // The checked layers, named as setLayers was given them, in list order.
    QStringList selectedLayers() const;
    bool importLoopsAsSolids() const;
    bool importLoopsAsConstructionLines() const;

protected slots:
    // Checked: the proposed translation back in; unchecked: "0.0" in both.
    void enableEdit(bool value);

private:
    void setupUi();
    void checkGeometry();
    double translation(const QLineEdit* field, const QString& proposal, double minimum) const;

    Ui* ui;
    clf::BoundingBox dxfBox;
    QString defaultTranslateX;
    QString defaultTranslateY;
};

} // namespace lo

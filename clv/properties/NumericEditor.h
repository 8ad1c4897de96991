#pragma once

#include <QPointer>
#include <QWidget>

class QToolButton;
class QValidator;

namespace clv {

class Calculator;
class Editor;

// The field of every dimensioned number: model values are in SI units and
// shown in the current unit of their dimension (imperial ones rounded to
// the given digits when "isRoundedUnitValues" is on); 1e30, "no value", is
// never converted. The button beside it runs the calculator modally, whose
// OK writes the result back. A cell-mode editor (mode 0, the property
// editor's) is linked to the calculator for its whole life; a form-mode
// editor (any other mode, a dialog's) only while it is the active field.
class NumericEditor : public QWidget {
    Q_OBJECT

public:
    NumericEditor(QWidget* parent, int mode);
    ~NumericEditor() override;

    // The display text of an SI value in a unit (-1: unconverted).
    static QString valueText(double value, int unitId, int digits);
    // The form-mode editor linked to the calculator now, if any.
    static NumericEditor* activeEditor();

    void setValue(double value, int digits);
    double value() const;
    void setUnit(int unitId);
    void setDimension(int dimension) { dimension_ = dimension; }
    int dimension() const { return dimension_; }
    void setRawValue(double number);
    // For generated set-up code, which must not put numbers in: throws
    // clf::Exception 2001 for any number other than a single zero.
    void setText(const QString& text);
    QString text() const;
    bool hasValidNumber() const;
    void setValidator(const QValidator* validator);
    void setTargetName(const QString& name) { targetName_ = name; }
    Editor* lineEdit() const { return lineEdit_; }
    QToolButton* calculatorButton() const { return calculatorButton_; }
    bool isFormMode() const { return formMode_ != 0; }

    virtual void activate();
    virtual void deactivate();
    // Hands the text and the unit to the calculator while it is shown.
    void syncCalculator();

signals:
    void valueChanged(float value);
    void valueChanged();

private slots:
    void textChanged(const QString& newText);
    void showCalculator();
    void setCalculatorValue();
    void setLineEditValue();
    void editorClicked();
    void foucseInEditor();
    void foucseOutEditor();

private:
    void link();
    void unlink();

    Editor* lineEdit_;
    QToolButton* calculatorButton_;
    QPointer<Calculator> calculator_;
    int formMode_;
    int dimension_ = -1;
    QString targetName_;
};

} // namespace clv

#pragma once

#include <QDialog>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace clv {

class ListItem;
class PropertyEditor;

// The one expression calculator of the process: the user types or clicks
// together an expression, sees its value at once (or the first fault),
// converts it between the units of one dimension, keeps a memory value, and
// OK (or Return in the expression) hands the result to the numeric fields
// linked to it through `calculatorToBeHidden`. Escape and the title bar's
// close hide it without handing anything over.
class Calculator : public QDialog {
    Q_OBJECT

public:
    explicit Calculator(QWidget* parent);
    ~Calculator() override;

    // The existing calculator, or a new one without a parent.
    static Calculator* instance();

    void bind(PropertyEditor* editor) { editor_ = editor; }
    PropertyEditor* propertyEditor() const { return editor_; }

    void setExpression(const QString& text);
    QString expression() const;
    QString resultText() const;
    // A unit id: the expression may be given in any unit of its dimension,
    // the result is in the unit the fields show; -1 empties and disables
    // both unit lists.
    void setUnit(int unitId);
    int dimension() const { return dimension_; }
    // The property row it follows (none: nullptr); clears the expression,
    // the result and the target name, which becomes the row's label.
    void setTarget(ListItem* item);
    ListItem* target() const { return target_; }
    // Shows the text with its unit placeholders replaced.
    void setTargetName(const QString& text);
    QString targetName() const;
    double memory() const { return memory_; }
    // False for an empty expression (fault left empty) or a faulty one.
    bool evaluate(const QString& expression, double& value, QString& fault) const;
    void convertResult(int resultIndex);
    void fillResultUnits(int expressionIndex);

    virtual void retranslateUi();
    // The earlier name the main form calls.
    void retranslate() { retranslateUi(); }

signals:
    void calculatorToBeHidden();

public slots:
    void resUnitListChanged(int index);
    void expUnitListChanged(int index);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private slots:
    void keyboardBtnClicked();
    void functionClicked();
    void clear();
    void clearMemory();
    void readMemory();
    void setMemory();
    void addToMemory();
    void okClicked();
    void parseInTime();
    void angleMeasurementChanged();

private:
    struct Ui;

    void buildUi();
    void showMemory();
    double resultNumber() const;

    double memory_ = 0.0;
    ListItem* target_ = nullptr;
    int dimension_ = -1;
    Ui* ui_ = nullptr;
    // The expression's selection when it last lost the focus.
    int selectionStart_ = -1;
    QString selection_;
    PropertyEditor* editor_ = nullptr;
};

} // namespace clv

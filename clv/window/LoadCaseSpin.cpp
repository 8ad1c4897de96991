#include "clv/window/LoadCaseSpin.h"

namespace clv {

namespace {
// One prefix for every load-case spin box, translated by the last one made.
QString& sharedPrefix()
{
    static QString text;
    return text;
}
} // namespace

LoadCaseSpin::LoadCaseSpin(QWidget* parent)
    : QSpinBox(parent)
{
    sharedPrefix() = tr("Load Case ");
    setMinimum(1);
    setMaximum(1);
    setValue(1);
}

QString LoadCaseSpin::textFromValue(int value) const
{
    return tr("%1%2 of %3").arg(sharedPrefix(), QString::number(value), QString::number(maximum()));
}

QString LoadCaseSpin::numberPart(const QString& text)
{
    QString rest = text;
    if (!sharedPrefix().isEmpty())
        rest.remove(sharedPrefix(), Qt::CaseSensitive);
    const int space = rest.indexOf(QLatin1Char(' '));
    return space < 0 ? rest : rest.left(space);
}

int LoadCaseSpin::valueFromText(const QString& text) const
{
    bool ok = false;
    const int value = numberPart(text).toInt(&ok, 10);
    return ok ? value : 0;
}

QValidator::State LoadCaseSpin::validate(QString& text, int& position) const
{
    // The box's own sentence, as it sets it with the cursor at its end: the
    // line edit refuses a key only after a text it found acceptable.
    if (text == textFromValue(valueFromText(text)))
        return QValidator::Acceptable;
    const int prefixLength = sharedPrefix().size();
    if (position <= prefixLength)
        return QValidator::Invalid;
    const QString number = numberPart(text);
    if (position > prefixLength + number.size())
        return QValidator::Invalid;
    bool ok = false;
    number.toInt(&ok, 10);
    return ok ? QValidator::Acceptable : QValidator::Invalid;
}

} // namespace clv

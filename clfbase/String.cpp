#include "clfbase/String.h"

#include <QLocale>
#include <QTextStream>

#include <cmath>

namespace clf {

String::String()
    : text_()
{
}

String::String(const char* text)
    : text_(text)
{
}

String::String(const QString& text)
    : text_(text)
{
}

// Goes through the C string, so the text ends at the first embedded NUL.
String::String(const std::string& text)
    : text_(text.c_str())
{
}

String::String(const String& other)
    : text_(other.text_)
{
}

String::String(const int& number)
    : text_(QLocale().toString(number))
{
}

// Precision comes before format here, the reverse of QLocale's order.
String::String(const double& value, int precision, char format)
    : text_(QLocale().toString(value, format, precision))
{
}

String::~String() = default;

String& String::operator=(const String& other)
{
    text_ = other.text_;
    return *this;
}

String& String::operator+=(const String& other)
{
    text_ += other.text_;
    return *this;
}

String& String::operator+=(const QString& other)
{
    text_ += other;
    return *this;
}

String& String::operator+=(const char* other)
{
    text_ += QString(other);
    return *this;
}

bool String::operator==(const String& other) const
{
    return text_.compare(other.text_, Qt::CaseSensitive) == 0;
}

bool String::operator==(const QString& other) const
{
    return text_.compare(other, Qt::CaseSensitive) == 0;
}

// A null pointer becomes a null QString, which compares equal to an empty text.
bool String::operator==(const char* other) const
{
    return text_.compare(QString(other), Qt::CaseSensitive) == 0;
}

bool String::operator!=(const String& other) const
{
    return !(*this == other);
}

bool String::operator!=(const char* other) const
{
    return !(*this == other);
}

bool String::isEmpty() const
{
    return text_.isEmpty();
}

int String::length() const
{
    return text_.length();
}

int String::size() const
{
    return text_.size();
}

bool String::contains(const String& text, Qt::CaseSensitivity sensitivity) const
{
    return text_.contains(text.text_, sensitivity);
}

// Gives the first position, or -1 when the text does not occur.
int String::indexOf(const char* text) const
{
    return text_.indexOf(QString(text), 0, Qt::CaseSensitive);
}

// A from of -1 starts the backward search at the last character.
int String::lastIndexOf(const String& text, int from, Qt::CaseSensitivity sensitivity) const
{
    return text_.lastIndexOf(text.text_, from, sensitivity);
}

String String::left(int n) const
{
    return String(text_.left(n));
}

String String::right(int n) const
{
    return String(text_.right(n));
}

// An n of -1 takes everything from position to the end.
String String::mid(int position, int n) const
{
    return String(text_.mid(position, n));
}

String String::toLower() const
{
    return String(text_.toLower());
}

String String::simplified() const
{
    return String(text_.simplified());
}

// Replaces every occurrence, not just the first.
String& String::replace(const char* before, const char* after)
{
    text_.replace(QString(before), QString(after), Qt::CaseSensitive);
    return *this;
}

String& String::setNum(const int& number)
{
    text_ = QLocale().toString(number);
    return *this;
}

String& String::setNum(const long& number)
{
    text_.setNum(number, 10);
    return *this;
}

// Keeps six significant digits, so 1234567 becomes "1.23457e+06" and does not read back exactly.
String& String::setNum(const double& number)
{
    text_.setNum(number, 'g', 6);
    return *this;
}

// On failure the result is 0 and ok, if given, is set to false; a caller that must tell this from
// a real 0 has to pass ok.
double String::toDouble(bool* ok) const
{
    return text_.toDouble(ok);
}

std::string String::toStdString() const
{
    return text_.toStdString();
}

QString String::toQString() const
{
    return text_;
}

String String::incremented() const
{
    const QString& text = text_;
    int firstDigit = 0;
    while (firstDigit < text.size() && !text.at(firstDigit).isDigit())
        ++firstDigit;
    // Without a digit there is nothing to step, and the text comes back unchanged.
    if (firstDigit == text.size())
        return *this;
    const QLocale locale;
    // The whole tail must be one number in int's range, otherwise toInt gives 0: "A3000000000"
    // becomes "A1".
    const int number = locale.toInt(text.mid(firstDigit));
    // Widened so that the largest int steps on instead of overflowing.
    return String(text.left(firstDigit) + locale.toString(static_cast<qlonglong>(number) + 1));
}

// "beam 2-a" becomes "beam2_a". Different texts can give the same identifier, since blanks vanish
// and other signs all turn into "_".
String String::toIdentifier() const
{
    QString identifier = text_;
    // Blanks go first, so that " 1a" is seen to start with a digit and becomes "_1a". Other white
    // space, such as a tab, is replaced by "_" in the loop below.
    identifier.remove(QLatin1Char(' '));
    if (!identifier.isEmpty() && identifier.at(0).isNumber())
        identifier.prepend(QLatin1Char('_'));
    for (QChar& character : identifier) {
        if (!character.isLetterOrNumber())
            character = QLatin1Char('_');
    }
    return String(identifier);
}

String operator+(const String& left, const String& right)
{
    String result(left);
    result += right;
    return result;
}

String operator+(const String& left, const QString& right)
{
    String result(left);
    result += right;
    return result;
}

String operator+(const String& left, const char* right)
{
    String result(left);
    result += right;
    return result;
}

String operator+(const QString& left, const String& right)
{
    String result(left);
    result += right;
    return result;
}

String operator+(const char* left, const String& right)
{
    String result(left);
    result += right;
    return result;
}

bool operator==(const QString& left, const String& right)
{
    return right == left;
}

bool operator!=(const QString& left, const String& right)
{
    return !(right == left);
}

QTextStream& operator<<(QTextStream& stream, const String& text)
{
    return stream << text.toQString();
}

QString localeNumber(double value, char format, int precision)
{
    return QLocale().toString(value, format, precision);
}

QString exactNumber(double value, const QLocale& given, double unit)
{
    // Digits as a user types them: a group separator could read as the list
    // separator between two coordinates.
    QLocale locale = given;
    locale.setNumberOptions(locale.numberOptions() | QLocale::OmitGroupSeparator);
    const double shown = value / unit;
    // The digit search below needs a finite logarithm, so infinities and values that are not
    // numbers leave here.
    if (!std::isfinite(shown))
        return locale.toString(shown, 'g', 6);
    // The fewest significant digits whose text reads back as the value; in
    // the value's own unit that is the shortest round trip.
    QString text = locale.toString(shown, 'g', QLocale::FloatingPointShortest);
    // Through a unit the quotient may lie a step off the text the user
    // typed: the neighbours in the last digit are tried too.
    bool found = unit == 1.0 || shown == 0.0;
    // The power of ten of the leading digit. For 0 the logarithm is infinite, but found is already
    // true then and the loop does not run.
    const double magnitude = std::floor(std::log10(std::fabs(shown)));
    for (int digits = 1; digits <= 17 && !found; ++digits) {
        const double rounded = locale.toDouble(locale.toString(shown, 'g', digits));
        // One unit in the last of the digits: 123.4 at 3 digits has magnitude 2 and step 1, so
        // 123, 122 and 124 are tried.
        const double step = std::pow(10.0, magnitude - digits + 1);
        for (const double candidate : {rounded, rounded - step, rounded + step}) {
            const QString written = locale.toString(candidate, 'g', digits);
            // Exact equality is intended: the text must restore the very same double after scaling
            // by unit. Digits count upwards, so the first match is the shortest; without a match
            // the quotient's own shortest text stays.
            if (locale.toDouble(written) * unit == value) {
                text = written;
                found = true;
                break;
            }
        }
    }
    // Reading the chosen text back turns "4e+06" into 4000000, which is then written in full.
    // Below 1e15 a double holds whole numbers exactly, so no digit is invented.
    const double read = locale.toDouble(text);
    if (std::fabs(read) < 1e15 && read == std::trunc(read))
        return locale.toString(read, 'f', 0);
    return text;
}

QString listSeparator()
{
    // Windows' default list separator yields to ";" where numbers use a decimal comma.
    return QLocale().decimalPoint() == QLatin1Char(',') ? QStringLiteral(";") : QStringLiteral(",");
}

} // namespace clf

#pragma once

#include <QLocale>
#include <QString>

#include <string>

class QTextStream;

namespace clf {

// The text type of the model: a wrapper of one QString. Comparisons are
// case-sensitive; nothing folds case, trims or normalises implicitly.
class String {
public:
    String();
    String(const char* text);
    String(const QString& text);
    String(const std::string& text);
    String(const String& other);
    // The default locale's digits (the application's locale omits group separators).
    explicit String(const int& number);
    // QLocale().toString(value, format, precision), e.g. format 'g', precision 6.
    String(const double& value, int precision, char format);
    virtual ~String();

    String& operator=(const String& other);
    String& operator+=(const String& other);
    String& operator+=(const QString& other);
    String& operator+=(const char* other);

    bool operator==(const String& other) const;
    bool operator==(const QString& other) const;
    bool operator==(const char* other) const;
    bool operator!=(const String& other) const;
    bool operator!=(const char* other) const;

    bool isEmpty() const;
    int length() const;
    int size() const;
    bool contains(const String& text, Qt::CaseSensitivity sensitivity = Qt::CaseSensitive) const;
    int indexOf(const char* text) const;
    int lastIndexOf(const String& text, int from = -1, Qt::CaseSensitivity sensitivity = Qt::CaseSensitive) const;
    String left(int n) const;
    String right(int n) const;
    String mid(int position, int n = -1) const;
    String toLower() const;
    String simplified() const;
    String& replace(const char* before, const char* after);

    // Locale digits for an int; plain digits for a long; 'g' with 6 digits
    // and a "." for a double.
    String& setNum(const int& number);
    String& setNum(const long& number);
    String& setNum(const double& number);

    // Always reads the C locale (decimal point ".").
    double toDouble(bool* ok = nullptr) const;

    std::string toStdString() const;
    QString toQString() const;

    // Steps the number that starts at the first digit: "Model12" -> "Model13",
    // "a007" -> "a8"; a tail that is not a whole number counts as 0 ("A1b" -> "A1").
    String incremented() const;
    // An element name: blanks removed, "_" before a leading digit, every other
    // character that is not a letter or digit replaced by "_".
    String toIdentifier() const;

private:
    // Held by value: a string is made for every model object, and a heap
    // copy of the handle cost each one an allocation.
    QString text_;
};

String operator+(const String& left, const String& right);
String operator+(const String& left, const QString& right);
String operator+(const String& left, const char* right);
String operator+(const QString& left, const String& right);
String operator+(const char* left, const String& right);

bool operator==(const QString& left, const String& right);
bool operator!=(const QString& left, const String& right);

QTextStream& operator<<(QTextStream& stream, const String& text);

// QLocale().toString(value, format, precision).
QString localeNumber(double value, char format, int precision);

// The shortest text of value / unit in the locale that reads back, times
// unit, as the value itself: a coordinate keeps the user's digits and two
// values print alike only when they are equal. A whole number below 1e15
// keeps its digits ("4000000", not "4e+06"); other magnitudes take the
// shorter of plain and E notation, as 'g' does. No group separators.
QString exactNumber(double value, const QLocale& locale = QLocale(), double unit = 1.0);

// The separator of list items in the user's locale: ";" where the decimal
// point is a comma, else ",".
QString listSeparator();

} // namespace clf

#pragma once

#include <QTextCodec>

namespace clf {

// UTF-8 that carries any bytes through: a byte that is not part of valid
// UTF-8 (a Latin-1 "\xfc" in a file name) becomes the lone surrogate
// U+DC00 + byte and is written back as that byte. Installed as the locale's
// codec where the locale is UTF-8, so that every name the file system or
// the command line gives opens again, whatever its encoding.
class FileNameCodec : public QTextCodec {
public:
    QByteArray name() const override;
    int mibEnum() const override;

    // Makes it the locale's codec when that is UTF-8; once per process.
    static void install();

protected:
    QString convertToUnicode(const char* in, int length, ConverterState* state) const override;
    QByteArray convertFromUnicode(const QChar* in, int length, ConverterState* state) const override;
};

} // namespace clf

#pragma once

#include <QDoubleValidator>

namespace clv {

// The platform's double validator, except that a number outside the range
// is refused while it is typed: the platform's own lets "150" stand in a
// field that takes 0 to 100, because more typing might still fix it. Here
// no further digit can bring such a number back into the range, since the
// range starts at 0 or above.
class DoubleRangeValidator : public QDoubleValidator {
    Q_OBJECT

public:
    DoubleRangeValidator(double bottom, double top, int decimals, QObject* parent);

    State validate(QString& input, int& position) const override;
};

} // namespace clv

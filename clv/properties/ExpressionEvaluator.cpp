/*
 * Turns an arithmetic expression into a number in two passes over one token list. Parsing cuts the
 * text into tokens and walks them by recursive descent with one token of lookahead, keeping the
 * first fault. Computing then runs the same tokens through a stack of operators and a stack of
 * value texts, without checking them again, so parsing comes first and has to end without a fault.
 * The angle unit matters only while computing and may be set before or after parsing. An instance
 * serves one expression.
 */
#include "clv/properties/ExpressionEvaluator.h"

#include "clfbase/Numeric.h"

#include <QLocale>

#include <cmath>

namespace clv {

namespace {

// Intermediate values are kept as default-locale texts of 6 significant
// digits, so every step rounds as the user sees it.
QString valueText(double value)
{
    // Rounds to 6 significant digits, so 2.3456789 is kept as 2.34568. textValue reads the text
    // back, which requires the default locale to stay the same between the two.
    return QLocale().toString(value, 'g', 6);
}

// Reads back a text made by valueText or cut out by tokenize. What the locale refuses is tried in
// turn as infinity, not-a-number and an overlong run of digits, and the rest reads 0. Thus the
// result of 1/0 stays infinite through later steps instead of becoming 0.
double textValue(const QString& text)
{
    bool ok = false;
    const QLocale locale;
    const double value = locale.toDouble(text, &ok);
    if (ok)
        return value;
    // A run of digits beyond the double range, or an infinity's own text.
    const QString trimmed = text.trimmed();
    if (trimmed == locale.toString(qInf()) || trimmed == QLatin1String("inf"))
        return qInf();
    if (trimmed == locale.toString(-qInf()) || trimmed == QLatin1String("-inf"))
        return -qInf();
    if (trimmed.compare(QLatin1String("nan"), Qt::CaseInsensitive) == 0)
        return qQNaN();
    // A 1 followed by 400 zeros ends here: the conversion reports failure, yet the text holds
    // nothing but digits, so it counts as an infinity whose sign follows the first character.
    bool digits = !trimmed.isEmpty();
    for (const QChar c : trimmed)
        digits = digits && (c.isDigit() || c == locale.decimalPoint() || c == QLatin1Char('-'));
    if (digits && trimmed.count(locale.decimalPoint()) < 2)
        return trimmed.startsWith(QLatin1Char('-')) ? -qInf() : qInf();
    return 0.0;
}

bool isAsciiDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// Plus and minus share the lowest rank, 0. The ranks serve evaluate alone; the check in
// checkExpression treats the operators alike.
int precedence(const QString& op)
{
    if (op == QLatin1String("^"))
        return 2;
    if (op == QLatin1String("*") || op == QLatin1String("/"))
        return 1;
    return 0;
}

} // namespace

ExpressionEvaluator::ExpressionEvaluator(const QString& expression)
    : angleFactor_(clf::pi / 180.0)
    , rest_(expression)
{
    // A name added here passes the check, but it also needs its own branch in applyFunction, where
    // an unknown name computes 0.
    for (const char* name : {"sqrt", "sin", "cos", "tan", "ln", "abs"})
        arities_.insert(QLatin1String(name), 1);
}

void ExpressionEvaluator::setRadians(bool radians)
{
    angleFactor_ = radians ? 1.0 : clf::pi / 180.0;
}

// Cuts up the whole text before anything is checked. Stray characters and malformed numbers become
// tokens too and are reported when the check reaches them, so a fault further left wins.
void ExpressionEvaluator::tokenize()
{
    const QChar decimal = QLocale().decimalPoint();
    int at = 0;
    const int size = rest_.size();
    while (at < size) {
        const QChar c = rest_.at(at);
        Token token;
        if (c == QLatin1Char(' ') || c == QLatin1Char('\t')) {
            ++at;
            continue;
        }
        if (c == QLatin1Char('(')) {
            token = {c, OpenToken};
            ++at;
        } else if (c == QLatin1Char(')')) {
            token = {c, CloseToken};
            ++at;
        } else if (c == QLatin1Char('*') || c == QLatin1Char('/') || c == QLatin1Char('^')) {
            token = {c, OperatorToken};
            ++at;
        } else if (c == QLatin1Char(',')) {
            token = {c, CommaToken};
            ++at;
        } else if (c == QLatin1Char('+') || c == QLatin1Char('-')) {
            // A sign counts as unary only at the start or right after "(". In 2*-3 the minus
            // therefore becomes an operator, and the check answers "expression expected" because
            // no operand follows the *.
            token = {c, (previousKind_ == EndToken || previousKind_ == OpenToken) ? SignToken : OperatorToken};
            ++at;
        } else if (isAsciiDigit(c) || c == decimal) {
            const int start = at;
            int separators = 0;
            // Where the locale's decimal point is a comma, this loop takes the comma of 1,5 into
            // the number before the branch for commas can see it.
            while (at < size && (isAsciiDigit(rest_.at(at)) || rest_.at(at) == decimal)) {
                if (rest_.at(at) == decimal)
                    ++separators;
                ++at;
            }
            token = {rest_.mid(start, at - start), separators < 2 ? NumberToken : BadNumberToken};
        } else if (c.isLetter()) {
            const int start = at;
            while (at < size && rest_.at(at).isLetter())
                ++at;
            // Letters form one word and numbers have no exponent form: 1e5 is cut into 1, e and 5
            // and refused with "operator expected befor e". The word pi turns into an ordinary
            // number token holding the rounded text.
            const QString word = rest_.mid(start, at - start);
            if (word == QLatin1String("pi"))
                token = {valueText(clf::pi), NumberToken};
            else
                token = {word, FunctionToken};
        } else {
            // A character outside the basic plane stays whole in the fault text.
            const int length = (c.isHighSurrogate() && at + 1 < size && rest_.at(at + 1).isLowSurrogate()) ? 2 : 1;
            token = {rest_.mid(at, length), StrayToken};
            at += length;
        }
        tokens_.append(token);
        previousText_ = token.text;
        previousKind_ = token.kind;
    }
    // With the text gone and the tokens read, a second parse after a faultless one would end in
    // "expression expected".
    rest_.clear();
}

// Moves the lookahead by one token. At the end current_ is -1, so tokens_.at(current_) may be used
// only while currentKind_ is something other than EndToken.
void ExpressionEvaluator::readNext()
{
    // After a fault the checks only wind down.
    if (!error_.isEmpty() || nextIndex_ >= tokens_.size()) {
        currentKind_ = EndToken;
        current_ = -1;
        return;
    }
    current_ = nextIndex_++;
    currentKind_ = tokens_.at(current_).kind;
}

// Setting the kind to EndToken makes the nested checks run out. On the way back closeParenthesis
// may still report a missing ")", and that later text is dropped in favour of the first.
void ExpressionEvaluator::fault(const QString& text)
{
    if (error_.isEmpty())
        error_ = text;
    currentKind_ = EndToken;
}

bool ExpressionEvaluator::tokenFault()
{
    if (currentKind_ == StrayToken)
        fault(QLatin1String("unknown token : ") + tokens_.at(current_).text);
    else if (currentKind_ == BadNumberToken)
        fault(QLatin1String("double format error : ") + tokens_.at(current_).text);
    else
        return false;
    return true;
}

void ExpressionEvaluator::parse()
{
    tokenize();
    readNext();
    checkExpression();
}

bool ExpressionEvaluator::openParenthesis()
{
    // Counted before the tables are touched: a 51st level is refused.
    if (parenthesisDepth_ + 1 >= maximumNesting) {
        fault(QStringLiteral("nesting deeper than %1 levels").arg(maximumNesting));
        return false;
    }
    // The depth is an index starting at -1, so 50 open parentheses fill the entries 0 to 49.
    ++parenthesisDepth_;
    parenthesisOpen_[parenthesisDepth_] = true;
    return true;
}

void ExpressionEvaluator::closeParenthesis()
{
    if (currentKind_ == CloseToken) {
        if (parenthesisDepth_ >= 0) {
            parenthesisOpen_[parenthesisDepth_] = false;
            --parenthesisDepth_;
        }
        readNext();
        return;
    }
    if (!tokenFault())
        fault(QStringLiteral(") expected"));
}

// Leaves a closing parenthesis or a comma unread for the caller that opened the group. In (1+2)*3
// the inner call stops at ")", closeParenthesis moves past it, and the outer loop goes on with the
// *.
void ExpressionEvaluator::checkExpression()
{
    for (;;) {
        // An operand.
        while (currentKind_ == SignToken)
            readNext();
        switch (currentKind_) {
        case NumberToken:
            readNext();
            break;
        case OpenToken:
            if (!openParenthesis())
                return;
            readNext();
            checkExpression();
            closeParenthesis();
            break;
        case FunctionToken:
            checkFunctionCall();
            break;
        case StrayToken:
        case BadNumberToken:
            tokenFault();
            return;
        default:
            fault(QStringLiteral("expression expected"));
            return;
        }
        if (!error_.isEmpty())
            return;
        // What follows it.
        switch (currentKind_) {
        case OperatorToken:
            readNext();
            continue;
        case StrayToken:
        case BadNumberToken:
            tokenFault();
            return;
        case NumberToken:
            fault(QLatin1String("operator expected befor number : ") + valueText(textValue(tokens_.at(current_).text)));
            return;
        case OpenToken:
            fault(QStringLiteral("operator expected befor '(' "));
            return;
        case CloseToken:
            if (parenthesisDepth_ < 0 || !parenthesisOpen_[parenthesisDepth_])
                fault(QStringLiteral("more than needed of ')' "));
            return;
        case CommaToken:
            // A comma passes while a function call is open, even inside a plain parenthesis of its
            // argument. In sin((1,2)) it is closeParenthesis that then finds the comma and gives
            // ") expected".
            if (functionDepth_ < 0 || !functionOpen_[functionDepth_])
                fault(QStringLiteral("syntax error : ',' "));
            return;
        case FunctionToken:
            fault(QLatin1String("operator expected befor ") + tokens_.at(current_).text);
            return;
        default: // the end, or a sign
            return;
        }
    }
}

void ExpressionEvaluator::checkFunctionCall()
{
    if (functionDepth_ + 1 >= maximumNesting) {
        fault(QStringLiteral("nesting deeper than %1 levels").arg(maximumNesting));
        return;
    }
    const QString name = tokens_.at(current_).text;
    ++functionDepth_;
    // Kept locally because a call inside an argument moves functionDepth_ while this call still
    // needs its own entries.
    const int depth = functionDepth_;
    if (!arities_.contains(name)) {
        fault(QLatin1String("unknown function : ") + name);
        return;
    }
    functionNames_[depth] = name;
    functionOpen_[depth] = true;
    readNext();
    if (currentKind_ != OpenToken) {
        if (!tokenFault())
            fault(QStringLiteral("( expected"));
        return;
    }
    if (!openParenthesis())
        return;
    readNext();
    checkExpression();
    ++argumentCounts_[depth];
    while (currentKind_ == CommaToken) {
        readNext();
        checkExpression();
        ++argumentCounts_[depth];
    }
    closeParenthesis();
    if (!error_.isEmpty())
        return;
    // For sin(1,2) the count is 2 against an arity of 1. An empty pair of parentheses never gets
    // here, since checkExpression has already asked for an expression.
    if (argumentCounts_[depth] != arities_.value(name))
        fault(QLatin1String("function ") + name + QLatin1String(" does not take ")
              + QLocale().toString(argumentCounts_[depth]) + QLatin1String(" parameter(s)"));
    functionOpen_[depth] = false;
    // Calls side by side share an entry: in sin(1)+cos(2) both use index 0, and without this reset
    // the second would count 2.
    argumentCounts_[depth] = 0;
    --functionDepth_;
}

double ExpressionEvaluator::evaluate() const
{
    QVector<Token> operators;
    QVector<QString> values;
    const auto popValue = [&values]() {
        // Never reached by a checked expression; an empty stack reads 0.
        if (values.isEmpty())
            return 0.0;
        return textValue(values.takeLast());
    };
    const auto isSign = [&operators](const char* sign) {
        return !operators.isEmpty() && operators.last().kind == SignToken
               && (sign == nullptr || operators.last().text == QLatin1String(sign));
    };
    // A sign on top of the operators applies to the value just pushed.
    const auto applySign = [&]() {
        if (!isSign(nullptr))
            return;
        const bool negative = isSign("-");
        operators.removeLast();
        if (negative && !values.isEmpty())
            values.last() = valueText(-textValue(values.last()));
    };
    // The right operand was pushed last and comes off first; with the two pops swapped, 7-2 would
    // give -5.
    const auto applyOperator = [&](const QString& op) {
        const double right = popValue();
        const double left = popValue();
        double result = 0.0;
        if (op == QLatin1String("+"))
            result = left + right;
        else if (op == QLatin1String("-"))
            result = left - right;
        else if (op == QLatin1String("*"))
            result = left * right;
        else if (op == QLatin1String("/"))
            result = left / right;
        else
            result = std::pow(left, right);
        values.append(valueText(result));
    };
    // The caller has already taken the function off the operators, which uncovers a sign written
    // before it: in degrees, -sin(30) computes 0.5 and then becomes -0.5.
    const auto applyFunction = [&](const QString& name) {
        const double x = popValue();
        double result = 0.0;
        if (name == QLatin1String("sqrt"))
            result = std::sqrt(x);
        else if (name == QLatin1String("sin"))
            result = std::sin(x * angleFactor_);
        else if (name == QLatin1String("cos"))
            result = std::cos(x * angleFactor_);
        else if (name == QLatin1String("tan"))
            result = std::tan(x * angleFactor_);
        else if (name == QLatin1String("ln"))
            result = std::log(x);
        else if (name == QLatin1String("abs"))
            result = std::fabs(x);
        values.append(valueText(result));
        applySign();
    };

    for (const Token& token : tokens_) {
        switch (token.kind) {
        case NumberToken:
            // A sign binds to its number before any operator is applied, so -2^2 is (-2)^2 and
            // gives 4.
            if (isSign(nullptr)) {
                const bool negative = isSign("-");
                operators.removeLast();
                values.append(negative ? valueText(-textValue(token.text)) : token.text);
            } else {
                values.append(token.text);
            }
            break;
        case OperatorToken:
            // Applies waiting operators of equal or higher rank first, which makes equal ranks
            // work from left to right, powers included: 2^3^2 becomes 8^2, that is 64.
            while (!operators.isEmpty() && operators.last().kind == OperatorToken
                   && precedence(operators.last().text) >= precedence(token.text))
                applyOperator(operators.takeLast().text);
            operators.append(token);
            break;
        case SignToken:
        case FunctionToken:
            operators.append(token);
            break;
        case OpenToken:
            if (operators.isEmpty() || operators.last().kind != FunctionToken)
                operators.append(token);
            break;
        case CloseToken:
            while (!operators.isEmpty() && operators.last().kind == OperatorToken)
                applyOperator(operators.takeLast().text);
            if (operators.isEmpty())
                break;
            if (operators.last().kind == FunctionToken) {
                applyFunction(operators.takeLast().text);
            } else if (operators.last().kind == OpenToken) {
                // Removing the parenthesis uncovers a sign before it: -(1+2) has 3 on the values
                // by now, and applySign turns it into -3.
                operators.removeLast();
                applySign();
            }
            break;
        default:
            break;
        }
    }
    // Applies what is still waiting, last one first. In 1+2*3 the + has a lower rank and stays
    // below the *, so 2*3 gives 6 here and then 1+6 gives 7.
    while (!operators.isEmpty()) {
        const Token op = operators.takeLast();
        if (op.kind == OperatorToken)
            applyOperator(op.text);
        else if (op.kind == FunctionToken)
            applyFunction(op.text);
    }
    return values.isEmpty() ? 0.0 : textValue(values.last());
}

} // namespace clv

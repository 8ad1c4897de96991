#pragma once

#include <QHash>
#include <QString>
#include <QVector>

namespace clv {

// Reads and computes the arithmetic expressions typed into the calculator:
// numbers in the default locale, + - * / ^, parentheses, unary signs at the
// start or after "(", pi and the functions sqrt, sin, cos, tan, ln and abs.
// `parse` finds the first fault only; `evaluate` is for a faultless
// expression, and every intermediate value carries 6 significant digits
// (1/3*3 is 0.999999). Needs no display. One evaluator per expression.
class ExpressionEvaluator {
public:
    enum TokenKind {
        EndToken = 0,
        StrayToken = 1,
        BadNumberToken = 2,
        SignToken = 3,
        NumberToken = 4,
        OperatorToken = 5,
        OpenToken = 6,
        CloseToken = 7,
        CommaToken = 8,
        FunctionToken = 9
    };

    struct Token {
        QString text;
        int kind = EndToken;
    };

    // Parentheses and function calls nest at most this deep.
    static constexpr int maximumNesting = 50;

    explicit ExpressionEvaluator(const QString& expression);

    // Tokenizes the whole expression and checks it; the first fault goes
    // into `error`.
    void parse();
    // Angles of sin, cos and tan in radians (true) or degrees (false, the start).
    void setRadians(bool radians);
    // The first fault ("expression expected", ") expected", ...); empty when
    // the expression is correct.
    QString error() const { return error_; }
    // The value of a correct expression; 0 for an empty one.
    double evaluate() const;

    const QVector<Token>& tokens() const { return tokens_; }

private:
    void tokenize();
    void readNext();
    void fault(const QString& text);
    // Gives the fault of a stray or bad-number current token; false otherwise.
    bool tokenFault();
    // An operand and everything that follows it, up to the end of the
    // enclosing parenthesis or argument.
    void checkExpression();
    // Opens a parenthesis at the next depth; false (with the fault) past
    // the nesting limit.
    bool openParenthesis();
    void closeParenthesis();
    void checkFunctionCall();

    int currentKind_ = EndToken;
    QString previousText_;
    int previousKind_ = EndToken;
    int current_ = -1;
    int nextIndex_ = 0;
    int functionDepth_ = -1;
    int parenthesisDepth_ = -1;
    int argumentCounts_[maximumNesting] = {};
    QString functionNames_[maximumNesting];
    bool parenthesisOpen_[maximumNesting] = {};
    bool functionOpen_[maximumNesting] = {};
    double angleFactor_;
    QString rest_;
    QString error_;
    QVector<Token> tokens_;
    QHash<QString, int> arities_;
};

} // namespace clv

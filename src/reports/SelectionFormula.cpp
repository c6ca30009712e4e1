/*
 * Parses a selection formula into an immutable tree of and, or and comparison nodes, then uses
 * that one tree two ways: evaluate tests a row held in memory, and toSql writes the same test as a
 * WHERE clause with bound values. Parser reads one token ahead, held in token_, and advance()
 * replaces that token. The parse functions descend from or, to and, to term, to comparison, so
 * "and" binds tighter than "or". Each literal is converted once, when it is parsed, into the
 * column's type and stored in the node. Both evaluate and toSql read those stored values and take
 * each column's type from the same RecordFields, so the two paths agree.
 */
#include "reports/SelectionFormula.h"

#include "foundation/Database.h"
#include "foundation/DateText.h"
#include "foundation/Money.h"
#include "reports/ReportError.h"

#include <QDate>
#include <QRegularExpression>
#include <vector>

enum class CompareOp { Equal, NotEqual, Less, LessEqual, Greater, GreaterEqual, Like };

// Only the fields that fit the column's type are set. For example, a Money comparison fills number
// and leaves text and date empty, while a Like comparison always fills text.
struct SelectionFormula::Node
{
    enum class Kind { And, Or, Compare } kind = Kind::Compare;
    // And and Or nodes are n-ary: "a or b or c" becomes one Or node with three children. The nodes
    // are const, so allOf can put the same subtree under another formula and neither formula
    // changes the other.
    std::vector<std::shared_ptr<const Node>> children;
    // A comparison: column, operator and the literal, read once in the column's own type.
    int field = -1;
    CompareOp op = CompareOp::Equal;
    QString text;    // text columns and Like patterns
    QDate date;      // date columns
    qint64 number = 0; // money (ten-thousandths) and count columns
};

namespace {

using Node = SelectionFormula::Node;
using NodePtr = std::shared_ptr<const Node>;

// Nesting deeper than this is no formula an opener writes; refusing it keeps the parser's recursion bounded.
constexpr int MaxDepth = 64;

// position is where the token starts in the formula text, counted from 0. Errors add one to it
// when they report it.
struct Token
{
    enum class Kind { End, Field, String, Number, Op, Word, LParen, RParen, Comma } kind = Kind::End;
    QString text;
    QString source; // for fields: the part before the dot
    int position = 0;
};

// text_ is held by reference, so a Parser must not outlive the text it reads. parse() only ever
// builds one as a local.
class Parser
{
public:
    Parser(const QString &text, const RecordFields &fields) : text_(text), fields_(fields)
    {
        // A NUL would cut the text where a driver hands it on as a C string: refused wherever it stands.
        if (const qsizetype nul = text_.indexOf(QChar(0)); nul >= 0) {
            token_.position = int(nul);
            fail(QStringLiteral("a NUL character is not allowed"));
        }
        // Loads the first token. Every parse function expects token_ to already hold the next
        // unread token.
        advance();
    }

    NodePtr parseFormula()
    {
        NodePtr root = parseOr(0);
        // A closing parenthesis with no opening one, or a stray word, stops parseOr and is
        // reported here.
        if (token_.kind != Token::Kind::End)
            fail(QStringLiteral("\"%1\" is not expected here").arg(token_.text));
        return root;
    }

private:
    // Every error ends the parse by throwing. The reported position is the 1-based character at
    // which the current token starts.
    [[noreturn]] void fail(const QString &what) const
    {
        throw ReportError(QStringLiteral("The selection formula cannot be read: %1 (at character %2).\n%3")
                              .arg(what)
                              .arg(token_.position + 1)
                              .arg(text_));
    }

    bool isWord(const char *word) const
    {
        return token_.kind == Token::Kind::Word && token_.text.compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
    }

    NodePtr parseOr(int depth)
    {
        return parseList(depth, Node::Kind::Or, "or", [this](int d) { return parseAnd(d); });
    }
    NodePtr parseAnd(int depth)
    {
        return parseList(depth, Node::Kind::And, "and", [this](int d) { return parseTerm(d); });
    }

    // Returns the single operand itself when there is no joining word, so a lone comparison is
    // never wrapped in a one-child node. The depth is passed along unchanged, because only
    // parentheses count toward MaxDepth.
    template <typename Next>
    NodePtr parseList(int depth, Node::Kind kind, const char *word, Next next)
    {
        NodePtr first = next(depth);
        if (!isWord(word))
            return first;
        auto list = std::make_shared<Node>();
        list->kind = kind;
        list->children.push_back(first);
        while (isWord(word)) {
            advance();
            list->children.push_back(next(depth));
        }
        return list;
    }

    NodePtr parseTerm(int depth)
    {
        if (token_.kind == Token::Kind::LParen) {
            // One level is counted per "(", so at most 64 opening parentheses can sit inside each
            // other.
            if (depth >= MaxDepth)
                fail(QStringLiteral("too many parentheses inside each other"));
            advance();
            NodePtr inner = parseOr(depth + 1);
            if (token_.kind != Token::Kind::RParen)
                fail(QStringLiteral("a closing parenthesis is missing"));
            advance();
            return inner;
        }
        return parseComparison();
    }

    NodePtr parseComparison()
    {
        if (token_.kind != Token::Kind::Field)
            fail(token_.kind == Token::Kind::End ? QStringLiteral("the formula ends where a {Source.Column} is expected")
                                                 : QStringLiteral("\"%1\" is not a {Source.Column}").arg(token_.text));
        if (!fields_.source.isEmpty() && token_.source.compare(fields_.source, Qt::CaseInsensitive) != 0)
            fail(QStringLiteral("the report reads %1, not %2").arg(fields_.source, token_.source));
        auto node = std::make_shared<Node>();
        // A negative index means the name is not one of the record source's columns.
        node->field = fields_.indexOf(token_.text);
        if (node->field < 0)
            fail(QStringLiteral("%1 has no column %2").arg(fields_.source, token_.text));
        // The name and type are taken before advance(), because advance() overwrites token_.
        const QString fieldName = token_.text;
        const FieldType type = fields_.types[node->field];
        advance();

        if (isWord("like"))
            node->op = CompareOp::Like;
        else if (token_.kind == Token::Kind::Op)
            node->op = operatorOf(token_.text);
        else
            fail(QStringLiteral("a comparison (=, <>, <, <=, >, >= or Like) is expected after {%1}").arg(fieldName));
        // Each database would match a date against its own text of it (ISO text, or nothing at all), and
        // the users write dates day first: a date is compared with Date(...), never matched.
        if (node->op == CompareOp::Like && type == FieldType::Date)
            fail(QStringLiteral("{%1} is a date: compare it with Date('dd/mm/yyyy') instead of Like").arg(fieldName));
        advance();

        // The whole Date(...) call is read first, so errors inside it are reported before the
        // check that the column takes a date.
        if (isWord("date")) {
            const QDate date = parseDateCall();
            if (type != FieldType::Date || node->op == CompareOp::Like)
                fail(QStringLiteral("{%1} cannot be compared with a date").arg(fieldName));
            node->date = date;
            return node;
        }
        QString literal;
        // A bare number is accepted for every column type. For example, {S.Code} = 12 compares the
        // text column with "12".
        if (token_.kind == Token::Kind::String || token_.kind == Token::Kind::Number)
            literal = token_.text;
        else
            fail(QStringLiteral("a value in quotes is expected after the comparison"));
        const int literalPosition = token_.position;
        advance();

        // Like keeps its pattern as text even on money and count columns, because the column's
        // value is turned into text when it is matched.
        if (node->op == CompareOp::Like || type == FieldType::Text) {
            node->text = literal;
            return node;
        }
        switch (type) {
        case FieldType::Date:
            // A plain quoted date such as '31/01/2026' is accepted here without Date(...).
            node->date = readDate(literal);
            if (!node->date.isValid())
                failAt(literalPosition, QStringLiteral("'%1' is not a date").arg(literal));
            break;
        case FieldType::Money: {
            const std::optional<Money> m = Money::parse(literal.trimmed());
            if (!m)
                failAt(literalPosition, QStringLiteral("'%1' is not an amount").arg(literal));
            node->number = m->units();
            break;
        }
        case FieldType::Count: {
            bool ok = false;
            // Only a whole number reads. For example, '1.5' or '12a' fails, while ' 12 ' is read
            // as 12 because it is trimmed first.
            node->number = literal.trimmed().toLongLong(&ok);
            if (!ok)
                failAt(literalPosition, QStringLiteral("'%1' is not a whole number").arg(literal));
            break;
        }
        case FieldType::Text:
            break;
        }
        return node;
    }

    // advance() has already moved past the literal, so the error position is moved back to the
    // literal's first character.
    [[noreturn]] void failAt(int position, const QString &what)
    {
        token_.position = position;
        fail(what);
    }

    // Date('dd/mm/yyyy'), Date('yyyy-mm-dd') or Date(yyyy, mm, dd).
    QDate parseDateCall()
    {
        advance();
        if (token_.kind != Token::Kind::LParen)
            fail(QStringLiteral("Date must be followed by a parenthesis"));
        advance();
        QDate date;
        // The error position is the first token inside the parentheses, so "Date holds no real
        // day" points at the value itself.
        const int position = token_.position;
        if (token_.kind == Token::Kind::String) {
            date = readDate(token_.text);
            advance();
        } else {
            int parts[3] = {0, 0, 0};
            for (int i = 0; i < 3; ++i) {
                if (i > 0) {
                    if (token_.kind != Token::Kind::Comma)
                        fail(QStringLiteral("Date takes 'dd/mm/yyyy' or year, month, day"));
                    advance();
                }
                if (token_.kind != Token::Kind::Number)
                    fail(QStringLiteral("Date takes 'dd/mm/yyyy' or year, month, day"));
                // A part longer than four characters, or one that does not read as a whole number,
                // becomes 0. QDate accepts no year, month or day of 0, so the check below rejects
                // it. A negative year such as -5 reads as valid here, and the year range check
                // then refuses it.
                parts[i] = token_.text.length() <= 4 ? token_.text.toInt() : 0;
                advance();
            }
            date = QDate(parts[0], parts[1], parts[2]);
        }
        // Years outside 1 to 9999 have no four-digit ISO text, so the databases could not compare them.
        if (!date.isValid() || date.year() < 1 || date.year() > 9999)
            failAt(position, QStringLiteral("Date holds no real day"));
        if (token_.kind != Token::Kind::RParen)
            fail(QStringLiteral("a closing parenthesis is missing after the date"));
        advance();
        return date;
    }

    static QDate readDate(const QString &text)
    {
        // The two patterns do not overlap, because dmy has "/" and iso has "-". For example,
        // '31/01/2026' gives QDate(2026, 1, 31), and '2026-02-30' gives a QDate that is not valid.
        static const QRegularExpression dmy(QStringLiteral("^\\s*(\\d{1,2})/(\\d{1,2})/(\\d{4})\\s*$"));
        static const QRegularExpression iso(QStringLiteral("^\\s*(\\d{4})-(\\d{1,2})-(\\d{1,2})\\s*$"));
        QRegularExpressionMatch m = dmy.match(text);
        if (m.hasMatch())
            return QDate(m.captured(3).toInt(), m.captured(2).toInt(), m.captured(1).toInt());
        m = iso.match(text);
        if (m.hasMatch())
            return QDate(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
        return {};
    }

    // advance() only ever produces the Op texts =, <>, <, <=, > and >=, so the last return covers
    // ">=".
    static CompareOp operatorOf(const QString &op)
    {
        if (op == QLatin1String("="))
            return CompareOp::Equal;
        if (op == QLatin1String("<>"))
            return CompareOp::NotEqual;
        if (op == QLatin1String("<"))
            return CompareOp::Less;
        if (op == QLatin1String("<="))
            return CompareOp::LessEqual;
        if (op == QLatin1String(">"))
            return CompareOp::Greater;
        return CompareOp::GreaterEqual;
    }

    void advance()
    {
        const int n = int(text_.size());
        while (pos_ < n && text_[pos_].isSpace())
            ++pos_;
        // The token is reset before being filled, so a leftover text or source can never carry
        // over from the previous token.
        token_ = Token();
        token_.position = pos_;
        if (pos_ >= n)
            return;
        const QChar c = text_[pos_];
        if (c == u'{') {
            const int close = int(text_.indexOf(u'}', pos_));
            if (close < 0)
                fail(QStringLiteral("a { has no closing }"));
            const QString inside = text_.mid(pos_ + 1, close - pos_ - 1).trimmed();
            // The split is at the last dot. For example, {Sales.Net.Amount} gives the source
            // "Sales.Net" and the column "Amount".
            const int dot = int(inside.lastIndexOf(u'.'));
            token_.kind = Token::Kind::Field;
            token_.source = dot < 0 ? QString() : inside.left(dot).trimmed();
            token_.text = dot < 0 ? inside : inside.mid(dot + 1).trimmed();
            if (token_.source.isEmpty() || token_.text.isEmpty())
                fail(QStringLiteral("{%1} is not of the form {Source.Column}").arg(inside));
            pos_ = close + 1;
        } else if (c == u'\'' || c == u'"') {
            token_.kind = Token::Kind::String;
            int i = pos_ + 1;
            for (;;) {
                if (i >= n)
                    fail(QStringLiteral("a quoted value has no closing quote"));
                if (text_[i] == c) {
                    // A doubled quote of the same kind stands for one quote character, so
                    // 'O''NEIL' reads as O'NEIL. The other kind of quote inside the value is kept
                    // as it is.
                    if (i + 1 < n && text_[i + 1] == c) {
                        token_.text += c;
                        i += 2;
                        continue;
                    }
                    break;
                }
                token_.text += text_[i++];
            }
            pos_ = i + 1;
        } else if (c == u'<' || c == u'>' || c == u'=') {
            token_.kind = Token::Kind::Op;
            token_.text = c;
            ++pos_;
            // "<" can be followed by "=" or ">", and ">" only by "=". A lone "=" is always
            // complete, so "==" reads as two Op tokens.
            if (c != u'=' && pos_ < n && (text_[pos_] == u'=' || (c == u'<' && text_[pos_] == u'>')))
                token_.text += text_[pos_++];
        } else if (c == u'(' || c == u')' || c == u',') {
            token_.kind = c == u'(' ? Token::Kind::LParen : c == u')' ? Token::Kind::RParen : Token::Kind::Comma;
            token_.text = c;
            ++pos_;
        } else if (c.isDigit() || c == u'-' || c == u'.') {
            // A number token starts with a digit, "-" or "." and then takes digits and dots. Its
            // text is checked only later, by the column type's own conversion.
            token_.kind = Token::Kind::Number;
            int i = pos_ + 1;
            while (i < n && (text_[i].isDigit() || text_[i] == u'.'))
                ++i;
            token_.text = text_.mid(pos_, i - pos_);
            pos_ = i;
        } else if (c.isLetter()) {
            token_.kind = Token::Kind::Word;
            int i = pos_ + 1;
            while (i < n && (text_[i].isLetterOrNumber() || text_[i] == u'_'))
                ++i;
            token_.text = text_.mid(pos_, i - pos_);
            pos_ = i;
        } else {
            // The offending character becomes the token's text, and the position set above points
            // at it.
            token_.text = c;
            fail(QStringLiteral("the character \"%1\" is not expected").arg(c));
        }
    }

    const QString &text_;
    const RecordFields &fields_;
    int pos_ = 0;
    Token token_;
};

template <typename T>
bool compareWith(CompareOp op, const T &a, const T &b)
{
    switch (op) {
    case CompareOp::Equal: return a == b;
    case CompareOp::NotEqual: return a != b;
    case CompareOp::Less: return a < b;
    case CompareOp::LessEqual: return a <= b;
    case CompareOp::Greater: return a > b;
    case CompareOp::GreaterEqual: return a >= b;
    // Like is decided in evaluate before compareWith is called, so this case does not produce the
    // result of a Like comparison.
    case CompareOp::Like: return false;
    }
    return false;
}

// Texts in code-point order, as both databases compare them (SQLite's bytes of UTF-8, PostgreSQL's
// "C" collation). UTF-16 order differs from it only where a character beyond U+FFFF meets one from U+E000
// up: the usual fix-up lifts the surrogates above those before comparing.
int compareCodePoints(QStringView a, QStringView b)
{
    // The rank moves U+E000 to U+FFFF down by 0x800 and the surrogates up by 0x2000. For example,
    // U+E000 ranks 0xD800 and the high surrogate 0xD83D ranks 0xF83D, so a character beyond U+FFFF
    // sorts above U+E000, as its code point does. The rank is one-to-one, so units that differ
    // never rank as equal.
    const auto rank = [](char16_t u) { return u >= 0xE000 ? u - 0x800 : u >= 0xD800 ? u + 0x2000 : int(u); };
    const qsizetype n = std::min(a.size(), b.size());
    for (qsizetype i = 0; i < n; ++i)
        if (a[i] != b[i])
            return rank(a[i].unicode()) < rank(b[i].unicode()) ? -1 : 1;
    // When one text is the start of the other, the shorter one sorts first. For example, "AB"
    // comes before "ABC".
    return a.size() < b.size() ? -1 : a.size() > b.size() ? 1 : 0;
}

QString numberText(FieldType type, qint64 value)
{
    // Like on a money column matches against Money's own text of the amount. toSql uses
    // db.moneyTextSql for the same purpose, and the two must give the same text if the two paths
    // are to agree.
    return type == FieldType::Money ? Money::fromUnits(value).toString() : QString::number(value);
}

bool evaluate(const Node &node, const QVariant *row, const RecordFields &fields)
{
    switch (node.kind) {
    case Node::Kind::And:
        // The loops stop at the first child that settles the result, so later children are not
        // evaluated.
        for (const NodePtr &child : node.children)
            if (!evaluate(*child, row, fields))
                return false;
        return true;
    case Node::Kind::Or:
        for (const NodePtr &child : node.children)
            if (evaluate(*child, row, fields))
                return true;
        return false;
    case Node::Kind::Compare:
        break;
    }
    const QVariant &value = row[node.field];
    // A null column fails every comparison, including <>, in the same way that SQL comparisons
    // with NULL never pass.
    if (value.isNull())
        return false;
    const FieldType type = fields.types[node.field];
    if (node.op == CompareOp::Like) {
        const QString text = type == FieldType::Text ? value.toString() : numberText(type, value.toLongLong());
        return SelectionFormula::likeMatch(text, node.text);
    }
    switch (type) {
    case FieldType::Text:
        // compareCodePoints gives the sign of value minus literal, and that sign is compared with
        // 0. For example, with "<", a value of "ABC" against the literal "ABD" gives -1 < 0, so
        // the row holds.
        return compareWith(node.op, compareCodePoints(value.toString(), node.text), 0);
    case FieldType::Date:
        return compareWith(node.op, value.toDate(), node.date);
    case FieldType::Money:
    case FieldType::Count:
        return compareWith(node.op, value.toLongLong(), node.number);
    }
    return false;
}

// translate() maps each character by its position, so these two strings must stay the same length
// and in the same order.
const char LowerAscii[] = "abcdefghijklmnopqrstuvwxyz";
const char UpperAscii[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";

// Only a to z are raised, to match the A to Z case rule of likeMatch and of the SQL below.
QString upperAscii(QString text)
{
    for (QChar &c : text)
        if (c >= u'a' && c <= u'z')
            c = QChar(c.unicode() - 32);
    return text;
}

// The Like pattern as an SQL LIKE pattern with "\" as its escape character.
QString sqlLikePattern(const QString &pattern)
{
    // The 4 extra units leave room for a few escapes before the string has to grow.
    QString out;
    out.reserve(pattern.size() + 4);
    for (QChar c : pattern) {
        if (c == u'*')
            out += u'%';
        else if (c == u'?')
            out += u'_';
        else {
            // The SQL wildcards, and the escape character itself, are escaped so that they match
            // literally. For example, "50%*" becomes "50\%%".
            if (c == u'\\' || c == u'%' || c == u'_')
                out += u'\\';
            out += c;
        }
    }
    return out;
}

// Each text starts with its own leading space and ends with the "?" placeholder that the value is
// bound to.
const char *sqlOperator(CompareOp op)
{
    switch (op) {
    case CompareOp::Equal: return " = ?";
    case CompareOp::NotEqual: return " <> ?";
    case CompareOp::Less: return " < ?";
    case CompareOp::LessEqual: return " <= ?";
    case CompareOp::Greater: return " > ?";
    case CompareOp::GreaterEqual: return " >= ?";
    case CompareOp::Like: return "";
    }
    return "";
}

// Values are appended in the same order that their "?" placeholders are written into where,
// because the binding is by position. Each And or Or is wrapped in its own parentheses. For
// example, a and (b or c) gives "(a AND (b OR c))".
void toSql(const Node &node, const RecordFields &fields, const Database &db, SelectionFormula::Sql &out)
{
    if (node.kind != Node::Kind::Compare) {
        const QString joiner = node.kind == Node::Kind::And ? QStringLiteral(" AND ") : QStringLiteral(" OR ");
        out.where += u'(';
        for (size_t i = 0; i < node.children.size(); ++i) {
            if (i > 0)
                out.where += joiner;
            toSql(*node.children[i], fields, db, out);
        }
        out.where += u')';
        return;
    }
    // Column names come from the template's own list, never from typed text; values are always bound.
    const QString column = fields.names[node.field];
    const FieldType type = fields.types[node.field];
    if (node.op == CompareOp::Like) {
        QString expression = column;
        if (type == FieldType::Money)
            expression = db.moneyTextSql(column);
        else if (type == FieldType::Count)
            expression = QStringLiteral("CAST(%1 AS TEXT)").arg(column);
        // Letter case is ignored for the letters A to Z only, as SQLite's LIKE does and as the evaluator
        // does: PostgreSQL compares both sides with those letters in capitals.
        if (db.isSqlite()) {
            out.where += u'(' + expression + QStringLiteral(" LIKE ? ESCAPE '\\')");
            out.values.append(sqlLikePattern(node.text));
        } else {
            out.where += QStringLiteral("(translate(%1, '%2', '%3') LIKE ? ESCAPE '\\')")
                             .arg(expression, QLatin1String(LowerAscii), QLatin1String(UpperAscii));
            // The pattern is escaped first and raised to capitals after. The escapes only come
            // before "\", "%" and "_", so raising it does not change any of them.
            out.values.append(upperAscii(sqlLikePattern(node.text)));
        }
        return;
    }
    if (type == FieldType::Text) {
        // Code-point comparison on both backends, as the evaluator compares.
        out.where += db.textOrder(column) + QLatin1String(sqlOperator(node.op));
        out.values.append(node.text);
        return;
    }
    if (type == FieldType::Date) {
        out.where += column + QLatin1String(sqlOperator(node.op));
        out.values.append(DateText::toSql(node.date));
        return;
    }
    // PostgreSQL gives the value the type of the column, and an amount beyond a 4-byte column's range
    // would fail the whole report: the value is always a BIGINT.
    out.where += column + QString::fromLatin1(sqlOperator(node.op)).replace(u'?', QStringLiteral("CAST(? AS BIGINT)"));
    out.values.append(node.number);
}

} // namespace

SelectionFormula::SelectionFormula() = default;

SelectionFormula SelectionFormula::parse(const QString &text, const RecordFields &fields)
{
    SelectionFormula formula;
    // fields_ is stored even when the formula is empty, so that allOf and holds always have the
    // columns.
    formula.fields_ = fields;
    if (text.trimmed().isEmpty())
        return formula;
    Parser parser(text, fields);
    formula.root_ = parser.parseFormula();
    return formula;
}

// The result takes a's fields_, which is why both formulas must have been read against the same
// fields. The two roots are kept as two children of a new And rather than merged into one list.
SelectionFormula SelectionFormula::allOf(const SelectionFormula &a, const SelectionFormula &b)
{
    if (a.isEmpty())
        return b;
    if (b.isEmpty())
        return a;
    SelectionFormula both = a;
    auto node = std::make_shared<Node>();
    node->kind = Node::Kind::And;
    node->children = {a.root_, b.root_};
    both.root_ = node;
    return both;
}

bool SelectionFormula::holds(const QVariant *row) const
{
    // A formula with no root passes every row without reading it.
    return !root_ || evaluate(*root_, row, fields_);
}

SelectionFormula::Sql SelectionFormula::toSql(const Database &db) const
{
    Sql sql;
    if (root_)
        ::toSql(*root_, fields_, db, sql);
    return sql;
}

QString SelectionFormula::quote(const QString &text)
{
    // Every quote is doubled. For example, it's becomes 'it''s', which advance() reads back as
    // it's.
    return u'\'' + QString(text).replace(u'\'', QStringLiteral("''")) + u'\'';
}

bool SelectionFormula::likeMatch(QStringView textUnits, QStringView patternUnits)
{
    // By characters, not UTF-16 units: "?" takes one character, as "_" does in the databases.
    const QList<uint> text = textUnits.toUcs4();
    const QList<uint> pattern = patternUnits.toUcs4();
    const auto upper = [](uint c) { return c >= 'a' && c <= 'z' ? c - 32 : c; };
    // Greedy match with one point to come back to: the last star, as in a shell's file patterns.
    qsizetype t = 0, p = 0, starP = -1, starT = 0;
    while (t < text.size()) {
        if (p < pattern.size() && pattern[p] == '*') {
            starP = p++;
            starT = t;
        } else if (p < pattern.size() && (pattern[p] == '?' || upper(pattern[p]) == upper(text[t]))) {
            ++p;
            ++t;
        } else if (starP >= 0) {
            // The last "*" is made to cover one more character, and the match tries again from
            // just after it.
            p = starP + 1;
            t = ++starT;
        } else {
            return false;
        }
    }
    // Text that is used up still matches if the only thing left in the pattern is stars. For
    // example, "ab" matches "ab**".
    while (p < pattern.size() && pattern[p] == '*')
        ++p;
    return p == pattern.size();
}

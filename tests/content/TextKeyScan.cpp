/*
 * Finds the places in C++ sources where a key is looked up in LocalizeString and works out which
 * keys they can ask for. scan() splits the sources into tokens and gathers functions, constants
 * and scopes. It then collects lookup sites in rounds: a function that hands a parameter on to a
 * lookup becomes a forwarder, whose calls are sites in the next round, until no new one turns up.
 * The remaining sites are resolved to texts. This rests on token patterns, not on types.
 * keyLiteralsOf() uses the same tokens to collect key-like literals after an anchor.
 */
#include "TextKeyScan.h"

#include <cctype>
#include <cstring>
#include <optional>
#include <tuple>

namespace TextKeyScan {

namespace {

// Numbers, character literals and punctuation are Other. Strings have a kind of their own so that
// a literal's text is not taken for code, such as a "get" in quotes.
enum class Kind { Identifier, String, Other };

// begin and end are offsets into the source text, quotes included, with end one past the last
// character. scan() uses them to quote an argument as it is written. Escapes in text are left
// undecoded.
struct Token {
    Kind kind;
    std::string text;  // a string literal's text without its quotes
    int line;
    size_t begin;
    size_t end;
};

bool isIdentifierStart(char c) {
    return std::isalpha(static_cast<unsigned char>(c)) != 0 || c == '_';
}

bool isIdentifierPart(char c) {
    return isIdentifierStart(c) || std::isdigit(static_cast<unsigned char>(c)) != 0;
}

// Tokens of C++ text, without comments and preprocessor lines.
std::vector<Token> tokenize(const std::string& text) {
    std::vector<Token> tokens;
    int line = 1;
    bool lineStart = true;
    size_t i = 0;
    const size_t size = text.size();
    // Moves on while counting line breaks, for stretches that may span lines: directives, block
    // comments and raw strings.
    auto skipTo = [&](size_t end) {
        for (; i < end && i < size; ++i)
            line += text[i] == '\n';
    };
    while (i < size) {
        const char c = text[i];
        if (c == '\n') {
            ++line;
            ++i;
            lineStart = true;
            continue;
        }
        if (std::isspace(static_cast<unsigned char>(c)) != 0) {
            ++i;
            continue;
        }
        if (c == '#' && lineStart) {
            size_t end = i;
            // A backslash at the end of the line carries the directive on to the next one. Blanks
            // in front of the # do not clear lineStart, so an indented directive is skipped too.
            while (end < size && (text[end] != '\n' || text[end - 1] == '\\'))
                ++end;
            skipTo(end);
            continue;
        }
        lineStart = false;
        if (text.compare(i, 2, "//") == 0) {
            while (i < size && text[i] != '\n')
                ++i;
            continue;
        }
        if (text.compare(i, 2, "/*") == 0) {
            const size_t end = text.find("*/", i + 2);
            skipTo(end == std::string::npos ? size : end + 2);
            continue;
        }
        const size_t begin = i;
        const int startLine = line;
        if (c == 'R' && i + 1 < size && text[i + 1] == '"' &&
            (i == 0 || !isIdentifierPart(text[i - 1]))) {
            const size_t open = text.find('(', i + 2);
            // The closing mark repeats the delimiter between the quote and the bracket: R"x(a"b)x"
            // ends at )x" and gives the text a"b.
            const std::string close = ")" + text.substr(i + 2, open - i - 2) + "\"";
            const size_t end = text.find(close, open);
            const size_t stop = end == std::string::npos ? size : end + close.size();
            tokens.push_back(
                {Kind::String, text.substr(open + 1, end - open - 1), startLine, begin, stop});
            skipTo(stop);
            continue;
        }
        if (c == '"' || c == '\'') {
            size_t end = i + 1;
            while (end < size && text[end] != c && text[end] != '\n')
                end += text[end] == '\\' ? 2 : 1;
            const Kind kind = c == '"' ? Kind::String : Kind::Other;
            tokens.push_back({kind, text.substr(i + 1, end - i - 1), startLine, begin, end + 1});
            i = end + 1;
            continue;
        }
        if (isIdentifierStart(c)) {
            while (i < size && isIdentifierPart(text[i]))
                ++i;
            tokens.push_back(
                {Kind::Identifier, text.substr(begin, i - begin), startLine, begin, i});
            continue;
        }
        if (std::isdigit(static_cast<unsigned char>(c)) != 0) {
            // Letters, dots and digit separators belong to the number, so 0x1F and 1.5f are one
            // token and the ' in 1'000 does not open a character literal.
            while (i < size && (isIdentifierPart(text[i]) || text[i] == '.' || text[i] == '\''))
                ++i;
            tokens.push_back({Kind::Other, text.substr(begin, i - begin), startLine, begin, i});
            continue;
        }
        // :: and -> are the two-character tokens the patterns look for. Other punctuation comes
        // one character at a time: == is two = tokens, which addConstants() has to allow for.
        const size_t length =
            text.compare(i, 2, "::") == 0 || text.compare(i, 2, "->") == 0 ? 2 : 1;
        tokens.push_back({Kind::Other, text.substr(i, length), startLine, begin, i + length});
        i += length;
    }
    return tokens;
}

// The bound check lets callers look ahead freely. It also covers i - 1 at index 0, which wraps
// round to the largest size_t and gives false. String literals do not match, whatever they say.
bool is(const std::vector<Token>& tokens, size_t i, const char* text) {
    return i < tokens.size() && tokens[i].kind != Kind::String && tokens[i].text == text;
}

bool isOpening(const Token& token) {
    return token.kind == Kind::Other &&
           (token.text == "(" || token.text == "{" || token.text == "[");
}

bool isClosing(const Token& token) {
    return token.kind == Kind::Other &&
           (token.text == ")" || token.text == "}" || token.text == "]");
}

// The index of the bracket that closes the one at open, or tokens.size().
size_t closingOf(const std::vector<Token>& tokens, size_t open) {
    // One depth serves the three bracket kinds, and the token at open raises it to 1. A bracket
    // without a partner gives tokens.size(), a position past the last token.
    int depth = 0;
    for (size_t i = open; i < tokens.size(); ++i) {
        if (isOpening(tokens[i]))
            ++depth;
        else if (isClosing(tokens[i]) && --depth == 0)
            return i;
    }
    return tokens.size();
}

struct Range {
    size_t begin;
    size_t end;  // one past the last token
    bool empty() const { return begin >= end; }
};

// The parts of [begin, end) between the separators at bracket depth 0.
std::vector<Range> splitTop(const std::vector<Token>& tokens, Range range, const char* separator) {
    // Split at commas, a, f(b, c) gives two parts, a and f(b, c). The result has one part more
    // than there are separators, so an empty range still gives one empty part, and callers that
    // count parts have to check for it.
    std::vector<Range> parts;
    int depth = 0;
    size_t start = range.begin;
    for (size_t i = range.begin; i < range.end; ++i) {
        if (isOpening(tokens[i]))
            ++depth;
        else if (isClosing(tokens[i]))
            --depth;
        else if (depth == 0 && is(tokens, i, separator)) {
            parts.push_back({start, i});
            start = i + 1;
        }
    }
    parts.push_back({start, range.end});
    return parts;
}

// Words that can stand before a bracket or a name without making it a function. Without them if
// (x) { would count as a definition, and the call in return title(key) as a declaration.
bool isKeyword(const std::string& word) {
    static const char* const kKeywords[] = {"if",     "for",    "while",  "switch",  "catch",
                                            "return", "sizeof", "else",   "case",    "do",
                                            "throw",  "new",    "delete", "decltype"};
    for (const char* keyword : kKeywords)
        if (word == keyword)
            return true;
    return false;
}

struct Function {
    std::string qualifier;  // the class or the named namespace it belongs to
    bool local;             // in an unnamed namespace: seen by its own file only
    std::string name;
    size_t nameIndex;
    std::vector<std::string> parameters;
    size_t bodyBegin;
    size_t bodyEnd;
};

// What scan() gathers about one source. source is not owned, so the texts have to outlive the
// File, and sites and forwarders point to the File in turn.
struct File {
    const Source* source;
    std::vector<Token> tokens;
    std::vector<Function> functions;
    std::map<std::string, std::string> constants;
    std::set<std::string> tableVariables;
    // The classes and namespaces whose functions the file may call unqualified: those it opens,
    // defines members of, derives from or names in a using-declaration.
    std::set<std::string> scopes;
};

std::string parameterName(const std::vector<Token>& tokens, Range range) {
    // The last identifier before the default value wins, with qualifiers such as std:: passed
    // over: const std::string& key = "a" gives key.
    std::string name;
    for (size_t i = range.begin; i < range.end && !is(tokens, i, "="); ++i)
        if (tokens[i].kind == Kind::Identifier && !is(tokens, i + 1, "::"))
            name = tokens[i].text;
    return name;
}

struct Namespace {
    std::string name;  // "" for an unnamed one
    size_t begin;
    size_t end;
};

std::vector<Namespace> namespacesOf(const std::vector<Token>& tokens) {
    std::vector<Namespace> namespaces;
    for (size_t i = 0; i + 1 < tokens.size(); ++i) {
        if (!is(tokens, i, "namespace"))
            continue;
        size_t open = i + 1;
        std::string name;
        // For a::b the loop ends with the last name, b. An unnamed namespace keeps "", and using
        // namespace x; is not recorded, as no brace follows the name.
        while (open < tokens.size() &&
               (tokens[open].kind == Kind::Identifier || is(tokens, open, "::")))
            name = tokens[open++].text;
        if (is(tokens, open, "{"))
            namespaces.push_back({name, open, closingOf(tokens, open)});
    }
    return namespaces;
}

std::vector<Function> functionsOf(const std::vector<Token>& tokens) {
    const std::vector<Namespace> namespaces = namespacesOf(tokens);
    std::vector<Function> functions;
    // A definition is taken to be a name, a bracketed list, optional words such as const, and then
    // a brace. An ordinary call fails at the last step, as ; or an operator follows it.
    for (size_t i = 0; i + 1 < tokens.size(); ++i) {
        if (tokens[i].kind != Kind::Identifier || !is(tokens, i + 1, "(") ||
            isKeyword(tokens[i].text) || is(tokens, i - 1, ".") || is(tokens, i - 1, "->"))
            continue;
        const size_t close = closingOf(tokens, i + 1);
        size_t body = close + 1;
        while (is(tokens, body, "const") || is(tokens, body, "override") ||
               is(tokens, body, "noexcept") || is(tokens, body, "final"))
            ++body;
        if (!is(tokens, body, "{"))
            continue;
        Function function;
        function.name = tokens[i].text;
        if (i >= 2 && is(tokens, i - 1, "::") && tokens[i - 2].kind == Kind::Identifier)
            function.qualifier = tokens[i - 2].text;
        // Of the namespaces around the name, the one that opens last is the innermost. It decides
        // whether the function is local, and its name serves as qualifier when the function has
        // none.
        const Namespace* inner = nullptr;
        for (const Namespace& space : namespaces)
            if (space.begin < i && i < space.end &&
                (inner == nullptr || space.begin > inner->begin))
                inner = &space;
        function.local = inner != nullptr && inner->name.empty();
        if (function.qualifier.empty() && inner != nullptr)
            function.qualifier = inner->name;
        function.nameIndex = i;
        if (close > i + 2)
            for (const Range& part : splitTop(tokens, {i + 2, close}, ","))
                function.parameters.push_back(parameterName(tokens, part));
        function.bodyBegin = body;
        function.bodyEnd = closingOf(tokens, body);
        functions.push_back(function);
    }
    return functions;
}

std::optional<std::set<std::string>> resolve(const File& file, Range range);

std::optional<std::set<std::string>> resolveJoined(const File& file,
                                                   const std::vector<Range>& parts) {
    // Starts from one empty text, so the first part comes through unchanged; each further part
    // multiplies the choices. {a, b} joined with {x, y} gives ax, ay, bx and by.
    std::set<std::string> joined = {""};
    for (const Range& part : parts) {
        const std::optional<std::set<std::string>> values = resolve(file, part);
        // A part with no text, such as nullptr, leaves nothing to join, so the sum counts as not
        // written out.
        if (!values || values->empty())
            return std::nullopt;
        std::set<std::string> next;
        for (const std::string& head : joined)
            for (const std::string& tail : *values)
                next.insert(head + tail);
        joined = next;
    }
    return joined;
}

// The texts an argument stands for when it is written out; nothing when it is not.
std::optional<std::set<std::string>> resolve(const File& file, Range range) {
    // No value means the text cannot be told from the tokens; an empty set means that it is known
    // and names no key. Callers rely on the difference. The order of the cases follows precedence:
    // outer brackets come off first, then ?: is split, and + after it.
    const std::vector<Token>& tokens = file.tokens;
    if (range.empty())
        return std::nullopt;
    // The opening bracket has to close at the very end: (a) + (b) starts and ends with brackets
    // but is a sum.
    const bool wrapped = isOpening(tokens[range.begin]) && !is(tokens, range.begin, "{") &&
                         closingOf(tokens, range.begin) == range.end - 1;
    if (wrapped)
        return resolve(file, {range.begin + 1, range.end - 1});
    if (range.end - range.begin >= 4 && is(tokens, range.begin, "std") &&
        is(tokens, range.begin + 1, "::") && is(tokens, range.begin + 2, "string") &&
        is(tokens, range.begin + 3, "(") && closingOf(tokens, range.begin + 3) == range.end - 1)
        return resolve(file, {range.begin + 4, range.end - 1});
    // cond ? a : b, with further choices nested in b.
    const std::vector<Range> beforeChoice = splitTop(tokens, range, "?");
    if (beforeChoice.size() > 1) {
        const Range rest = {beforeChoice[1].begin, range.end};
        // pending counts nested choices whose : is still to come. In a ? b ? "x" : "y" : "z" the
        // second ? makes it 1, the first : uses that up, and the second : splits, for the texts x,
        // y and z. The condition is not looked at, so both sides count.
        int pending = 0;
        int depth = 0;
        for (size_t i = rest.begin; i < rest.end; ++i) {
            if (isOpening(tokens[i]))
                ++depth;
            else if (isClosing(tokens[i]))
                --depth;
            else if (depth == 0 && is(tokens, i, "?"))
                ++pending;
            else if (depth == 0 && is(tokens, i, ":") && pending-- == 0) {
                std::optional<std::set<std::string>> chosen = resolve(file, {rest.begin, i});
                const std::optional<std::set<std::string>> other = resolve(file, {i + 1, rest.end});
                if (!chosen || !other)
                    return std::nullopt;
                chosen->insert(other->begin(), other->end());
                return chosen;
            }
        }
        return std::nullopt;
    }
    if (is(tokens, range.begin, "{") && closingOf(tokens, range.begin) == range.end - 1) {
        std::set<std::string> values;
        // An empty list has to be caught here, because splitting it gives one empty part, which
        // does not resolve.
        if (range.end - range.begin == 2)
            return values;
        for (const Range& part : splitTop(tokens, {range.begin + 1, range.end - 1}, ",")) {
            const std::optional<std::set<std::string>> one = resolve(file, part);
            if (!one)
                return std::nullopt;
            values.insert(one->begin(), one->end());
        }
        return values;
    }
    const std::vector<Range> sum = splitTop(tokens, range, "+");
    if (sum.size() > 1)
        return resolveJoined(file, sum);
    if (range.end - range.begin == 1 && is(tokens, range.begin, "nullptr"))
        return std::set<std::string>();
    if (range.end - range.begin == 1 && tokens[range.begin].kind == Kind::Identifier) {
        const auto constant = file.constants.find(tokens[range.begin].text);
        if (constant == file.constants.end())
            return std::nullopt;
        return std::set<std::string>{constant->second};
    }
    // Neighbouring literals are joined as the compiler joins them: "a/" "b" gives a/b. Another
    // kind of token among them, such as a call, means the text is not written out.
    std::string literal;
    for (size_t i = range.begin; i < range.end; ++i) {
        if (tokens[i].kind != Kind::String)
            return std::nullopt;
        literal += tokens[i].text;
    }
    return std::set<std::string>{literal};
}

// Names given one text in a constant: const char* const kName = "text";, const std::string
// prefix = std::string(kName) + "/"; and the like. A name given two different texts is left out.
void addConstants(File& file) {
    const std::vector<Token>& tokens = file.tokens;
    std::set<std::string> ambiguous;
    for (size_t i = 0; i + 2 < tokens.size(); ++i) {
        if (tokens[i].kind != Kind::Identifier)
            continue;
        size_t equals = i + 1;
        if (is(tokens, equals, "[") && is(tokens, equals + 1, "]"))
            equals += 2;
        if (!is(tokens, equals, "=") || is(tokens, equals + 1, "="))
            continue;
        bool constant = false;
        for (size_t back = i; back-- > 0;) {
            if (is(tokens, back, ";") || is(tokens, back, "{") || is(tokens, back, "}"))
                break;
            constant = constant || is(tokens, back, "const") || is(tokens, back, "constexpr");
        }
        size_t end = equals + 1;
        // Steps over bracketed groups whole, so a comma inside a call or list does not end the
        // value. An unclosed bracket takes end past the last token, and the check below drops the
        // name.
        while (end < tokens.size() && !is(tokens, end, ";") && !is(tokens, end, ","))
            end = isOpening(tokens[end]) ? closingOf(tokens, end) + 1 : end + 1;
        if (!constant || end >= tokens.size())
            continue;
        // resolve() sees the constants gathered so far, so one built from another has to come
        // after it in the text.
        const std::optional<std::set<std::string>> value = resolve(file, {equals + 1, end});
        if (!value || value->size() != 1)
            continue;
        const auto known = file.constants.emplace(tokens[i].text, *value->begin());
        if (!known.second && known.first->second != *value->begin())
            ambiguous.insert(tokens[i].text);
    }
    // Removed after the walk and not on the spot, since a third definition would otherwise find
    // the name free and enter it again.
    for (const std::string& name : ambiguous)
        file.constants.erase(name);
}

// A function that hands its parameter, after a prefix, to a lookup.
struct Forwarder {
    const File* file;
    bool local;
    std::string qualifier;
    std::string name;
    // For title(const std::string& key) that calls get("title/" + key), parameter is 0 and prefix
    // is title/.
    size_t parameter;
    std::string prefix;
    // The prefix is left out, so a function's parameter is entered once, with the prefix found
    // first. That keeps the set finite when a function calls itself with a longer prefix.
    bool operator<(const Forwarder& other) const {
        return std::tie(file, qualifier, name, parameter) <
               std::tie(other.file, other.qualifier, other.name, other.parameter);
    }
};

// A place where a key goes to the table, directly or through forwarders. prefix is the text those
// forwarders put in front of the argument.
struct Site {
    const File* file;
    size_t start;  // the first token of the lookup's expression
    size_t end;    // its closing parenthesis
    Range argument;
    std::string prefix;
};

bool isDeclaration(const std::vector<Token>& tokens, size_t nameIndex) {
    if (nameIndex == 0)
        return false;
    // The token before the name tells: after string, & or > it is being declared, after return or
    // = it is being called. That keeps the forwarder's own definition out of its call sites.
    const Token& before = tokens[nameIndex - 1];
    if (before.kind == Kind::Identifier)
        return !isKeyword(before.text);
    return before.text == "*" || before.text == "&" || before.text == ">" || before.text == "~";
}

void addCallSites(const File& file, const Forwarder& forwarder, std::vector<Site>& sites) {
    const std::vector<Token>& tokens = file.tokens;
    for (size_t i = 0; i + 1 < tokens.size(); ++i) {
        if (tokens[i].kind != Kind::Identifier || tokens[i].text != forwarder.name ||
            !is(tokens, i + 1, "("))
            continue;
        // With a qualifier the name in front has to match, and a function of an unnamed namespace
        // is not reached that way. Without one, a call in another file counts if that file has the
        // forwarder's class or namespace among its scopes.
        const bool qualified = i >= 2 && is(tokens, i - 1, "::");
        size_t start = i;
        if (qualified) {
            if (forwarder.local || tokens[i - 2].text != forwarder.qualifier)
                continue;
            start = i - 2;
        } else if (&file != forwarder.file && (forwarder.local || forwarder.qualifier.empty() ||
                                               file.scopes.count(forwarder.qualifier) == 0)) {
            continue;
        }
        if (isDeclaration(tokens, start))
            continue;
        const size_t close = closingOf(tokens, i + 1);
        const std::vector<Range> arguments = splitTop(tokens, {i + 2, close}, ",");
        if (forwarder.parameter >= arguments.size() || arguments[forwarder.parameter].empty())
            continue;
        // One more qualifier is taken into the expression, for a::B::title(key), because
        // formatArgumentsAround() looks at the tokens right in front of start.
        if (start >= 2 && is(tokens, start - 1, "::") && tokens[start - 2].kind == Kind::Identifier)
            start -= 2;
        sites.push_back({&file, start, close, arguments[forwarder.parameter], forwarder.prefix});
    }
}

// Direct calls of the table's get(), and uses of the table the scan cannot follow.
void addTableSites(const File& file, std::vector<Site>& sites,
                   std::vector<std::string>* unfollowed) {
    const std::vector<Token>& tokens = file.tokens;
    for (size_t i = 0; i + 3 < tokens.size(); ++i) {
        size_t arrow = 0;
        size_t start = i;
        if (is(tokens, i, "LocalizeString") && is(tokens, i + 1, "::") &&
            is(tokens, i + 2, "getInstance") && is(tokens, i + 3, "(") && is(tokens, i + 4, ")")) {
            if (i >= 2 && is(tokens, i - 1, "::"))
                start = i - 2;
            if (is(tokens, i + 5, "->"))
                arrow = i + 5;
            // The instance is accounted for in three ways: put into a known table variable,
            // followed by get or load, or in the definition of getInstance() itself. Other uses go
            // into unfollowed with path and line, since keys could be asked for there unseen.
            const bool held = start >= 2 && is(tokens, start - 1, "=") &&
                              file.tableVariables.count(tokens[start - 2].text) != 0;
            const bool defined = is(tokens, i + 5, "{");
            const bool followed =
                arrow != 0 && (is(tokens, arrow + 1, "get") || is(tokens, arrow + 1, "load"));
            if (!held && !defined && !followed && unfollowed != nullptr)
                unfollowed->push_back(file.source->path + ":" + std::to_string(tokens[i].line));
        } else if (tokens[i].kind == Kind::Identifier &&
                   file.tableVariables.count(tokens[i].text) && is(tokens, i + 1, "->")) {
            arrow = i + 1;
        }
        if (arrow == 0 || !is(tokens, arrow + 1, "get") || !is(tokens, arrow + 2, "("))
            continue;
        const size_t close = closingOf(tokens, arrow + 2);
        sites.push_back({&file, start, close, {arrow + 3, close}, ""});
    }
}

const Function* enclosingFunction(const File& file, size_t index) {
    const Function* inner = nullptr;
    for (const Function& function : file.functions)
        if (function.bodyBegin < index && index < function.bodyEnd &&
            (inner == nullptr || function.bodyBegin > inner->bodyBegin))
            inner = &function;
    return inner;
}

// When the site hands on a parameter of its function (p, p[i], prefix + p): that parameter's
// index and the prefix.
std::optional<std::pair<size_t, std::string>> forwardedParameter(const Site& site) {
    const Function* function = enclosingFunction(*site.file, site.start);
    if (function == nullptr)
        return std::nullopt;
    const std::vector<Token>& tokens = site.file->tokens;
    // The parameter has to come last in the sum. "quest/" + id gives the prefix quest/, while id +
    // "_name" hands on no parameter, and the site is then reported where it stands.
    std::vector<Range> parts = splitTop(tokens, site.argument, "+");
    const Range last = parts.back();
    parts.pop_back();
    const bool element = last.end - last.begin > 1 && is(tokens, last.begin + 1, "[") &&
                         closingOf(tokens, last.begin + 1) == last.end - 1;
    if (last.end - last.begin != 1 && !element)
        return std::nullopt;
    for (size_t p = 0; p < function->parameters.size(); ++p) {
        if (function->parameters[p] != tokens[last.begin].text)
            continue;
        // The prefix from further down the chain comes first: if title() puts title/ before its
        // key and is called with "shop/" + id, the key reads title/shop/ and then id.
        std::string prefix = site.prefix;
        if (!parts.empty()) {
            const std::optional<std::set<std::string>> head = resolveJoined(*site.file, parts);
            if (!head || head->size() != 1)
                return std::nullopt;
            prefix += *head->begin();
        }
        return std::make_pair(p, prefix);
    }
    return std::nullopt;
}

std::string folded(const std::string& text) {
    std::string out;
    for (char c : text) {
        const bool blank = std::isspace(static_cast<unsigned char>(c)) != 0;
        if (blank && (out.empty() || out.back() == ' '))
            continue;
        out += blank ? ' ' : c;
    }
    while (!out.empty() && out.back() == ' ')
        out.pop_back();
    return out;
}

// The number of values a StringUtils::format call around the site passes, or -1.
int formatArgumentsAround(const Site& site) {
    const std::vector<Token>& tokens = site.file->tokens;
    // The lookup has to be the first argument, with the values in braces right after it:
    // format(table->get("a"), {x, y}) gives 2 and {} gives 0. Other shapes give -1.
    if (site.start < 2 || !is(tokens, site.start - 1, "(") ||
        !(is(tokens, site.start - 2, "format") || is(tokens, site.start - 2, "formatExactly")))
        return -1;
    const size_t open = site.end + 2;
    if (!is(tokens, site.end + 1, ",") || !is(tokens, open, "{"))
        return -1;
    const size_t close = closingOf(tokens, open);
    return close == open + 1 ? 0
                             : static_cast<int>(splitTop(tokens, {open + 1, close}, ",").size());
}

// The constant joined in front of the literal at index: kPrefix + "x", std::string(kPrefix) + "x".
std::string prefixBefore(const std::vector<Token>& tokens,
                         const std::map<std::string, std::string>& constants, size_t index) {
    if (index < 2 || !is(tokens, index - 1, "+"))
        return "";
    // The token before the +. When that is the bracket that closes std::string(kPrefix), name
    // moves one back, on to the constant.
    size_t name = index - 2;
    if (is(tokens, name, ")") && name >= 5 && is(tokens, name - 2, "(") &&
        is(tokens, name - 3, "string") && is(tokens, name - 4, "::") && is(tokens, name - 5, "std"))
        name -= 1;
    const auto constant = constants.find(tokens[name].text);
    return tokens[name].kind == Kind::Identifier && constant != constants.end() ? constant->second
                                                                                : "";
}

}  // namespace

Result scan(const std::vector<Source>& sources) {
    // Sized once and not grown later: sites and forwarders keep pointers to the elements.
    std::vector<File> files(sources.size());
    for (size_t f = 0; f < sources.size(); ++f) {
        File& file = files[f];
        file.source = &sources[f];
        file.tokens = tokenize(sources[f].text);
        file.functions = functionsOf(file.tokens);
        addConstants(file);
        const std::vector<Token>& tokens = file.tokens;
        for (size_t i = 0; i + 4 < tokens.size(); ++i)
            if (tokens[i].kind == Kind::Identifier && is(tokens, i + 1, "=") &&
                ((is(tokens, i + 2, "vlt") && is(tokens, i + 4, "LocalizeString")) ||
                 is(tokens, i + 2, "LocalizeString")))
                file.tableVariables.insert(tokens[i].text);
        for (const Namespace& space : namespacesOf(tokens))
            file.scopes.insert(space.name);
        for (const Function& function : file.functions)
            file.scopes.insert(function.qualifier);
        for (size_t i = 0; i + 1 < tokens.size(); ++i) {
            if (is(tokens, i, "public") && tokens[i + 1].kind == Kind::Identifier)
                file.scopes.insert(tokens[i + 1].text);
            const size_t used = is(tokens, i + 1, "namespace") ? i + 2 : i + 1;
            if (is(tokens, i, "using") && used < tokens.size() &&
                tokens[used].kind == Kind::Identifier)
                file.scopes.insert(tokens[used].text);
        }
    }
    // A source file also sees what its own header opens and derives from.
    for (File& file : files) {
        const std::string& path = file.source->path;
        // Headers are skipped by this loop, so their scopes stay as gathered and the order of the
        // files makes no difference.
        if (path.size() < 4 || path.compare(path.size() - 4, 4, ".cpp") != 0)
            continue;
        const std::string header = path.substr(0, path.size() - 4) + ".h";
        for (const File& other : files)
            if (other.source->path == header)
                file.scopes.insert(other.scopes.begin(), other.scopes.end());
    }

    std::set<Forwarder> forwarders;
    std::vector<Site> sites;
    Result result;
    // Repeats until a round finds no new forwarder, as a forwarder's callers may forward in turn.
    // With page(key) calling title(key), and title() calling get(), round one finds title, round
    // two page, and round three nothing new. The sites are built afresh each time, so the last
    // round leaves a full list without repeats.
    for (bool grown = true; grown;) {
        grown = false;
        sites.clear();
        result.unfollowed.clear();
        for (const File& file : files) {
            addTableSites(file, sites, &result.unfollowed);
            for (const Forwarder& forwarder : forwarders)
                addCallSites(file, forwarder, sites);
        }
        for (const Site& site : sites) {
            const auto parameter = forwardedParameter(site);
            if (!parameter)
                continue;
            const Function* function = enclosingFunction(*site.file, site.start);
            const Forwarder forwarder = {site.file,      function->local,  function->qualifier,
                                         function->name, parameter->first, parameter->second};
            // insert() stands left of ||, so it runs even when grown is already true.
            grown = forwarders.insert(forwarder).second || grown;
        }
    }

    for (const Site& site : sites) {
        // A site that forwards a parameter has no key of its own; the calls of its function are
        // sites too and carry the keys.
        if (forwardedParameter(site))
            continue;
        const File& file = *site.file;
        Lookup lookup;
        lookup.path = file.source->path;
        lookup.line = file.tokens[site.argument.begin].line;
        lookup.argument = folded(file.source->text.substr(
            file.tokens[site.argument.begin].begin,
            file.tokens[site.argument.end - 1].end - file.tokens[site.argument.begin].begin));
        const std::optional<std::set<std::string>> keys = resolve(file, site.argument);
        // read tells an argument that could not be resolved from one that names no key: both leave
        // keys empty.
        lookup.read = keys.has_value();
        if (keys)
            for (const std::string& key : *keys)
                lookup.keys.push_back(site.prefix + key);
        lookup.formatArguments = formatArgumentsAround(site);
        result.lookups.push_back(lookup);
    }
    return result;
}

std::vector<std::string> keyLiteralsOf(const std::string& text, const std::string& anchor) {
    const Source source = {"", text};
    File file;
    file.source = &source;
    file.tokens = tokenize(text);
    addConstants(file);
    const std::vector<Token>& tokens = file.tokens;
    const std::map<std::string, std::string>& constants = file.constants;
    // The anchor is tokenized like the text, so spacing and comments do not matter to the match.
    // Without a match i reaches the end and the result is empty.
    const std::vector<Token> wanted = tokenize(anchor);
    std::vector<std::string> keys;
    size_t i = 0;
    auto matches = [&](size_t at) {
        for (size_t k = 0; k < wanted.size(); ++k)
            if (at + k >= tokens.size() || tokens[at + k].kind != wanted[k].kind ||
                tokens[at + k].text != wanted[k].text)
                return false;
        return true;
    };
    while (i < tokens.size() && !matches(i))
        ++i;
    int depth = 0;
    for (; i < tokens.size(); ++i) {
        const Token& token = tokens[i];
        // Literals of lower-case letters, digits, _, / and % pass as keys; one with a capital or a
        // blank does not.
        if (token.kind == Kind::String && !token.text.empty() &&
            token.text.find_first_not_of("abcdefghijklmnopqrstuvwxyz0123456789_/%") ==
                std::string::npos)
            keys.push_back(prefixBefore(tokens, constants, i) + token.text);
        // An anchor inside an expression meets closing brackets it did not open: depth < 0.
        if (isOpening(token)) {
            ++depth;
        } else if (isClosing(token)) {
            // A } back at depth 0 or below ends the stretch, as at the end of a function's body.
            // Before ; it closes an initializer and the next token ends the stretch; before , the
            // expression goes on.
            if (--depth <= 0 && token.text == "}" && !is(tokens, i + 1, ";") &&
                !is(tokens, i + 1, ","))
                break;
        } else if (depth <= 0 && is(tokens, i, ";")) {
            break;
        }
    }
    return keys;
}

int conversionCount(const std::string& pattern) {
    int count = 0;
    for (size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] != '%')
            continue;
        // %% is a literal percent sign and is passed over as a pair, so %d of 100%% counts 1. A
        // lone % at the end counts as well.
        if (i + 1 < pattern.size() && pattern[i + 1] == '%') {
            ++i;
            continue;
        }
        ++count;
    }
    return count;
}

}  // namespace TextKeyScan

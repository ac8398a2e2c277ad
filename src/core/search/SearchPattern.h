#pragma once

#include <QString>
#include <QStringView>
#include <vector>

namespace qv
{

// The pattern a free-text search looks for: the search text itself, between
// two stars, in upper case. In the text "*" stands for any run of characters,
// "?" for any one character, "#" for any one digit and a list in square
// brackets for one character of the list ("[!...]" for one not in it; "A-Z"
// in a list is a range). Every other character stands for itself. The values
// it is matched against are put in upper case as well, so letters match
// without regard to case.
class SearchPattern
{
public:
    explicit SearchPattern(const QString& searchText);

    // Whether a value's text form (not yet in upper case) fits.
    bool matches(const QString& text) const;
    // The same for a value the engine hands over as UTF-8. Plain ASCII is
    // tested on the bytes, anything else through the text form.
    bool matchesUtf8(const char* data, int size) const;

    // True when the pattern is "*", a run of plain characters and "*", which
    // is then tested as a substring.
    bool isSubstring() const { return substring_; }
    // The plain characters of such a pattern, in upper case, when they are
    // all ASCII; null otherwise.
    QString asciiSubstring() const { return needleAscii_ ? needle_ : QString(); }

private:
    enum class Kind { Char, AnyOne, AnyRun, Digit, Set };
    struct Range {
        char16_t first;
        char16_t last;
    };
    struct Token {
        Kind kind = Kind::Char;
        char16_t ch = 0;
        bool negate = false;
        std::vector<Range> ranges;
        bool fits(char16_t c) const;
    };

    template <typename Text> bool globMatch(const Text& text, int size) const;
    bool substringAscii(const char* data, int size) const;

    std::vector<Token> tokens_;
    bool substring_ = false;
    QString needle_;           // the plain characters of a substring pattern
    QByteArray asciiNeedle_;   // the same, when it is plain ASCII
    bool needleAscii_ = false; // a needle with other characters never fits ASCII text
};

} // namespace qv

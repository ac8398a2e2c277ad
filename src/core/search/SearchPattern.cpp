/*
 * Turns a search text once into a list of tokens, then tests values against it as often as needed
 * without changing it. A pattern that comes down to plain characters between two stars also gets a
 * needle and is tested as a substring; any other goes through globMatch. Text is put in upper case
 * whole before the test, whereas pure ASCII bytes are raised one at a time as they are read, which
 * spares a conversion. Both ways share the matcher through two small readers that offer the same
 * indexing.
 */
#include "SearchPattern.h"

#include <array>

namespace qv
{

namespace
{

constexpr std::array<char, 256> makeUpperTable()
{
    std::array<char, 256> t{};
    for (int i = 0; i < 256; ++i)
        t[i] = char(i >= 'a' && i <= 'z' ? i - 'a' + 'A' : i);
    return t;
}

constexpr std::array<char, 256> kUpper = makeUpperTable();

inline char upperAscii(char c)
{
    // Where char is signed, a byte of 0x80 or more would be a negative index without the cast.
    return kUpper[static_cast<unsigned char>(c)];
}

bool isAscii(const char* data, int size)
{
    for (int i = 0; i < size; ++i)
        if (static_cast<unsigned char>(data[i]) >= 0x80)
            return false;
    return true;
}

// Text already in upper case.
struct UpperText {
    // Borrowed, so the upper-cased string must outlive the match.
    const QChar* data;
    char16_t operator[](int i) const { return data[i].unicode(); }
};

// ASCII bytes, put in upper case as they are read.
struct AsciiText {
    const char* data;
    char16_t operator[](int i) const { return char16_t(upperAscii(data[i])); }
};

} // namespace

bool SearchPattern::Token::fits(char16_t c) const
{
    switch (kind) {
    case Kind::Char:
        return c == ch;
    case Kind::AnyOne:
        return true;
    case Kind::Digit:
        return c >= u'0' && c <= u'9';
    case Kind::Set: {
        bool inList = false;
        for (const Range& r : ranges)
            if (c >= r.first && c <= r.last) {
                inList = true;
                break;
            }
        // An empty negated list, "[!]", finds nothing in its ranges and so fits any one character.
        return inList != negate;
    }
    // globMatch handles a star before it asks fits, since a star may take no character at all.
    case Kind::AnyRun:
        break;
    }
    return false;
}

SearchPattern::SearchPattern(const QString& searchText)
{
    // The added stars let the text stand anywhere in a value. Upper case covers list bounds too,
    // so "[a-f]" is kept as A to F.
    const QString p = (QLatin1Char('*') + searchText + QLatin1Char('*')).toUpper();
    const int n = int(p.size());
    for (int i = 0; i < n; ++i) {
        const char16_t c = p.at(i).unicode();
        Token t;
        if (c == u'*') {
            // Neighbouring stars merge, so an empty search text leaves a single star, which is
            // both first and last token and fits every value.
            if (!tokens_.empty() && tokens_.back().kind == Kind::AnyRun)
                continue;
            t.kind = Kind::AnyRun;
        } else if (c == u'?') {
            t.kind = Kind::AnyOne;
        } else if (c == u'#') {
            t.kind = Kind::Digit;
        } else if (c == u'[' && p.indexOf(QLatin1Char(']'), i + 1) > i) {
            const int close = int(p.indexOf(QLatin1Char(']'), i + 1));
            int j = i + 1;
            t.kind = Kind::Set;
            if (j < close && p.at(j) == QLatin1Char('!')) {
                t.negate = true;
                ++j;
            }
            while (j < close) {
                const char16_t first = p.at(j).unicode();
                // A range needs a character on both sides of the dash: in "[A-]" the A and the
                // dash are two single entries. Reversed bounds are swapped, so "[9-0]" equals
                // "[0-9]".
                if (j + 2 < close && p.at(j + 1) == QLatin1Char('-')) {
                    const char16_t last = p.at(j + 2).unicode();
                    t.ranges.push_back({std::min(first, last), std::max(first, last)});
                    j += 3;
                } else {
                    t.ranges.push_back({first, first});
                    ++j;
                }
            }
            i = close;
            // An empty list stands for nothing at all.
            if (t.ranges.empty() && !t.negate)
                continue;
        } else {
            t.kind = Kind::Char;
            t.ch = c;
        }
        tokens_.push_back(std::move(t));
    }

    // "*", plain characters, "*": a substring test.
    substring_ = tokens_.size() >= 1 && tokens_.front().kind == Kind::AnyRun &&
                 tokens_.back().kind == Kind::AnyRun;
    for (std::size_t i = 1; substring_ && i + 1 < tokens_.size(); ++i)
        if (tokens_[i].kind != Kind::Char)
            substring_ = false;
    if (substring_) {
        for (std::size_t i = 1; i + 1 < tokens_.size(); ++i)
            needle_.append(QChar(tokens_[i].ch));
        // An empty needle counts as ASCII, which lets the lone star match on the byte path as
        // well.
        needleAscii_ = true;
        for (const QChar ch : needle_)
            if (ch.unicode() >= 0x80)
                needleAscii_ = false;
        if (needleAscii_)
            asciiNeedle_ = needle_.toLatin1();
    }
}

// Walks the text once and, on a mismatch, lets the latest star take one more character and retries
// from there; earlier stars need no second try. With "*A#*" and "AA1", the first A fits but the
// second is no digit, so the star takes the first A, then A and 1 fit and the closing star ends
// the match.
template <typename Text> bool SearchPattern::globMatch(const Text& text, int size) const
{
    const int count = int(tokens_.size());
    int i = 0;
    int t = 0;
    int starToken = -1;
    int starText = 0;
    while (i < size) {
        if (t < count && tokens_[t].kind == Kind::AnyRun) {
            starToken = t++;
            starText = i;
        } else if (t < count && tokens_[t].fits(text[i])) {
            ++i;
            ++t;
        } else if (starToken >= 0) {
            t = starToken + 1;
            i = ++starText;
        } else {
            return false;
        }
    }
    // Stars left over when the text ends may stand for nothing; any other token left means no
    // match.
    while (t < count && tokens_[t].kind == Kind::AnyRun)
        ++t;
    return t == count;
}

bool SearchPattern::substringAscii(const char* data, int size) const
{
    const int n = int(asciiNeedle_.size());
    if (n == 0)
        return true;
    const char* needle = asciiNeedle_.constData();
    const char first = needle[0];
    // The bound leaves n bytes from i on, so the inner loop stays inside the data and a value
    // shorter than the needle is never read.
    for (int i = 0; i + n <= size; ++i) {
        if (upperAscii(data[i]) != first)
            continue;
        int k = 1;
        while (k < n && upperAscii(data[i + k]) == needle[k])
            ++k;
        if (k == n)
            return true;
    }
    return false;
}

bool SearchPattern::matches(const QString& text) const
{
    // Upper-casing can change the length ("ß" becomes "SS"), so the size passed on is that of the
    // result.
    const QString upper = text.toUpper();
    if (substring_)
        return upper.contains(needle_);
    return globMatch(UpperText{upper.constData()}, int(upper.size()));
}

bool SearchPattern::matchesUtf8(const char* data, int size) const
{
    // Only in ASCII is one byte one character, which "?" and the lists rely on.
    if (!isAscii(data, size))
        return matches(QString::fromUtf8(data, size));
    if (substring_)
        return needleAscii_ && substringAscii(data, size);
    return globMatch(AsciiText{data}, size);
}

} // namespace qv

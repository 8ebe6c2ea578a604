/*
 * Splits a request target into its query and undoes the query's percent-escapes and plus signs.
 * decodeInto does all the decoding: it writes into a string sized to the input and shrinks it at
 * the end. percentDecode and percentDecodeLenient wrap its strict and lenient modes. parse splits
 * the query at '&' and '=', decodes each key and value, and records for each pair whether decoding
 * succeeded.
 */
#include "site/QueryString.h"

#include <algorithm>

namespace site::QueryString {

namespace {

// Value of one hexadecimal digit of either case, or -1 for any other character.
int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

// Returns false at the first invalid escape; with lenient set it copies the
// escape unchanged instead and carries on. Plain runs are copied whole: the
// quote service decodes every pair of every request.
bool decodeInto(std::string_view text, std::string &out, bool lenient)
{
    out.resize(text.size()); // decoding never lengthens
    char *to = out.data();
    for (std::size_t i = 0; i < text.size();) {
        std::size_t runEnd = i;
        while (runEnd < text.size() && text[runEnd] != '%' && text[runEnd] != '+')
            ++runEnd;
        to = std::copy(text.data() + i, text.data() + runEnd, to);
        i = runEnd;
        if (i == text.size())
            break;
        if (text[i] == '+') {
            *to++ = ' ';
            ++i;
            continue;
        }
        // An escape needs two characters after the '%'. For example, "a%41" decodes to "aA", while
        // "a%4" at the end of the text fails here.
        const bool twoDigits = i + 2 < text.size();
        const int hi = twoDigits ? hexValue(text[i + 1]) : -1;
        const int lo = twoDigits ? hexValue(text[i + 2]) : -1;
        if (hi < 0 || lo < 0) {
            if (!lenient) {
                out.clear();
                return false;
            }
            *to++ = '%';
            ++i;
            continue;
        }
        *to++ = static_cast<char>(hi * 16 + lo);
        i += 3;
    }
    out.resize(static_cast<std::size_t>(to - out.data()));
    return true;
}

} // namespace

std::string_view queryOf(std::string_view target)
{
    // Anything from '#' onward is a fragment and is dropped before looking for '?'. With no '?',
    // the query is empty.
    const auto hash = target.find('#');
    if (hash != std::string_view::npos)
        target = target.substr(0, hash);
    const auto question = target.find('?');
    return question == std::string_view::npos ? std::string_view() : target.substr(question + 1);
}

std::optional<std::string> percentDecode(std::string_view text)
{
    std::string out;
    if (!decodeInto(text, out, false))
        return std::nullopt;
    return out;
}

std::string percentDecodeLenient(std::string_view text)
{
    std::string out;
    decodeInto(text, out, true);
    return out;
}

std::vector<Pair> parse(std::string_view query, bool lenient)
{
    std::vector<Pair> pairs;
    // Reserves one pair per '&' plus one. Empty pieces, such as the one in "a=1&&b=2", are
    // skipped, so this may reserve more than is used.
    pairs.reserve(static_cast<std::size_t>(std::count(query.begin(), query.end(), '&')) + 1);
    while (!query.empty()) {
        const auto amp = query.find('&');
        const std::string_view piece = query.substr(0, amp);
        query = amp == std::string_view::npos ? std::string_view() : query.substr(amp + 1);
        if (piece.empty())
            continue;
        const auto eq = piece.find('=');
        const std::string_view rawKey = piece.substr(0, eq);
        // A piece without '=' yields its whole text as the key and an empty value.
        const std::string_view rawValue =
            eq == std::string_view::npos ? std::string_view() : piece.substr(eq + 1);
        Pair pair;
        pair.keyValid = decodeInto(rawKey, pair.key, lenient);
        pair.valueValid = decodeInto(rawValue, pair.value, lenient);
        pairs.push_back(std::move(pair));
    }
    return pairs;
}

} // namespace site::QueryString

/*
 * Checks and converts Chinese text that arrives as either UTF-8 or GB18030 bytes, and prepares
 * UTF-8 for display. utf8SequenceLength walks the bytes one sequence at a time; validation, the
 * lenient decode and the control-character scan all build on it. GB18030 goes through iconv with
 * one descriptor per thread. The strict decoder tries GB18030 first and fails on bytes that
 * neither encoding accepts; the lenient one tries UTF-8 first and always returns text.
 */
#include "site/TextCodec.h"

#include "quote/core/QuoteLimits.h"

#include <algorithm>
#include <iconv.h>

namespace site::TextCodec {

namespace {

// Length of the UTF-8 sequence starting at bytes[i], or 0 if it is invalid
// (overlong forms, surrogates and values above U+10FFFF are invalid).
std::size_t utf8SequenceLength(std::string_view bytes, std::size_t i)
{
    const auto b = [&](std::size_t k) { return static_cast<unsigned char>(bytes[k]); };
    const unsigned char c = b(i);
    // Each multi-byte form checks rest before reading continuation bytes, so a sequence cut off at
    // the end is invalid and nothing past the end is read.
    const std::size_t rest = bytes.size() - i;
    if (c < 0x80)
        return 1;
    const auto cont = [&](std::size_t k) { return (b(k) & 0xC0) == 0x80; };
    // C0 and C1 can only start overlong forms, so two-byte leads begin at C2; for example, C3 A9
    // gives 2.
    if (c >= 0xC2 && c <= 0xDF)
        return rest >= 2 && cont(i + 1) ? 2 : 0;
    if (c >= 0xE0 && c <= 0xEF) {
        if (rest < 3 || !cont(i + 1) || !cont(i + 2))
            return 0;
        // E0 followed by a byte below A0 is an overlong form; ED followed by a byte above 9F
        // encodes a surrogate.
        if (c == 0xE0 && b(i + 1) < 0xA0)
            return 0;
        if (c == 0xED && b(i + 1) > 0x9F)
            return 0;
        return 3;
    }
    if (c >= 0xF0 && c <= 0xF4) {
        if (rest < 4 || !cont(i + 1) || !cont(i + 2) || !cont(i + 3))
            return 0;
        // F0 followed by a byte below 90 is overlong, F4 followed by a byte above 8F exceeds
        // U+10FFFF, and leads F5 to FF fall through to 0.
        if (c == 0xF0 && b(i + 1) < 0x90)
            return 0;
        if (c == 0xF4 && b(i + 1) > 0x8F)
            return 0;
        return 4;
    }
    return 0;
}

bool isAscii(std::string_view bytes)
{
    for (char c : bytes) {
        if (static_cast<unsigned char>(c) >= 0x80)
            return false;
    }
    return true;
}

} // namespace

bool isValidUtf8(std::string_view bytes)
{
    for (std::size_t i = 0; i < bytes.size();) {
        const std::size_t n = utf8SequenceLength(bytes, i);
        if (n == 0)
            return false;
        i += n;
    }
    return true;
}

std::optional<std::string> gb18030ToUtf8(std::string_view bytes)
{
    // ASCII input is returned without calling iconv, so it converts even when no descriptor could
    // be opened.
    if (isAscii(bytes))
        return std::string(bytes);
    // A descriptor may not be shared between threads: one per thread, kept
    // for the thread's life and reset before each use.
    struct Descriptor
    {
        iconv_t cd = iconv_open("UTF-8", "GB18030");
        ~Descriptor()
        {
            if (cd != reinterpret_cast<iconv_t>(-1))
                iconv_close(cd);
        }
    };
    thread_local Descriptor descriptor;
    iconv_t cd = descriptor.cd;
    if (cd == reinterpret_cast<iconv_t>(-1))
        return std::nullopt;
    // Clears any shift state left by an earlier call on this thread that failed midway.
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    // No code grows by more than half in UTF-8: two bytes become three, four
    // stay four, one stays one. So one call converts the whole text.
    std::string out(bytes.size() * 3 / 2, '\0');
    char *in = const_cast<char *>(bytes.data());
    std::size_t inLeft = bytes.size();
    char *dst = out.data();
    std::size_t outLeft = out.size();
    if (iconv(cd, &in, &inLeft, &dst, &outLeft) == static_cast<std::size_t>(-1))
        return std::nullopt; // EILSEQ or a truncated sequence (EINVAL)
    // Keeps only the bytes actually written: one two-byte GB18030 character gets a 3-byte buffer
    // and fills it, leaving 0 bytes to trim.
    out.resize(out.size() - outLeft);
    return out;
}

std::optional<std::string> decodeChineseStrict(std::string_view bytes)
{
    // GB18030 is tried first, so bytes that both encodings accept are read as GB18030.
    if (auto text = gb18030ToUtf8(bytes))
        return text;
    if (isValidUtf8(bytes))
        return std::string(bytes);
    return std::nullopt;
}

std::string decodeChineseLenient(std::string_view bytes)
{
    if (isValidUtf8(bytes))
        return std::string(bytes);
    if (auto text = gb18030ToUtf8(bytes))
        return *text;
    // This is the last resort: valid sequences are copied, and each byte that starts no valid
    // sequence becomes the three-byte replacement sequence, so the result is always valid UTF-8.
    std::string out;
    out.reserve(bytes.size() + 8);
    for (std::size_t i = 0; i < bytes.size();) {
        const std::size_t n = utf8SequenceLength(bytes, i);
        if (n == 0) {
            out += "\xEF\xBF\xBD";
            ++i;
        } else {
            out.append(bytes.substr(i, n));
            i += n;
        }
    }
    return out;
}

std::size_t codePointCount(std::string_view utf8)
{
    std::size_t count = 0;
    for (char c : utf8) {
        // Counts every byte that is not a continuation byte; for example, 'a' followed by a
        // three-byte character gives 2.
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80)
            ++count;
    }
    return count;
}

bool hasControlCharacter(std::string_view utf8)
{
    for (std::size_t i = 0; i < utf8.size();) {
        // An invalid byte counts as a one-byte unit, so the scan moves on and judges that byte by
        // its raw value.
        const std::size_t length = std::max<std::size_t>(1, utf8SequenceLength(utf8, i));
        // The lead byte's payload bits, then six from each continuation byte.
        const auto lead = static_cast<unsigned char>(utf8[i]);
        char32_t c = length == 1 ? lead : lead & (0x7F >> length);
        for (std::size_t k = 1; k < length; ++k)
            c = (c << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
        if (QuoteLimits::isControlCharacter(c))
            return true;
        i += length;
    }
    return false;
}

std::string truncateUtf8(std::string_view utf8, std::size_t maxCodePoints)
{
    std::size_t count = 0;
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        if ((static_cast<unsigned char>(utf8[i]) & 0xC0) == 0x80)
            continue;
        // Stops at the lead byte of code point maxCodePoints + 1 and appends an ellipsis; text
        // with exactly maxCodePoints comes back unchanged.
        if (count == maxCodePoints)
            return std::string(utf8.substr(0, i)) + "…";
        ++count;
    }
    return std::string(utf8);
}

std::string htmlEscape(std::string_view text)
{
    std::string out;
    out.reserve(text.size() + 16);
    // Both quote characters are escaped, so the result can go inside a quoted attribute as well as
    // in element text.
    for (char c : text) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        case '\'':
            out += "&#39;";
            break;
        default:
            out += c;
        }
    }
    return out;
}

} // namespace site::TextCodec

/*
 * Checks the site's request handling end to end: percent-decoding and splitting of query strings,
 * GBK/GB18030 and UTF-8 text decoding, validation of quote requests, price table parsing, estimate
 * arithmetic in fen, and HTML page assembly. Most rows start from one fixed example request,
 * change it through buildQuery and pass the resulting query to parseQuoteRequest. Requests that
 * pass go to estimateQuote with the fixture price table, and some then go on to SitePages
 * rendering. Each *_data slot declares columns and rows, and QtTest runs the slot of the same name
 * once per row, reading the values with QFETCH.
 */
#include "site/Estimate.h"
#include "site/PriceTable.h"
#include "site/QueryString.h"
#include "site/QuoteRequest.h"
#include "site/SitePages.h"
#include "site/TextCodec.h"

#include <QTest>

#include <fstream>
#include <sstream>

using namespace site;

namespace {

// The copy follows the array's size rather than a terminating NUL, so embedded NUL bytes reach the
// site functions unchanged.
std::string toStd(const QByteArray &bytes)
{
    return bytes.toStdString();
}

// The request of the design's example as the desktop program sends it, with
// real region codes and the names escaped as GBK (甲乙丙, 王).
const std::vector<std::pair<std::string, std::string>> exampleRequest = {
    {"bom1", "3"},
    {"bom2", "1"},
    {"bom3", "1"},
    {"bom4", "1"},
    {"bom5", "1"},
    {"bom6", "2"},
    {"bomarea2", "30"},
    {"bomarea3", "12.5"},
    {"bomarea1", "40"},
    {"bomarea4", "8"},
    {"bomarea5", "5"},
    {"bomarea6", "6"},
    {"pho", "12345678901"},
    {"cit1", "110000"},
    {"cit2", "110100"},
    {"cit3", "110101"},
    {"dc", "2"},
    {"findman3", "13"},
    {"kongzhi", "tijiao"},
    {"findman", "1"},
    {"fengge", "3"},
    {"sumcityname", "%BC%D7%D2%D2%B1%FB"},
    {"xingshi", "%CD%F5"},
};

// Applies edits separated by blanks: "key=value" replaces a value, "-key"
// drops the key, "+key=value" appends one more pair, "~" reverses the order.
std::string buildQuery(const std::string &edits)
{
    // Works on a copy, so every call starts from the unedited example and no edit leaks into later
    // rows.
    auto pairs = exampleRequest;
    std::istringstream in(edits);
    std::string edit;
    // Edits are split on whitespace, so no value can contain a blank; a blank must be written as
    // %20, which is why several rows use escapes.
    while (in >> edit) {
        if (edit == "~") {
            std::reverse(pairs.begin(), pairs.end());
            continue;
        }
        // operator>> never yields an empty word, so front() is safe; for a plain "key=value" edit
        // the first character is part of the key and matches neither branch.
        const char op = edit.front();
        const std::string body = (op == '-' || op == '+') ? edit.substr(1) : edit;
        const auto eq = body.find('=');
        const std::string key = body.substr(0, eq);
        // An edit without '=' gives an empty value, so "-pho" names key pho and "findman3=" sets
        // findman3 to the empty string rather than removing it.
        const std::string value = eq == std::string::npos ? std::string() : body.substr(eq + 1);
        // Appending never checks for an existing key, which is how the repeated-key rows get two
        // dc pairs into one query.
        if (op == '+') {
            pairs.emplace_back(key, value);
            continue;
        }
        // Only the first pair with that key is changed or removed; a key that is not present is
        // skipped without error.
        for (auto it = pairs.begin(); it != pairs.end(); ++it) {
            if (it->first == key) {
                if (op == '-')
                    pairs.erase(it);
                else
                    it->second = value;
                // Leaving the loop is required after erase, because the erased iterator must not
                // be incremented.
                break;
            }
        }
    }
    // Values are joined exactly as written, with no escaping, so percent escapes in the edits pass
    // through to the parser untouched.
    std::string query;
    for (const auto &[key, value] : pairs)
        query += (query.empty() ? "" : "&") + key + "=" + value;
    return query;
}

// Every estimate and page test depends on this table, so a load failure aborts the whole run with
// the loader's message instead of failing row by row.
PriceTable fixturePrices()
{
    std::string error;
    auto table = PriceTable::load(SITE_FIXTURE_PRICES, error);
    if (!table)
        qFatal("%s", error.c_str());
    // Returned by value; each caller gets its own table, and pagesEscapeVisitorText loads it
    // twice.
    return *table;
}

// Reads the whole file in binary mode so priceTableErrors can patch the raw text byte for byte; a
// missing file yields an empty string, and the following find then fails.
std::string readText(const char *path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

} // namespace

class TestSiteLogic : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Each *_data slot pairs with the slot of the same name without the suffix.
    void percentDecode_data();
    void percentDecode();
    void querySplitting();
    void chineseDecoding_data();
    void chineseDecoding();
    void utf8Validity_data();
    void utf8Validity();
    void quoteChecks_data();
    void quoteChecks();
    void rejectedValueShown_data();
    void rejectedValueShown();
    void exampleDecodesCompletely();
    void priceTableErrors_data();
    void priceTableErrors();
    void shippedPricesMatchAdvertisedLevels_data();
    void shippedPricesMatchAdvertisedLevels();
    void estimate_data();
    void estimate();
    void estimateLines();
    void formatYuan_data();
    void formatYuan();
    void pagesEscapeVisitorText_data();
    void pagesEscapeVisitorText();
    void layoutAndPlaceholders();
};

// Rows show that '+' becomes a blank, hex digits are accepted in either case, %25 gives a literal
// percent, and %00 yields a real NUL byte; a '%' not followed by two hex digits makes the whole
// input invalid.
void TestSiteLogic::percentDecode_data()
{
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<QByteArray>("decoded");

    QTest::newRow("plain") << QByteArray("abc-._~") << true << QByteArray("abc-._~");
    QTest::newRow("upper hex") << QByteArray("%CD%F5") << true << QByteArray("\xCD\xF5");
    QTest::newRow("lower hex") << QByteArray("%cd%f5") << true << QByteArray("\xCD\xF5");
    QTest::newRow("plus is blank") << QByteArray("a+b") << true << QByteArray("a b");
    QTest::newRow("escaped plus") << QByteArray("a%2Bb") << true << QByteArray("a+b");
    QTest::newRow("escaped percent") << QByteArray("100%25") << true << QByteArray("100%");
    // The explicit length of 3 is needed, otherwise the QByteArray constructor would stop at the
    // NUL.
    QTest::newRow("NUL byte") << QByteArray("a%00b") << true << QByteArray("a\0b", 3);
    QTest::newRow("lone percent") << QByteArray("%") << false << QByteArray();
    QTest::newRow("one digit at end") << QByteArray("ab%4") << false << QByteArray();
    QTest::newRow("not hex") << QByteArray("%G1") << false << QByteArray();
    // "%%41" is rejected because the first '%' is followed by '%' and '4', which is not two hex
    // digits; the second escape is never reached.
    QTest::newRow("percent percent") << QByteArray("%%41") << false << QByteArray();
}

void TestSiteLogic::percentDecode()
{
    QFETCH(QByteArray, input);
    QFETCH(bool, valid);
    QFETCH(QByteArray, decoded);
    // percentDecode returns an empty optional on any bad escape instead of a partly decoded
    // string.
    const auto result = QueryString::percentDecode(toStd(input));
    QCOMPARE(result.has_value(), valid);
    if (valid)
        QCOMPARE(QByteArray::fromStdString(*result), decoded);
    else // the lenient form keeps the text of a bad escape
        QVERIFY(QueryString::percentDecodeLenient(toStd(input)).find('%') != std::string::npos);
}

void TestSiteLogic::querySplitting()
{
    // queryOf returns only the text between '?' and '#'; without a '?' the result is empty.
    QCOMPARE(QueryString::queryOf("/AutoPrice.action?a=1&b=2#frag"), std::string_view("a=1&b=2"));
    QCOMPARE(QueryString::queryOf("/AutoPrice.action"), std::string_view());

    // The empty segment between "&&" produces no pair, so seven '&'-separated pieces give six
    // pairs: a, b, c, d, e and the pair with an empty key.
    const auto pairs = QueryString::parse("a=1&&b=&c&d=x=y&e=%ZZ&=v");
    QCOMPARE(pairs.size(), std::size_t(6));
    QCOMPARE(pairs[0].key, std::string("a"));
    QCOMPARE(pairs[0].value, std::string("1"));
    QCOMPARE(pairs[1].key, std::string("b"));
    QCOMPARE(pairs[1].value, std::string());
    QCOMPARE(pairs[2].key, std::string("c"));
    QCOMPARE(pairs[3].value, std::string("x=y")); // split at the first '=' only
    // A bad escape does not drop the pair; it is kept with valueValid false, so the caller can
    // report the key.
    QVERIFY(!pairs[4].valueValid);
    QCOMPARE(pairs[5].key, std::string());
}

// The strict columns apply only when strictValid is true; the lenient column is always checked, so
// lenient decoding never fails and instead substitutes.
void TestSiteLogic::chineseDecoding_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("strictValid");
    QTest::addColumn<QByteArray>("strict");
    QTest::addColumn<QByteArray>("lenient");

    QTest::newRow("ascii") << QByteArray("Wang") << true << QByteArray("Wang") << QByteArray("Wang");
    QTest::newRow("GBK surname") << QByteArray("\xCD\xF5") << true << QByteArray("王") << QByteArray("王");
    QTest::newRow("GBK region") << QByteArray("\xBC\xD7\xD2\xD2\xB1\xFB") << true << QByteArray("甲乙丙")
                                << QByteArray("甲乙丙");
    // Shows the decoder accepts the four-byte GB18030 form, not only two-byte GBK.
    QTest::newRow("GB18030 four-byte")
        << QByteArray("\x81\x30\x81\x30") << true << QByteArray("\xC2\x80") << QByteArray("\xC2\x80");
    // 9 bytes of UTF-8 are not GBK (odd length): taken as UTF-8.
    QTest::newRow("UTF-8 three characters")
        << QByteArray("王小明") << true << QByteArray("王小明") << QByteArray("王小明");
    // D6 A7 is 支 in GBK and also valid UTF-8 (U+05A7): the program's encoding
    // wins for the quote, a browser's for the chat page.
    QTest::newRow("GBK that is also UTF-8")
        << QByteArray("\xD6\xA7") << true << QByteArray("支") << QByteArray("\xD6\xA7");
    // The lenient form yields U+FFFD (EF BF BD in UTF-8) where strict decoding gives up.
    QTest::newRow("truncated GBK") << QByteArray("\xCD") << false << QByteArray()
                                   << QByteArray("\xEF\xBF\xBD");
    // Each invalid byte becomes its own U+FFFD while the ASCII 'a' is kept, so two bad bytes give
    // two replacement characters.
    QTest::newRow("invalid lead") << QByteArray("a\xFF\xFF") << false << QByteArray()
                                  << QByteArray("a\xEF\xBF\xBD\xEF\xBF\xBD");
}

void TestSiteLogic::chineseDecoding()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, strictValid);
    QFETCH(QByteArray, strict);
    QFETCH(QByteArray, lenient);
    // Strict decoding prefers GBK and only falls back to UTF-8 when the bytes are not GBK; the row
    // with bytes valid in both shows the lenient form choosing UTF-8 instead.
    const auto result = TextCodec::decodeChineseStrict(toStd(bytes));
    QCOMPARE(result.has_value(), strictValid);
    if (strictValid)
        QCOMPARE(QByteArray::fromStdString(*result), strict);
    QCOMPARE(QByteArray::fromStdString(TextCodec::decodeChineseLenient(toStd(bytes))), lenient);
}

// The rows pair each limit with its first accepted value: overlong forms of each length, the
// surrogate range, code points above U+10FFFF and the F8 lead byte are rejected, while the
// smallest three- and four-byte forms and U+10FFFF itself pass.
void TestSiteLogic::utf8Validity_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("valid");
    QTest::newRow("Chinese") << QByteArray("技术支持") << true;
    QTest::newRow("four-byte") << QByteArray("\xF0\x9F\x8F\xA0") << true;
    QTest::newRow("overlong slash") << QByteArray("\xC0\xAF") << false;
    QTest::newRow("overlong three-byte") << QByteArray("\xE0\x80\xAF") << false;
    QTest::newRow("overlong four-byte") << QByteArray("\xF0\x8F\xBF\xBF") << false;
    QTest::newRow("first three-byte") << QByteArray("\xE0\xA0\x80") << true;
    QTest::newRow("last before the surrogates") << QByteArray("\xED\x9F\xBF") << true;
    QTest::newRow("first four-byte") << QByteArray("\xF0\x90\x80\x80") << true;
    QTest::newRow("U+10FFFF") << QByteArray("\xF4\x8F\xBF\xBF") << true;
    QTest::newRow("lead byte F8") << QByteArray("\xF8\x88\x80\x80") << false;
    // The literal is split so that 'A' is not read as part of the hex escape, since "\xF1A" would
    // be a single escape.
    QTest::newRow("four-byte start before a letter") << QByteArray("\xF1"
                                                                   "A\x80\x80")
                                                     << false;
    QTest::newRow("surrogate") << QByteArray("\xED\xA0\x80") << false;
    QTest::newRow("above U+10FFFF") << QByteArray("\xF4\x90\x80\x80") << false;
    QTest::newRow("cut short") << QByteArray("\xE6\x8A") << false;
    // Split for the same reason: "\xE6A" would otherwise be one hex escape.
    QTest::newRow("three-byte start before a letter") << QByteArray("\xE6"
                                                                    "A")
                                                      << false;
    QTest::newRow("stray continuation") << QByteArray("a\x80") << false;
}

void TestSiteLogic::utf8Validity()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, valid);
    QCOMPARE(TextCodec::isValidUtf8(toStd(bytes)), valid);
}

// Each row edits the example; an empty key means the request must pass, otherwise exactly one
// error is expected on that key, with a reason containing the given text.
void TestSiteLogic::quoteChecks_data()
{
    QTest::addColumn<QByteArray>("edits");
    QTest::addColumn<QByteArray>("key"); // empty: the request passes
    QTest::addColumn<QByteArray>("reason");

    const QByteArray ok;
    QTest::newRow("example") << QByteArray("") << ok << ok;
    QTest::newRow("keys in another order") << QByteArray("~") << ok << ok;
    QTest::newRow("unknown key ignored") << QByteArray("+utm=1") << ok << ok;
    // k23 through k63 add 41 pairs to the example's 23, giving exactly 64; the trailing blank
    // after each edit is skipped by buildQuery.
    QByteArray filler; // unknown keys after the example's 23: the most pairs taken
    for (int i = 23; i < 64; ++i)
        filler += "+k" + QByteArray::number(i) + "=1 ";
    QTest::newRow("64 pairs") << filler << ok << ok;

    // Room counts must be whole numbers from 0 to 5; the empty value and "1 " (from %20) are both
    // rejected, so blanks are not trimmed from counts.
    QTest::newRow("count 6") << QByteArray("bom6=6") << QByteArray("bom6") << QByteArray("0到5");
    QTest::newRow("count negative") << QByteArray("bom6=-1") << QByteArray("bom6") << QByteArray("0到5");
    QTest::newRow("count empty") << QByteArray("bom4=") << QByteArray("bom4") << QByteArray("0到5");
    QTest::newRow("count with blank") << QByteArray("bom4=1%20") << QByteArray("bom4") << QByteArray("0到5");

    // 10000 itself passes and 10000.01 fails, so the upper bound is inclusive.
    QTest::newRow("area upper bound") << QByteArray("bomarea2=10000") << ok << ok;
    QTest::newRow("area above bound")
        << QByteArray("bomarea2=10000.01") << QByteArray("bomarea2") << QByteArray("0到10000");
    QTest::newRow("area negative") << QByteArray("bomarea6=-3") << QByteArray("bomarea6")
                                   << QByteArray("0到10000");
    // A comma is taken as the decimal separator and exponents are read, so "12,5" and "1E3" are
    // both numbers in range.
    QTest::newRow("area decimal comma") << QByteArray("bomarea3=12,5") << ok << ok;
    QTest::newRow("area exponent") << QByteArray("bomarea3=1E3") << ok << ok;
    // 1E400 overflows a double, yet it is reported as out of range rather than as not a number,
    // unlike inf and nan below.
    QTest::newRow("area huge exponent")
        << QByteArray("bomarea3=1E400") << QByteArray("bomarea3") << QByteArray("0到10000");
    QTest::newRow("area text") << QByteArray("bomarea1=abc") << QByteArray("bomarea1") << QByteArray("数字");
    QTest::newRow("area inf") << QByteArray("bomarea1=inf") << QByteArray("bomarea1") << QByteArray("数字");
    QTest::newRow("area nan") << QByteArray("bomarea1=nan") << QByteArray("bomarea1") << QByteArray("数字");
    QTest::newRow("area empty") << QByteArray("bomarea5=") << QByteArray("bomarea5") << QByteArray("数字");
    // 28 zeros plus "12.5" is 32 characters and passes; one more zero gives 33 and fails with the
    // not-a-number reason, so the length limit sits at 32.
    QTest::newRow("area of 32 characters")
        << QByteArray("bomarea3=" + QByteArray(28, '0') + "12.5") << ok << ok;
    QTest::newRow("area of 33 characters") << QByteArray("bomarea3=" + QByteArray(29, '0') + "12.5")
                                           << QByteArray("bomarea3") << QByteArray("数字");
    QTest::newRow("area two separators")
        << QByteArray("bomarea5=1.5.2") << QByteArray("bomarea5") << QByteArray("数字");

    // The phone number must be exactly 11 characters; 10 and 12 digits both fail with the same
    // reason.
    QTest::newRow("phone 10 digits") << QByteArray("pho=1234567890") << QByteArray("pho")
                                     << QByteArray("11位");
    QTest::newRow("phone 12 digits") << QByteArray("pho=123456789012") << QByteArray("pho")
                                     << QByteArray("11位");
    // The program's own check lets ten letters and a digit through.
    QTest::newRow("phone letters") << QByteArray("pho=abcdefghij1") << QByteArray("pho")
                                   << QByteArray("11位");

    // The three region codes must form a chain: cit1 a province, cit2 a city of that province, and
    // cit3 a district of that city; each link reports its own key.
    QTest::newRow("province not a province")
        << QByteArray("cit1=110100") << QByteArray("cit1") << QByteArray("省级");
    QTest::newRow("province letters") << QByteArray("cit1=P1") << QByteArray("cit1") << QByteArray("省级");
    QTest::newRow("city of another province")
        << QByteArray("cit2=120100") << QByteArray("cit2") << QByteArray("所选省份");
    QTest::newRow("city is a district")
        << QByteArray("cit2=110101") << QByteArray("cit2") << QByteArray("地级");
    QTest::newRow("district of another city")
        << QByteArray("cit3=110201") << QByteArray("cit3") << QByteArray("所选城市");
    QTest::newRow("district is a city")
        << QByteArray("cit3=110100") << QByteArray("cit3") << QByteArray("县级");
    // The third code may hang directly from the city when the row name's case applies; the three
    // codes are accepted together.
    QTest::newRow("town of a city without counties")
        << QByteArray("cit1=440000 cit2=441900 cit3=441924") << ok << ok;

    QTest::newRow("grade 0") << QByteArray("dc=0") << QByteArray("dc") << QByteArray("1到3");
    QTest::newRow("grade 4") << QByteArray("dc=4") << QByteArray("dc") << QByteArray("1到3");
    // "03" is rejected although it reads as 3, so leading zeros are not allowed in the grade.
    QTest::newRow("grade 03") << QByteArray("dc=03") << QByteArray("dc") << QByteArray("1到3");
    QTest::newRow("style 6") << QByteArray("fengge=6") << QByteArray("fengge") << QByteArray("1到5");

    // findman3 must be a known house type code, and that code must agree with the room counts; the
    // example pairs 13 with its bom1 and bom3.
    QTest::newRow("house type unknown")
        << QByteArray("findman3=4") << QByteArray("findman3") << QByteArray("户型代码");
    QTest::newRow("house type against counts")
        << QByteArray("bom3=0") << QByteArray("findman3") << QByteArray("不符");
    // An empty house type is allowed only when bom1, bom2 and bom3 are all zero; with the
    // example's rooms the same empty value fails.
    QTest::newRow("no house type, no rooms") << QByteArray("findman3= bom1=0 bom2=0 bom3=0") << ok << ok;
    QTest::newRow("no house type, rooms")
        << QByteArray("findman3=") << QByteArray("findman3") << QByteArray("不符");
    QTest::newRow("two-room house") << QByteArray("findman3=2 bom1=2 bom3=0") << ok << ok;
    // findman must equal bom5; the example has 1 in both.
    QTest::newRow("findman differs from bom5")
        << QByteArray("findman=2") << QByteArray("findman") << QByteArray("bom5");
    QTest::newRow("submit flag") << QByteArray("kongzhi=send") << QByteArray("kongzhi")
                                 << QByteArray("tijiao");

    // The region name may arrive as UTF-8 as well as GBK; bytes valid in neither are rejected with
    // a reason that mentions GBK.
    QTest::newRow("region UTF-8") << QByteArray("sumcityname=%E7%94%B2%E4%B9%99%E4%B8%99") << ok << ok;
    QTest::newRow("region invalid GBK")
        << QByteArray("sumcityname=%FF%FE%FD") << QByteArray("sumcityname") << QByteArray("GBK");
    QTest::newRow("region empty") << QByteArray("sumcityname=") << QByteArray("sumcityname")
                                  << QByteArray("为空");
    QTest::newRow("address blanks only")
        << QByteArray("xingshi=%20%20") << QByteArray("xingshi") << QByteArray("为空");
    // Blanks around the name are allowed and trimmed, as exampleDecodesCompletely shows; a value
    // of blanks alone counts as empty.
    QTest::newRow("address with blanks") << QByteArray("xingshi=%20%CD%F5%20") << ok << ok;
    // C0 controls, C1 controls and the bidirectional override and isolate characters are refused,
    // while the left-to-right mark, which reorders nothing, passes.
    QTest::newRow("address control character")
        << QByteArray("xingshi=%CD%F5%0A") << QByteArray("xingshi") << QByteArray("控制字符");
    QTest::newRow("address C1 control")
        << QByteArray("xingshi=%E7%8E%8B%C2%85") << QByteArray("xingshi") << QByteArray("控制字符");
    QTest::newRow("address right-to-left override")
        << QByteArray("xingshi=%E7%8E%8B%E2%80%AE") << QByteArray("xingshi") << QByteArray("控制字符");
    QTest::newRow("region first isolate") << QByteArray("sumcityname=%E7%94%B2%E2%81%A6%E4%B9%99")
                                          << QByteArray("sumcityname") << QByteArray("控制字符");
    QTest::newRow("address with a mark that reorders nothing")
        << QByteArray("xingshi=%E7%8E%8B%E2%80%8E") << ok << ok;
    // 21 two-byte GBK characters are 42 bytes but 21 characters; the row expects rejection as too
    // long.
    QTest::newRow("address 21 characters") << QByteArray("xingshi=" + QByteArray("%CD%F5").repeated(21))
                                           << QByteArray("xingshi") << QByteArray("过长");

    QTest::newRow("missing key") << QByteArray("-pho") << QByteArray("pho") << QByteArray("缺少");
    // A second dc pair is rejected whether or not its value matches the first.
    QTest::newRow("repeated key") << QByteArray("+dc=2") << QByteArray("dc") << QByteArray("重复");
    QTest::newRow("repeated equal values") << QByteArray("+dc=3") << QByteArray("dc") << QByteArray("重复");
    // An escape with no hex digits after it is reported on the key it belongs to, not as a failure
    // of the whole query.
    QTest::newRow("bad escape") << QByteArray("pho=1234567890%G") << QByteArray("pho") << QByteArray("转义");
}

void TestSiteLogic::quoteChecks()
{
    QFETCH(QByteArray, edits);
    QFETCH(QByteArray, key);
    QFETCH(QByteArray, reason);
    // The edits become a query, which is parsed exactly as a visitor's request would be.
    const QuoteParse parsed = parseQuoteRequest(buildQuery(toStd(edits)));
    if (key.isEmpty()) {
        // On an unexpected failure, the first reason is printed to show which check fired.
        QVERIFY2(parsed.errors.empty(), parsed.errors.empty() ? "" : parsed.errors.front().reason.c_str());
        QVERIFY(parsed.request.has_value());
        return;
    }
    QVERIFY(!parsed.request.has_value());
    // Exactly one error is expected, so an edit that also trips a second check would fail the row.
    QCOMPARE(parsed.errors.size(), std::size_t(1));
    QCOMPARE(QByteArray::fromStdString(parsed.errors.front().key), key);
    QVERIFY2(parsed.errors.front().reason.find(toStd(reason)) != std::string::npos,
             parsed.errors.front().reason.c_str());
}

// The received column is what the error echoes back to the visitor, after decoding and cutting.
void TestSiteLogic::rejectedValueShown_data()
{
    QTest::addColumn<QByteArray>("edits");
    QTest::addColumn<QByteArray>("key");
    QTest::addColumn<QByteArray>("received");

    QTest::newRow("phone as sent") << QByteArray("pho=123") << QByteArray("pho") << QByteArray("123");
    // A repeated key reports an empty received value.
    QTest::newRow("repeated key shows nothing") << QByteArray("+dc=2") << QByteArray("dc") << QByteArray();
    // 40 letters are shown as the first 30 followed by an ellipsis, so long values are cut before
    // display.
    QTest::newRow("long value cut") << QByteArray("xingshi=" + QByteArray(40, 'a')) << QByteArray("xingshi")
                                    << QByteArray(30, 'a') + "…";
    // Invalid GBK is shown with one U+FFFD per bad byte, as decodeChineseLenient gives in the
    // chineseDecoding rows.
    QTest::newRow("invalid GBK replaced") << QByteArray("sumcityname=%FF%FE%FD") << QByteArray("sumcityname")
                                          << QByteArray("\uFFFD\uFFFD\uFFFD");
    // D6 A7 is 支 in GBK and valid UTF-8 too: the name is shown as the
    // checks read it, not as U+05A7.
    QTest::newRow("GBK that is also UTF-8, control character")
        << QByteArray("xingshi=%D6%A7%0A") << QByteArray("xingshi") << QByteArray("支\n");
    QTest::newRow("GBK that is also UTF-8, too long")
        << QByteArray("xingshi=" + QByteArray("%D6%A7").repeated(21)) << QByteArray("xingshi")
        << QByteArray("支").repeated(21);
    // A value that is not a name is not read as GBK.
    QTest::newRow("UTF-8 count") << QByteArray("bom1=%EF%BC%8C") << QByteArray("bom1") << QByteArray("，");
}

void TestSiteLogic::rejectedValueShown()
{
    QFETCH(QByteArray, edits);
    QFETCH(QByteArray, key);
    QFETCH(QByteArray, received);
    // Each row is built to fail on a single key, so only the first error is inspected.
    const QuoteParse parsed = parseQuoteRequest(buildQuery(toStd(edits)));
    QCOMPARE(parsed.errors.size(), std::size_t(1));
    QCOMPARE(QByteArray::fromStdString(parsed.errors.front().key), key);
    QCOMPARE(QByteArray::fromStdString(parsed.errors.front().received), received);
}

void TestSiteLogic::exampleDecodesCompletely()
{
    const QuoteParse parsed = parseQuoteRequest(buildQuery("xingshi=%20%CD%F5%20"));
    QVERIFY(parsed.request);
    const QuoteRequest &r = *parsed.request;
    // Counts come from bom1 through bom6 in order.
    QCOMPARE(r.counts, (std::array<int, 6>{3, 1, 1, 1, 1, 2}));
    // bomarea2 is the living room (room 2), bomarea1 the bedroom (room 1).
    QCOMPARE(r.areas, (std::array<double, 6>{40, 30, 12.5, 8, 5, 6}));
    QCOMPARE(r.grade, 2);
    QCOMPARE(r.style, 3);
    QCOMPARE(r.houseTypeCode, std::string("13"));
    QCOMPARE(r.regionName, std::string("甲乙丙"));
    // The blanks escaped around the surname in the edit are trimmed away.
    QCOMPARE(r.formOfAddress, std::string("王"));
    QCOMPARE(r.districtCode, std::string("110101"));

    // Every failing field is named, not only the first.
    const QuoteParse bad = parseQuoteRequest(buildQuery("bom1=9 pho=1 -xingshi"));
    // Three independent faults give three errors, listed in the order bom1, pho, xingshi.
    QCOMPARE(bad.errors.size(), std::size_t(3));
    QCOMPARE(bad.errors[0].key, std::string("bom1"));
    QCOMPARE(bad.errors[1].key, std::string("pho"));
    QCOMPARE(bad.errors[2].key, std::string("xingshi"));
    // The rejected phone value is echoed as sent.
    QCOMPARE(bad.errors[1].received, std::string("1"));
}

// Each row replaces the first occurrence of from in the fixture file with to; an empty error
// column means the patched table must still load, otherwise the message must contain that text.
void TestSiteLogic::priceTableErrors_data()
{
    QTest::addColumn<QByteArray>("from");
    QTest::addColumn<QByteArray>("to");
    QTest::addColumn<QByteArray>("error"); // empty: still valid

    QTest::newRow("unchanged") << QByteArray("tax = 0.05") << QByteArray("tax = 0.05") << QByteArray();
    // A ';' starts a comment only when a blank or tab comes before it; "0.05;x" is read as a value
    // and fails as not a number.
    QTest::newRow("inline comment") << QByteArray("tax = 0.05") << QByteArray("tax = 0.05   ; 税率")
                                    << QByteArray();
    QTest::newRow("inline comment after a tab")
        << QByteArray("tax = 0.05") << QByteArray("tax = 0.05\t; 税率") << QByteArray();
    // Removing the line reports the entry as section.key, so tax lives in the fees section.
    QTest::newRow("missing entry") << QByteArray("tax = 0.05") << QByteArray("")
                                   << QByteArray("missing entry fees.tax");
    // The message names the fixture line of the second occurrence.
    QTest::newRow("given twice") << QByteArray("tax = 0.05") << QByteArray("tax = 0.05\ntax = 0.06")
                                 << QByteArray("line 36: fees.tax given twice");
    QTest::newRow("misspelt key") << QByteArray("tax = 0.05") << QByteArray("taxes = 0.05")
                                  << QByteArray("unknown entry fees.taxes");
    QTest::newRow("not a number") << QByteArray("tax = 0.05") << QByteArray("tax = 5%")
                                  << QByteArray("fees.tax must");
    QTest::newRow("comment mark without a blank before it")
        << QByteArray("tax = 0.05") << QByteArray("tax = 0.05;x") << QByteArray("fees.tax must");
    // Base prices must be above zero; 0.01 is already enough.
    QTest::newRow("zero base") << QByteArray("base = 800") << QByteArray("base = 0")
                               << QByteArray("grade.1.base must");
    QTest::newRow("base just above zero")
        << QByteArray("base = 800") << QByteArray("base = 0.01") << QByteArray();
    QTest::newRow("material share above 1") << QByteArray("materials = 0.5") << QByteArray("materials = 1.5")
                                            << QByteArray("grade.1.materials must");
    // Region keys must be six digits naming a province or a city; a district code, letters or four
    // digits are rejected.
    QTest::newRow("region factor of a city")
        << QByteArray("[region]") << QByteArray("[region]\n320100 = 1.1") << QByteArray();
    QTest::newRow("region code of a district")
        << QByteArray("[region]") << QByteArray("[region]\n440103 = 1.1")
        << QByteArray("region.440103 is not the code of a province or city");
    QTest::newRow("region code not digits") << QByteArray("[region]") << QByteArray("[region]\n44ab00 = 1.1")
                                            << QByteArray("region.44ab00 is not");
    QTest::newRow("region code with a nine")
        << QByteArray("[region]") << QByteArray("[region]\n130900 = 1.1") << QByteArray();
    QTest::newRow("region code too short")
        << QByteArray("[region]") << QByteArray("[region]\n4400 = 1.1") << QByteArray("region.4400 is not");
    // Style factors and region factors share the range above 0 up to 10, with 10 itself allowed
    // and 10.01 refused.
    QTest::newRow("style factor zero")
        << QByteArray("[style.1]\nfactor = 1") << QByteArray("[style.1]\nfactor = 0")
        << QByteArray("style.1.factor must be a number above 0 to 10");
    QTest::newRow("region factor zero")
        << QByteArray("440000 = 0.8") << QByteArray("440000 = 0")
        << QByteArray("line 37: region.440000 must be a number above 0 to 10");
    QTest::newRow("region factor at its limit")
        << QByteArray("440000 = 0.8") << QByteArray("440000 = 10") << QByteArray();
    QTest::newRow("region factor past its limit")
        << QByteArray("440000 = 0.8") << QByteArray("440000 = 10.01") << QByteArray("region.440000 must");
    QTest::newRow("region given twice")
        << QByteArray("440100 = 1.25") << QByteArray("440100 = 1.25\n440100 = 1.3")
        << QByteArray("line 39: region.440100 given twice");
    // A section header without its closing bracket is refused.
    QTest::newRow("unclosed section")
        << QByteArray("[fees]") << QByteArray("[fees") << QByteArray("unclosed");
}

void TestSiteLogic::priceTableErrors()
{
    QFETCH(QByteArray, from);
    QFETCH(QByteArray, to);
    QFETCH(QByteArray, error);
    std::string text = readText(SITE_FIXTURE_PRICES);
    // The patch has to find its anchor text, otherwise the row would test the unchanged file.
    const auto at = text.find(toStd(from));
    QVERIFY(at != std::string::npos);
    text.replace(at, static_cast<std::size_t>(from.size()), toStd(to));
    std::string message;
    const auto table = PriceTable::parse(text, message);
    // Success is expected exactly when the row names no error.
    QCOMPARE(table.has_value(), error.isEmpty());
    if (!error.isEmpty())
        QVERIFY2(message.find(toStd(error)) != std::string::npos, message.c_str());
}

// The row name is the grade's label on the pages, and advertised is the all-inclusive price per
// square metre in yuan.
void TestSiteLogic::shippedPricesMatchAdvertisedLevels_data()
{
    QTest::addColumn<int>("grade");
    QTest::addColumn<double>("advertised");
    QTest::newRow("经济实惠") << 1 << 1000.0;
    QTest::newRow("小康实用") << 2 << 1650.0;
    QTest::newRow("高档豪华") << 3 << 2500.0;
}

void TestSiteLogic::shippedPricesMatchAdvertisedLevels()
{
    // The pages quote the all-inclusive levels; the shipped table must give
    // them for an ordinary flat in the plainest style (within 5 %).
    QFETCH(int, grade);
    QFETCH(double, advertised);
    std::string error;
    const auto prices = PriceTable::load(SITE_SHIPPED_PRICES, error);
    QVERIFY2(prices, error.c_str());
    // Style 1 and the chosen grade on the example flat; the example's region codes stay as they
    // are.
    const QuoteParse parsed = parseQuoteRequest(buildQuery("fengge=1 dc=" + std::to_string(grade)));
    QVERIFY(parsed.request);
    const Estimate e = estimateQuote(*parsed.request, *prices);
    // totalFen / 100 gives yuan, and dividing by countedArea and then by regionFactor gives the
    // national price per square metre, comparable across regions.
    const double perSquareMetre = static_cast<double>(e.totalFen) / 100.0 / e.countedArea / e.regionFactor;
    QVERIFY2(std::abs(perSquareMetre - advertised) / advertised < 0.05,
             std::to_string(perSquareMetre).c_str());
    // Every province has a factor, and none is far from the national level.
    int provinces = 0;
    for (const auto &[code, factor] : prices->regionFactors) {
        // Keys ending in "0000" are counted as provinces; ends_with needs C++20.
        provinces += code.ends_with("0000");
        QVERIFY2(factor >= 0.8 && factor <= 1.3, code.c_str());
    }
    QCOMPARE(provinces, 31);
}

// Amounts are in fen, 100 to the yuan; the rows check the fee and tax steps as well as the direct
// cost.
void TestSiteLogic::estimate_data()
{
    QTest::addColumn<QByteArray>("edits");
    QTest::addColumn<qlonglong>("directFen");
    QTest::addColumn<qlonglong>("managementFen");
    QTest::addColumn<qlonglong>("taxFen");
    QTest::addColumn<qlonglong>("totalFen");

    // Fixture: grade 2 base 1000, style 3 × 1.2; rooms 1, 1, 1, kitchen 1.5,
    // balcony 0.5, bathroom 2; management 10 %, tax 5 %.
    // 1200 × (40 + 30 + 12.5) + 1800 × 8 + 600 × 5 + 2400 × 6 = 130 800 yuan.
    QTest::newRow("example") << QByteArray("") << 13080000LL << 1308000LL << 719400LL << 15107400LL;
    // No dining room: its 12.5 m² drop out (15 000 yuan less).
    QTest::newRow("dining area without a dining room")
        << QByteArray("bom3=0 findman3=3") << 11580000LL << 1158000LL << 636900LL << 13374900LL;
    // Grade 1 (800, materials 0.5), style 1: kitchen only, 8 × 1200.
    QTest::newRow("kitchen only")
        << QByteArray("findman3= bom1=0 bom2=0 bom3=0 bom5=0 findman=0 bom6=0 dc=1 fengge=1") << 960000LL
        << 96000LL << 52800LL << 1108800LL;
    // 0.33333 m² of bathroom at 4000 yuan: 1333.32; fee 133.332 and tax
    // 73.3325 are rounded to the fen.
    QTest::newRow("fractions of a fen")
        << QByteArray("findman3= bom1=0 bom2=0 bom3=0 bom5=0 findman=0 bomarea4=0 "
                      "bomarea6=0.33333 dc=3 fengge=1")
        << 133332LL << 13333LL << 7333LL << 153998LL;
    // 广州市 1.25 over 广东省 0.8: every unit price of the example × 1.25.
    QTest::newRow("city factor") << QByteArray("cit1=440000 cit2=440100 cit3=440103") << 16350000LL
                                 << 1635000LL << 899250LL << 18884250LL;
    // Another city of the province: the province's 0.8.
    QTest::newRow("province factor") << QByteArray("cit1=440000 cit2=440300 cit3=440303") << 10464000LL
                                     << 1046400LL << 575520LL << 12085920LL;
    // With every area zero, every amount is zero, so the estimate handles a flat with nothing
    // counted.
    QTest::newRow("all areas zero")
        << QByteArray("bomarea1=0 bomarea2=0 bomarea3=0 bomarea4=0 bomarea5=0 bomarea6=0") << 0LL << 0LL
        << 0LL << 0LL;
}

void TestSiteLogic::estimate()
{
    QFETCH(QByteArray, edits);
    QFETCH(qlonglong, directFen);
    QFETCH(qlonglong, managementFen);
    QFETCH(qlonglong, taxFen);
    QFETCH(qlonglong, totalFen);
    // Each row is a valid request; if parsing fails anyway, the key of the first error is printed.
    const QuoteParse parsed = parseQuoteRequest(buildQuery(toStd(edits)));
    QVERIFY2(parsed.request, parsed.errors.empty() ? "" : parsed.errors.front().key.c_str());
    const Estimate e = estimateQuote(*parsed.request, fixturePrices());
    QCOMPARE(e.directFen, directFen);
    QCOMPARE(e.managementFen, managementFen);
    QCOMPARE(e.taxFen, taxFen);
    QCOMPARE(e.totalFen, totalFen);
    // Every direct amount must split fully into materials and labour, and the per-room lines must
    // add up to the direct cost with no rounding gap.
    QCOMPARE(e.materialsFen + e.labourFen, e.directFen);
    long long lines = 0;
    for (const auto &line : e.lines)
        lines += line.amountFen;
    QCOMPARE(lines, e.directFen);
}

void TestSiteLogic::estimateLines()
{
    // Removing the dining room while switching to house type 3 keeps the request valid but leaves
    // its area in the query.
    const QuoteParse parsed = parseQuoteRequest(buildQuery("bom3=0 findman3=3"));
    QVERIFY(parsed.request);
    const Estimate e = estimateQuote(*parsed.request, fixturePrices());
    QCOMPARE(e.lines.size(), std::size_t(6));
    // The lines follow a fixed room order, which differs from the numbering of the bomarea keys.
    const Room order[] = {Room::LivingRoom, Room::DiningRoom, Room::Bedroom,
                          Room::Kitchen,    Room::Bathroom,   Room::Balcony};
    for (std::size_t i = 0; i < 6; ++i)
        QCOMPARE(e.lines[i].room, order[i]);
    const EstimateLine &dining = e.lines[1];
    // An uncounted room keeps its area for display but contributes nothing to the amount.
    QVERIFY(!dining.counted);
    QCOMPARE(dining.area, 12.5);
    QCOMPARE(dining.amountFen, 0LL);
    const EstimateLine &bathroom = e.lines[4];
    // 1000 base × 1.2 style × 2 for the bathroom gives 2 400 yuan per m²; times 6 m² is 14 400
    // yuan.
    QCOMPARE(bathroom.unitPriceFen, 240000LL);
    QCOMPARE(bathroom.amountFen, 1440000LL);
    QCOMPARE(bathroom.materialsFen, 864000LL); // 60 % materials
    QCOMPARE(bathroom.labourFen, 576000LL);
    // 89 m²: every area except the uncounted dining room.
    QCOMPARE(e.countedArea, 40.0 + 30 + 8 + 5 + 6);
}

// Fen are shown as yuan with two decimals and a comma every three digits, with the minus sign
// before the digits.
void TestSiteLogic::formatYuan_data()
{
    QTest::addColumn<qlonglong>("fen");
    QTest::addColumn<QByteArray>("text");
    QTest::newRow("zero") << 0LL << QByteArray("0.00");
    QTest::newRow("five fen") << 5LL << QByteArray("0.05");
    QTest::newRow("thousand") << 100000LL << QByteArray("1,000.00");
    QTest::newRow("just below thousand") << 99999LL << QByteArray("999.99");
    QTest::newRow("millions") << 123456789LL << QByteArray("1,234,567.89");
    QTest::newRow("negative") << -150LL << QByteArray("-1.50");
}

void TestSiteLogic::formatYuan()
{
    QFETCH(qlonglong, fen);
    QFETCH(QByteArray, text);
    QCOMPARE(QByteArray::fromStdString(SitePages::formatYuan(fen)), text);
}

// shown lists strings that must appear in the page and absent lists strings that must not, with
// "{example}" replaced before the search.
void TestSiteLogic::pagesEscapeVisitorText_data()
{
    QTest::addColumn<QByteArray>("edits");
    QTest::addColumn<QByteArrayList>("shown");
    QTest::addColumn<QByteArrayList>("absent");
    // Markup in the name and region is HTML-escaped, the phone keeps only its first three and last
    // four digits, and the total appears in the element with id total.
    QTest::newRow("visitor text escaped") << QByteArray("xingshi=%3Cb%3E sumcityname=%22%3E%3Cscript%3E")
                                          << QByteArrayList{"&lt;b&gt;先生/女士", "&quot;&gt;&lt;script&gt;",
                                                            "123****8901", "id=\"total\">151,074.00<"}
                                          << QByteArrayList{"<script>"};
    // A bare surname gets "先生/女士" appended both in the greeting and in the table.
    QTest::newRow("bare surname") << QByteArray("xingshi=%CD%F5")
                                  << QByteArrayList{"尊敬的王先生/女士，", "<td>王先生/女士</td>"}
                                  << QByteArrayList{};
    // A name that already carries an honorific is used as typed, with no second honorific added.
    QTest::newRow("honorific as typed")
        << QByteArray("xingshi=%CD%F5%CF%C8%C9%FA") << QByteArrayList{"尊敬的王先生，", "<td>王先生</td>"}
        << QByteArrayList{"先生先生", "先生/女士"};
    QTest::newRow("issued, valid until, contact")
        << QByteArray("")
        << QByteArrayList{"报价编号 <strong id=\"number\">{example}<", "估算日期 2024年1月1日",
                          "有效期至 2024年1月31日（30天）", "网址 http://127.0.0.1:8360",
                          "<th>地区系数</th><td>1</td>"}
        << QByteArrayList{};
    // The example flat in grade 1: 960 × 82.5 + 1440 × 8 + 480 × 5 + 1920 × 6
    // = 104 640 yuan direct, 120 859.20 with fee and tax, over 101.5 m².
    QTest::newRow("grades compared")
        << QByteArray("")
        << QByteArrayList{"<tr><th>经济实惠</th><td class=\"num\">1,190.73</td><td "
                          "class=\"num\">120,859.20</td>",
                          "<tr class=\"chosen\"><th>小康实用（本报价）</th><td class=\"num\">1,488.41</td>"
                          "<td class=\"num\">151,074.00</td>",
                          "<tr><th>高档豪华</th>"}
        << QByteArrayList{"经济实惠（本报价）"};
    // The quote number follows from the request's contents, so changing one area or the grade
    // changes it.
    QTest::newRow("another flat, another number")
        << QByteArray("bomarea1=41") << QByteArrayList{"RV-"} << QByteArrayList{"{example}"};
    QTest::newRow("another grade, another number")
        << QByteArray("dc=3") << QByteArrayList{"RV-"} << QByteArrayList{"{example}"};
    // With no counted area, the per-square-metre cell shows a dash instead of the result of a
    // division by zero.
    QTest::newRow("no area counted")
        << QByteArray("bomarea1=0 bomarea2=0 bomarea3=0 bomarea4=0 bomarea5=0 bomarea6=0")
        << QByteArrayList{"（本报价）</th><td class=\"num\">—</td>"} << QByteArrayList{"inf"};
    QTest::newRow("region factor shown")
        << QByteArray("cit1=440000 cit2=440100 cit3=440103")
        << QByteArrayList{"<th>地区系数</th><td>1.25</td>"} << QByteArrayList{};
    QTest::newRow("honorific first") << QByteArray("xingshi=%C5%AE%CA%BF%C0%EE")
                                     << QByteArrayList{"尊敬的女士李，"} << QByteArrayList{"先生/女士"};
}

void TestSiteLogic::pagesEscapeVisitorText()
{
    QFETCH(QByteArray, edits);
    QFETCH(QByteArrayList, shown);
    QFETCH(QByteArrayList, absent);
    // Every row must parse; the page is then built from the same fixture table as the estimate.
    QuoteParse parsed = parseQuoteRequest(buildQuery(toStd(edits)));
    QVERIFY(parsed.request);
    const Estimate e = estimateQuote(*parsed.request, fixturePrices());
    // The last argument supplies the issue date, the valid-until date and the site address shown
    // on the page.
    const std::string html = SitePages::quoteContent(
        *parsed.request, e, fixturePrices(), {"2024年1月1日", "2024年1月31日", "http://127.0.0.1:8360"});
    // "{example}" stands for the quote number of the unedited example.
    const QByteArray example =
        QByteArray::fromStdString(quoteNumber(*parseQuoteRequest(buildQuery("")).request));
    // A fixed value here shows that the number is derived only from the request, with nothing
    // random or time-based in it.
    QCOMPARE(example, QByteArray("RV-B952-A5AC-BB9C")); // the same request keeps its number
    // text is taken by value because replace changes the array in place.
    for (QByteArray text : shown)
        QVERIFY2(html.find(text.replace("{example}", example).toStdString()) != std::string::npos,
                 text.constData());
    for (QByteArray text : absent)
        QVERIFY2(html.find(text.replace("{example}", example).toStdString()) == std::string::npos,
                 text.constData());
    // The received value holds every HTML special character, and the assertions check that each
    // appears only in escaped form.
    const std::string errors = SitePages::quoteErrorContent({{"xingshi", "称呼", "不能为空", "<i>\"'&"}});
    QVERIFY(errors.find("（xingshi）</span>：不能为空，收到「&lt;i&gt;&quot;&#39;&amp;」</li>") !=
            std::string::npos);
    QVERIFY(errors.find("<i>") == std::string::npos);
}

void TestSiteLogic::layoutAndPlaceholders()
{
    const std::string layout = "<title>{{title}}</title><main>{{content}}</main>";
    // A leading layout comment supplies the title and is dropped; placeholders left inside the
    // content, such as {{site}}, are not filled.
    QCOMPARE(SitePages::applyLayout(layout, "<!-- layout: 最新动态 -->\n<p>{{site}}</p>"),
             std::string("<title>最新动态</title><main>\n<p>{{site}}</p></main>"));
    // Content that begins with a DOCTYPE is a full page and comes back unchanged.
    QCOMPARE(SitePages::applyLayout(layout, "<!DOCTYPE html><p>x</p>"),
             std::string("<!DOCTYPE html><p>x</p>"));
    // Content that itself contains placeholders is not filled again.
    QCOMPARE(SitePages::wrap(layout, "t", "{{title}}"),
             std::string("<title>t</title><main>{{title}}</main>"));
    // Only known names are replaced; an unknown placeholder and an unclosed "{{" stay in the
    // output as written.
    QCOMPARE(SitePages::fill("a{{x}}b{{y}}c{{", {{"x", "1"}}), std::string("a1b{{y}}c{{"));
    // "Li" becomes its first character followed by two asterisks, so the masked form does not
    // reveal the name's length.
    QCOMPARE(SitePages::maskName("Li"), std::string("L**"));
    // The page of a request that failed inside the server, which no request makes on purpose.
    QVERIFY(SitePages::statusContent(500).find("<h1>500 服务器内部错误</h1>") != std::string::npos);
}

// Builds main() without a QApplication, since none of these checks needs an event loop.
QTEST_APPLESS_MAIN(TestSiteLogic)
#include "test_site_logic.moc"

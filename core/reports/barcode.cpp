/*
 * Encodes text as Code 128 symbol values, appends the check and stop symbols, and spells each
 * symbol out as bar and space widths. Set C packs two digits into one symbol, so the encoder moves
 * between sets B and C as runs of digits begin and end.
 */
#include "core/reports/barcode.h"

namespace pos::reports {

namespace {
const char *const kPatterns[107] = {
    "212222", "222122", "222221", "121223", "121322", "131222", "122213", "122312", "132212", "221213",
    "221312", "231212", "112232", "122132", "122231", "113222", "123122", "123221", "223211", "221132",
    "221231", "213212", "223112", "312131", "311222", "321122", "321221", "312212", "322112", "322211",
    "212123", "212321", "232121", "111323", "131123", "131321", "112313", "132113", "132311", "211313",
    "231113", "231311", "112133", "112331", "132131", "113123", "113321", "133121", "313121", "211331",
    "231131", "213113", "213311", "213131", "311123", "311321", "331121", "312113", "312311", "332111",
    "314111", "221411", "431111", "111224", "111422", "121124", "121421", "141122", "141221", "112214",
    "112412", "122114", "122411", "142112", "142211", "241211", "221114", "413111", "241112", "134111",
    "111242", "121142", "121241", "114212", "124112", "124211", "411212", "421112", "421211", "212141",
    "214121", "412121", "111143", "111341", "131141", "114113", "114311", "411113", "411311", "113141",
    "114131", "311141", "411131", "211412", "211214", "211232", "2331112"};

// Symbol values, used as indexes into kPatterns. A switch code has its meaning only in the set
// being left: within set C, 99 is the digit pair 99.
constexpr int StartB = 104, StartC = 105, CodeB = 100, CodeC = 99, Stop = 106;

int digitRun(const QString &s, int from)
{
    int n = 0;
    // isDigit also accepts the digits of other scripts, which the limit of 128 keeps out.
    while (from + n < s.size() && s[from + n].isDigit() && s[from + n].unicode() < 128)
        ++n;
    return n;
}
} // namespace

QList<int> code128Modules(const QString &text)
{
    if (text.isEmpty())
        return {};
    for (QChar c : text) {
        if (c.unicode() < 32 || c.unicode() > 126)
            return {};
    }
    QList<int> codes;
    bool setC = digitRun(text, 0) >= 4;
    codes << (setC ? StartC : StartB);
    int i = 0;
    while (i < text.size()) {
        if (setC) {
            if (digitRun(text, i) >= 2) {
                codes << (text[i].digitValue() * 10 + text[i + 1].digitValue());
                i += 2;
                continue;
            }
            // A single digit left over comes here too: "12345" gives 12 and 34, then set B for the
            // 5.
            codes << CodeB;
            setC = false;
            continue;
        }
        const int run = digitRun(text, i);
        // An odd run inside the text first writes one digit in set B to make the rest even:
        // "A12345B" writes 1, then switches for 23 and 45. An odd run at the end switches at once.
        if (run >= 4 && (run % 2 == 0 || i + run == text.size())) {
            codes << CodeC;
            setC = true;
            continue;
        }
        codes << (text[i].unicode() - 32);
        ++i;
    }
    // The start value counts once and each later value times its position: "1234" gives 105 + 12*1
    // + 34*2 = 185, and 185 % 103 makes 82 the check symbol.
    int sum = codes[0];
    for (int k = 1; k < codes.size(); ++k)
        sum += codes[k] * k;
    codes << sum % 103 << Stop;

    QList<int> modules;
    for (int code : codes) {
        for (const char *p = kPatterns[code]; *p; ++p)
            modules << (*p - '0');
    }
    return modules;
}

} // namespace pos::reports

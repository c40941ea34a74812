#pragma once

#include <QString>

#include <functional>
#include <optional>

// The permissions of a user: text columns of the users table ("user_.db"),
// each compared in one of four ways. Every rights test of the program goes
// through UserRights::granted so the comparisons live in one place.
namespace pos {

enum class RightComparison {
    Exact,       // the text must be exactly "True"
    YesReading,  // granted when the text begins with T, t, Y or y
    AllTable,    // unrestricted unless the text is exactly "NO"
    CloseTable,  // allowed unless the text is exactly "False"
};

struct UserRight
{
    const char *column;
    RightComparison comparison;
};

namespace rights {
inline constexpr UserRight UDESIGN{"UDESIGN", RightComparison::YesReading};
// The settings and control entries test posconfigs exactly; the
// "External Companies" entry reads it as yes.
inline constexpr UserRight posconfigs{"posconfigs", RightComparison::Exact};
inline constexpr UserRight posconfigsYes{"posconfigs", RightComparison::YesReading};
inline constexpr UserRight posreport{"posreport", RightComparison::Exact};
inline constexpr UserRight posoldinvoice{"posoldinvoice", RightComparison::Exact};
inline constexpr UserRight posclose{"posclose", RightComparison::Exact};
inline constexpr UserRight ACCREPRATIO{"ACCREPRATIO", RightComparison::YesReading};
// Granted = the user sees every table; denied = only the user's own.
inline constexpr UserRight alltable{"alltable", RightComparison::AllTable};
inline constexpr UserRight closetable{"closetable", RightComparison::CloseTable};
inline constexpr UserRight CHANGEPRICE{"CHANGEPRICE", RightComparison::YesReading};
inline constexpr UserRight posdiscount{"posdiscount", RightComparison::YesReading};
inline constexpr UserRight posprice{"posprice", RightComparison::YesReading};
inline constexpr UserRight posdelete{"posdelete", RightComparison::Exact};
inline constexpr UserRight udelete{"udelete", RightComparison::Exact};
inline constexpr UserRight esinv{"esinv", RightComparison::Exact};
inline constexpr UserRight NADJUST{"NADJUST", RightComparison::Exact};
inline constexpr UserRight FTPDSTOCK{"FTPDSTOCK", RightComparison::Exact};
inline constexpr UserRight FTPuSTOCK{"FTPuSTOCK", RightComparison::Exact};
inline constexpr UserRight FTPuTRANS{"FTPuTRANS", RightComparison::Exact};
inline constexpr UserRight FTPDTRANS{"FTPDTRANS", RightComparison::Exact};
} // namespace rights

class UserRights
{
public:
    // Reads a column of the user's row: empty optional when the table has
    // no such column; a null value reads as an empty text.
    using ColumnReader = std::function<std::optional<QString>(const QString &column)>;

    // Applies the right's comparison to a column value. A missing column
    // (nullopt) is denied, whatever the comparison.
    static bool granted(const UserRight &right, const std::optional<QString> &value);
    static bool granted(const UserRight &right, const ColumnReader &row);
};

} // namespace pos

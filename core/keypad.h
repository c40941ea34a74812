#pragma once

#include <QString>

namespace pos::keypad {

// A digit key ("0".."9", or the two-character "10") pressed on the password
// keypad: a text that is only "0" is replaced by the key's caption, any
// other text gets the caption appended ("0" then "5" gives "5", "7" then
// "10" gives "710").
inline QString press(const QString &text, const QString &caption)
{
    if (text.trimmed() == QLatin1String("0"))
        return caption;
    return text + caption;
}

} // namespace pos::keypad

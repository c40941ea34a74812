#pragma once

#include <QStringList>

namespace pos::startup {

// The splash shows unless an argument is "-ns" or "/ns", in any letter case.
bool splashWanted(const QStringList &arguments);

inline constexpr int kSplashMs = 2000;

} // namespace pos::startup

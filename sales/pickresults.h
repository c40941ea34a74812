#pragma once

#include <QString>

namespace pos {

// Results that the pickers hand back program-wide.
// The chef, waiter or driver picked last in Tf_mychef.
extern QString ChosenChefName;
// The pack (0 to 4) picked last in Tf_selbar; 0 before the first pick.
extern int SelectedPackIndex;

} // namespace pos

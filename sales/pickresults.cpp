/*
 * Holds the pickers' last results, which outlive the dialogs that set them.
 */
#include "sales/pickresults.h"

namespace pos {

QString ChosenChefName;
int SelectedPackIndex = 0;

} // namespace pos

// Screen readers' texts on Windows: the system names each control after the static text
// before it, which this build leaves as it is.
#include "platform/accessible_texts.h"

void RegisterAccessibleTexts(int, const AccessibleText*, std::size_t) {}

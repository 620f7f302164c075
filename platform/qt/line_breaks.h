// Edit fields that hold one line.
#pragma once

#include <QLineEdit>

namespace platform_detail {

// Turns every line break that reaches the field into a blank, as it arrives.
void KeepToOneLine(QLineEdit* field);

}  // namespace platform_detail

// The program's message filter hooks, offered every key press of a dialog.
#pragma once

#include <QKeyEvent>
#include <QWidget>

namespace platform_detail {

// Offers a key press to the WH_MSGFILTER hooks the program installed; true if one of them
// took it, and the dialog must not see it.
bool CallMessageFilterHooks(QWidget* target, QKeyEvent* event);

}  // namespace platform_detail

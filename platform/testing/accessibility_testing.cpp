// Test seam: reads what Qt's accessibility interface tells assistive technology about a window.
#include <QAccessible>
#include <QAccessibleInterface>
#include <QWidget>

#include "platform/qt/window_table.h"
#include "platform/testing/testing.h"

namespace platform_testing {

// The facts stay at their defaults (found is false) for a handle the window table does not know,
// one without a widget, or a widget for which Qt gives no valid accessible interface.
AccessibleFacts AccessibleFactsOf(HWND window) {
    AccessibleFacts facts;
    const auto* entry = platform_detail::LookUpWindow(window);
    if (entry == nullptr || entry->widget == nullptr) {
        return facts;
    }
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(entry->widget);
    if (accessible == nullptr || !accessible->isValid()) {
        return facts;
    }
    facts.found = true;
    facts.name = accessible->text(QAccessible::Name).toStdString();
    const QAccessible::State state = accessible->state();
    // The role and the state are read separately, so a field can be editable text and read-only at
    // once.
    facts.editableText = accessible->role() == QAccessible::EditableText;
    facts.readOnly = state.readOnly != 0;
    return facts;
}

}  // namespace platform_testing

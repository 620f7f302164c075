// The window table: handles of the layer's windows and controls, with a generation count per
// slot so a stale handle fails instead of naming a newer window.
#include "platform/qt/window_table.h"

#include <algorithm>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/qt/handles.h"
#include "platform/win32.h"

namespace platform_detail {

namespace {

// One table position. The generation starts at 1 and grows on each unregister, while
// creationNumber orders live dialogs by age even when slots are reused.
struct Slot {
    WindowEntry entry;
    std::uint32_t generation = 1;
    std::uint64_t creationNumber = 0;
    bool live = false;
};

// A slot's index is its position in entries. freeSlots holds vacated indices, reused last-freed
// first, and slotOfWidget lets HandleOf and UnregisterWindow find a widget's slot without a scan.
struct Table {
    std::vector<Slot> entries;
    std::vector<std::uint32_t> freeSlots;
    std::unordered_map<const QWidget*, std::uint32_t> slotOfWidget;
    std::uint64_t nextCreationNumber = 1;
};

Table& Windows() {
    static Table table;
    return table;
}

// A handle is the slot number plus one in the low half and the generation in the high half:
// never null, and never equal to a handle of an earlier occupant of the slot.
HWND MakeHandle(std::uint32_t slot, std::uint32_t generation) {
    // For example, slot 0 with generation 1 gives 0x100000001, and after one reuse the same slot
    // gives 0x200000001.
    auto value = (static_cast<std::uintptr_t>(generation) << 32) | (slot + 1U);
    return reinterpret_cast<HWND>(value);
}

Slot* SlotOf(HWND window) {
    auto value = reinterpret_cast<std::uintptr_t>(window);
    // The low half holds the slot plus one, so 0 means no table handle, and a value past the
    // table's size is rejected below.
    auto slot = static_cast<std::uint32_t>(value & 0xFFFFFFFFU);
    auto generation = static_cast<std::uint32_t>(value >> 32);
    Table& table = Windows();
    if (slot == 0 || slot > table.entries.size()) {
        return nullptr;
    }
    Slot& found = table.entries[slot - 1];
    // A handle kept from an earlier occupant carries the old generation and fails here, even
    // though the slot is live again.
    return found.live && found.generation == generation ? &found : nullptr;
}

}  // namespace

void RegisterWindow(QWidget* widget, DialogWindow* dialog, bool isDialog, int id) {
    Table& table = Windows();
    std::uint32_t slot = 0;
    // A reused slot already had its generation raised when it was freed, so the new handle differs
    // from every earlier one.
    if (!table.freeSlots.empty()) {
        slot = table.freeSlots.back();
        table.freeSlots.pop_back();
    } else {
        table.entries.emplace_back();
        slot = static_cast<std::uint32_t>(table.entries.size() - 1);
    }
    Slot& entry = table.entries[slot];
    entry.entry = WindowEntry{widget, dialog, isDialog, id};
    entry.live = true;
    // Creation numbers are never reused, unlike slots, so LiveDialogs can order dialogs by age.
    entry.creationNumber = table.nextCreationNumber++;
    table.slotOfWidget[widget] = slot;
    // Destroying the widget frees its slot on its own, and the lambda uses the pointer only as a
    // lookup key.
    QObject::connect(widget, &QObject::destroyed, [widget] { UnregisterWindow(widget); });
}

void UnregisterWindow(const QWidget* widget) {
    Table& table = Windows();
    auto found = table.slotOfWidget.find(widget);
    // An unknown widget, or a second unregister after the destroyed signal, changes nothing.
    if (found == table.slotOfWidget.end()) {
        return;
    }
    Slot& slot = table.entries[found->second];
    slot.live = false;
    slot.entry = WindowEntry{};
    // Raising the generation makes every handle issued for this occupant fail in SlotOf.
    ++slot.generation;
    table.freeSlots.push_back(found->second);
    table.slotOfWidget.erase(found);
}

const WindowEntry* PeekWindow(HWND window) {
    if (window == nullptr) {
        return nullptr;
    }
    Slot* slot = SlotOf(window);
    return slot != nullptr ? &slot->entry : nullptr;
}

const WindowEntry* LookUpWindow(HWND window) {
    const WindowEntry* entry = PeekWindow(window);
    if (entry == nullptr && window != nullptr) {
        qCWarning(lcHandles, "no window has the handle %p", static_cast<void*>(window));
    }
    return entry;
}

HWND HandleOf(const QWidget* widget) {
    Table& table = Windows();
    auto found = table.slotOfWidget.find(widget);
    if (found == table.slotOfWidget.end()) {
        return nullptr;
    }
    // The handle is rebuilt from the slot's current generation, so a live widget gets the same
    // handle on every call.
    return MakeHandle(found->second, table.entries[found->second].generation);
}

std::vector<DialogWindow*> LiveDialogs() {
    std::vector<std::pair<std::uint64_t, DialogWindow*>> dialogs;
    for (const Slot& slot : Windows().entries) {
        if (slot.live && slot.entry.isDialog) {
            dialogs.emplace_back(slot.creationNumber, slot.entry.dialog);
        }
    }
    // Pairs sort by creation number first, and those are unique, so the pointers never decide the
    // order.
    std::sort(dialogs.begin(), dialogs.end());
    std::vector<DialogWindow*> oldestFirst;
    for (const auto& dialog : dialogs) {
        oldestFirst.push_back(dialog.second);
    }
    return oldestFirst;
}

DialogWindow* DialogOf(HWND window) {
    const WindowEntry* entry = LookUpWindow(window);
    // A control's handle gives null here, not the dialog it belongs to.
    return entry != nullptr && entry->isDialog ? entry->dialog : nullptr;
}

}  // namespace platform_detail

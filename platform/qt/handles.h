// What the layer's handle tables share: the log of calls on handles that name nothing, and
// the table with generation counts behind device-context and font handles.
#pragma once

#include <QLoggingCategory>
#include <cstdint>
#include <vector>

namespace platform_detail {

// Calls on a handle or control identifier that names nothing: one warning each.
Q_DECLARE_LOGGING_CATEGORY(lcHandles)

// The kinds of object a HandleTable hands out handles for. Window handles carry no kind, so
// a handle of one kind never names an object of another, nor a window.
enum class HandleKind : std::uint32_t {
    DeviceContext = 1,
    Font = 2,
};

// The live objects of one kind, each behind a handle that names its slot and the slot's
// generation: once the object is removed the slot's generation moves on, so its handle never
// names another object, even one at the same address. The table does not own the objects.
//
// A handle keeps the slot number plus one in its low 24 bits, the kind in the next 8 and the
// generation in the high 32: it is never null, and never equal to a handle of an earlier
// occupant of its slot.
template <typename Object>
class HandleTable {
  public:
    explicit HandleTable(HandleKind kind) : kind_(static_cast<std::uint32_t>(kind)) {}

    // The new object's handle; nullptr when the table is full.
    void* Add(Object* object) {
        std::uint32_t slot = 0;
        if (!freeSlots_.empty()) {
            slot = freeSlots_.back();
            freeSlots_.pop_back();
        } else if (slots_.size() < kSlotMask - 1) {
            slots_.emplace_back();
            slot = static_cast<std::uint32_t>(slots_.size() - 1);
        } else {
            return nullptr;  // every slot number a handle can hold is taken
        }
        slots_[slot].object = object;
        return MakeHandle(slot, slots_[slot].generation);
    }

    // The object behind a live handle, or nullptr for a stale or foreign one.
    Object* Find(const void* handle) const {
        const Slot* slot = SlotOf(handle);
        return slot != nullptr ? slot->object : nullptr;
    }

    // Takes the object out of the table: its handle names nothing from now on. Returns the
    // object, or nullptr if the handle named nothing.
    Object* Remove(const void* handle) {
        Slot* slot = const_cast<Slot*>(SlotOf(handle));
        if (slot == nullptr) {
            return nullptr;
        }
        Object* object = slot->object;
        slot->object = nullptr;
        ++slot->generation;
        freeSlots_.push_back(static_cast<std::uint32_t>(slot - slots_.data()));
        return object;
    }

  private:
    static constexpr std::uint32_t kSlotBits = 24;
    static constexpr std::uintptr_t kSlotMask = (std::uintptr_t{1} << kSlotBits) - 1;

    struct Slot {
        Object* object = nullptr;  // nullptr while the slot is free
        std::uint32_t generation = 1;
    };

    void* MakeHandle(std::uint32_t slot, std::uint32_t generation) const {
        const auto value = (static_cast<std::uintptr_t>(generation) << 32) |
                           (static_cast<std::uintptr_t>(kind_) << kSlotBits) | (slot + 1U);
        return reinterpret_cast<void*>(value);
    }

    const Slot* SlotOf(const void* handle) const {
        const auto value = reinterpret_cast<std::uintptr_t>(handle);
        const auto slot = static_cast<std::uint32_t>(value & kSlotMask);
        const auto kind = static_cast<std::uint32_t>((value >> kSlotBits) & 0xFFU);
        const auto generation = static_cast<std::uint32_t>(value >> 32);
        if (kind != kind_ || slot == 0 || slot > slots_.size()) {
            return nullptr;
        }
        const Slot& found = slots_[slot - 1];
        return found.object != nullptr && found.generation == generation ? &found : nullptr;
    }

    std::uint32_t kind_;
    std::vector<Slot> slots_;
    std::vector<std::uint32_t> freeSlots_;
};

}  // namespace platform_detail
